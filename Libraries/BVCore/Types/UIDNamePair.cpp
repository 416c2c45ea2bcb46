#include "BVCore/Types/UIDNamePair.h"

#include "BVCore/Json/Json.h"

namespace bv {

void UIDNamePair::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("UID", m_uid).add("Name", m_name);
}

void UIDNamePair::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("UID", m_uid).read("Name", m_name);
}

} // namespace bv
