#include "BVGui/Properties/PropertyColor.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"

namespace bv {

void PropertyColor::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Value", m_value).add("IncludeAlpha", m_includeAlpha);
}

void PropertyColor::setPropertyData(const ConstJsonObject& object)
{
    json::Reader(object).readIfPresent("IncludeAlpha", m_includeAlpha);
    // What is missing stays as it is; what is there is read whole.
    if (!json::exists(object, "Value"))
        return;
    const ConstJsonObject value = json::getObject(object, "Value");
    const auto channel = [&](const char* key) {
        const std::int32_t level = json::readWholeInt32(value, key, getPropertyName());
        if (level < 0 || level > 255)
            throw json::UnreadableValue("A colour channel of \"" + getPropertyName() +
                                        "\" must lie from 0 to 255; " + std::to_string(level) + " does not.");
        return level;
    };
    // A colour without its alpha is opaque.
    m_value = Color(channel("r"), channel("g"), channel("b"), json::exists(value, "a") ? channel("a") : 255);
}

} // namespace bv
