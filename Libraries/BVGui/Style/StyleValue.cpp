/*
 * Lets one table of field names and members drive both the writing and the reading of a
 * StyleValue.
 */
#include "BVGui/Style/StyleValue.h"

#include "BVCore/Json/Json.h"

namespace bv {

// A new member needs an entry here, or it is neither written nor read.
template <>
struct json::FieldTable<StyleValue> {
    static constexpr std::tuple fields{Field{"Key", &StyleValue::m_key}, Field{"Qss", &StyleValue::m_qss},
                                       Field{"Color", &StyleValue::m_color}};
};

void StyleValue::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void StyleValue::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
