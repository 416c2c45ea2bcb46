#include "BVGui/Properties/PropertyDouble.h"

#include "BVCore/Json/Json.h"

namespace bv {

void PropertyDouble::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Value", m_value)
        .add("Min", m_min)
        .add("Max", m_max)
        .add("Precision", m_precision)
        .add("Suffix", m_suffix);
}

void PropertyDouble::setPropertyData(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Value", m_value)
        .read("Min", m_min)
        .read("Max", m_max)
        .read("Precision", m_precision)
        .readIfPresent("Suffix", m_suffix);
}

void PropertyDouble::takeSettings(const PropertyDouble& other)
{
    PropertyNumber::takeSettings(other);
    m_precision = other.m_precision;
}

} // namespace bv
