#include "BVGui/Properties/PropertyBool.h"

#include "BVCore/Json/Json.h"

namespace bv {

void PropertyBool::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Value", m_value);
}

void PropertyBool::setPropertyData(const ConstJsonObject& object)
{
    json::Reader(object).read("Value", m_value);
}

} // namespace bv
