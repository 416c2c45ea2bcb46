#include "BVGui/Properties/PropertyColor.h"

#include "BVCore/Json/Json.h"

namespace bv {

void PropertyColor::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Value", m_value).add("IncludeAlpha", m_includeAlpha);
}

void PropertyColor::setPropertyData(const ConstJsonObject& object)
{
    json::Reader(object).readIfPresent("IncludeAlpha", m_includeAlpha).read("Value", m_value);
}

} // namespace bv
