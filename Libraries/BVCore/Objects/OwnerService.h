#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Objects/Owner.h"
#include "BVCore/Types/UID.h"

namespace bv {

/// A service as the owner of something.
class BV_CORE_EXPORT OwnerService : public Owner<ServiceID> {
public:
    explicit OwnerService(ServiceID id = 0) : Owner(id) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const;

    /// False, with a logged error and the ID untouched, when the object names no owner.
    static bool getIdFromJson(const JsonValue& object, ServiceID& id);

    /// The owner 0, and a logged error, when the object names none.
    static OwnerService ownerFromJson(const JsonValue& object);
};

} // namespace bv
