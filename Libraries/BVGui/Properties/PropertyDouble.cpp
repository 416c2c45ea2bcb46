/*
 * Moves a floating-point property to and from JSON and copies its settings from another one. The
 * range and suffix live in the number base, the precision and the excluded minimum here.
 */
#include "BVGui/Properties/PropertyDouble.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"

namespace bv {

void PropertyDouble::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Value", m_value)
        .add("Min", m_min)
        .add("Max", m_max)
        .add("Precision", m_precision)
        .add("Suffix", m_suffix);
    // Written only when set. A new property starts with false, so a missing entry reads back as
    // false there.
    if (m_isMinExcluded)
        json::Writer(object, allocator).add("MinExcluded", true);
}

void PropertyDouble::setPropertyData(const ConstJsonObject& object)
{
    // What is missing stays as it is; what is there is read whole.
    if (json::exists(object, "Value"))
        m_value = json::readWholeDouble(object, "Value", getPropertyName());
    json::Reader(object)
        .read("Min", m_min)
        .read("Max", m_max)
        .read("Precision", m_precision)
        .readIfPresent("Suffix", m_suffix)
        .readIfPresent("MinExcluded", m_isMinExcluded);
}

void PropertyDouble::takeSettings(const PropertyDouble& other)
{
    // The base takes its share first; the two fields below are unknown to it and would otherwise
    // be left behind.
    PropertyNumber::takeSettings(other);
    m_precision = other.m_precision;
    m_isMinExcluded = other.m_isMinExcluded;
}

} // namespace bv
