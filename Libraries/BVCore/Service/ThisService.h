#pragma once

#include "BVCore/Service/ServiceBase.h"

namespace bv {

/// Describes the service that this process runs. It is filled when the service is initialised, and only read later.
class BV_CORE_EXPORT ThisService : public ServiceBase {
public:
    static constexpr char idKey[] = "Service.ID";

    ThisService(const ThisService&) = delete;
    ThisService& operator=(const ThisService&) = delete;

    static ThisService& instance();

    /// Stamps a message with this service's ID.
    static void addIdToJsonDocument(JsonDocument& document);

    /// The ID with which the sender stamped the message; 0, and a logged error, without one.
    static ServiceID getIdFromJsonDocument(const JsonDocument& document);

private:
    ThisService() = default;
    ~ThisService() override = default;
};

} // namespace bv
