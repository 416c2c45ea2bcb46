#include "BVGui/Style/StyleValue.h"

#include "BVCore/Json/Json.h"

namespace bv {

void StyleValue::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Key", m_key).add("Qss", m_qss).add("Color", m_color);
}

void StyleValue::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Key", m_key).read("Qss", m_qss).read("Color", m_color);
}

} // namespace bv
