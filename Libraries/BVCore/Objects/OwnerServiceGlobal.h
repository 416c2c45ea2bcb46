#pragma once

#include "BVCore/Objects/OwnerService.h"

namespace bv {

/// The service that this process runs, as an owner. Its ID is 0 until the service is initialised.
class BV_CORE_EXPORT OwnerServiceGlobal : public OwnerService {
public:
    OwnerServiceGlobal(const OwnerServiceGlobal&) = delete;
    OwnerServiceGlobal& operator=(const OwnerServiceGlobal&) = delete;

    static OwnerServiceGlobal& instance();

private:
    OwnerServiceGlobal() = default;
    ~OwnerServiceGlobal() override = default;
};

} // namespace bv
