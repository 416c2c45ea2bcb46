#include "BVGui/Properties/PropertyString.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"

namespace bv {

void PropertyString::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Value", m_value)
        .add("Placeholder", m_placeholderText)
        .add("MaxLength", static_cast<unsigned>(m_maxLength))
        .add("Multiline", m_multiline);
}

void PropertyString::setPropertyData(const ConstJsonObject& object)
{
    // What is missing stays as it is; what is there is read whole.
    if (json::exists(object, "Value"))
        m_value = json::readWholeText(object, "Value", getPropertyName());
    json::Reader(object)
        .read("Placeholder", m_placeholderText)
        .readIfPresent("Multiline", m_multiline);
    m_maxLength = static_cast<int>(json::getUInt(object, "MaxLength"));
}

void PropertyString::takeSettings(const PropertyString& other)
{
    m_placeholderText = other.m_placeholderText;
    m_maxLength = other.m_maxLength;
    m_multiline = other.m_multiline;
}

} // namespace bv
