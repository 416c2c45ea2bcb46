/*
 * Converts the pair to and from JSON under the keys "UID" and "Name", with one table for both
 * directions.
 */
#include "BVCore/Types/UIDNamePair.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<UIDNamePair> {
    static constexpr std::tuple fields{Field{"UID", &UIDNamePair::m_uid}, Field{"Name", &UIDNamePair::m_name}};
};

void UIDNamePair::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void UIDNamePair::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
