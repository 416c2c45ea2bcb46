#include "BVGui/Properties/PropertyInt.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"

namespace bv {

void PropertyInt::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Value", m_value).add("Min", m_min).add("Max", m_max).add("Suffix", m_suffix);
}

void PropertyInt::setPropertyData(const ConstJsonObject& object)
{
    // What is missing stays as it is; what is there is read whole. The range comes first, so that a value that is
    // no whole number is refused with the range that the property takes, where the description has one.
    const bool ranged = json::exists(object, "Min") && json::exists(object, "Max");
    json::Reader(object).read("Min", m_min).read("Max", m_max).readIfPresent("Suffix", m_suffix);
    if (json::exists(object, "Value"))
        m_value = ranged ? json::readWholeInt32(object, "Value", getPropertyName(), m_min, m_max)
                         : json::readWholeInt32(object, "Value", getPropertyName());
}

} // namespace bv
