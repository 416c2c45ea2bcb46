/*
 * Writes a service's ID as one member of a JSON object and reads it back. Both ways of reading
 * share readId and differ only in what they do when it finds nothing.
 */
#include "BVCore/Objects/OwnerService.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

#include <optional>

namespace bv {

namespace {

constexpr char ownerKey[] = "goid_";

// The caller passes its own name so that the log entry points to it. A negative number or a string
// counts as a wrong format, not as missing.
std::optional<ServiceID> readId(const JsonValue& object, const char* function)
{
    const JsonValue* value = json::find(object, ownerKey);
    if (value && value->IsUint())
        return static_cast<ServiceID>(value->GetUint());
    if (value)
        BV_LOG_AS(function, ERROR_LOG, "JSON object member for owner Id has wrong format");
    else
        BV_LOG_AS(function, ERROR_LOG, "JSON object member for owner Id is missing ");
    return std::nullopt;
}

} // namespace

void OwnerService::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(ownerKey, getId());
}

bool OwnerService::getIdFromJson(const JsonValue& object, ServiceID& id)
{
    const std::optional<ServiceID> found = readId(object, "bv::OwnerService::getIdFromJson");
    id = found.value_or(id);
    return found.has_value();
}

OwnerService OwnerService::ownerFromJson(const JsonValue& object)
{
    // A stored ID of 0 gives the same owner as a failed read; getIdFromJson can tell the two
    // apart.
    return OwnerService(readId(object, "bv::OwnerService::ownerFromJson").value_or(0));
}

} // namespace bv
