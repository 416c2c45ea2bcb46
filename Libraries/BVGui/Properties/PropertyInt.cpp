#include "BVGui/Properties/PropertyInt.h"

#include "BVCore/Json/Json.h"

namespace bv {

void PropertyInt::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Value", m_value).add("Min", m_min).add("Max", m_max).add("Suffix", m_suffix);
}

void PropertyInt::setPropertyData(const ConstJsonObject& object)
{
    json::Reader(object).read("Value", m_value).read("Min", m_min).read("Max", m_max).readIfPresent("Suffix", m_suffix);
}

} // namespace bv
