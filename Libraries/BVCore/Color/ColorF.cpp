/*
 * Implements the floating-point colour along the same lines as the integer one: a field table
 * serves both JSON directions, and named colours come from the shared table.
 */
#include "BVCore/Color/ColorF.h"

#include "BVCore/Color/Color.h"
#include "BVCore/Color/DefaultColorTable.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

template <>
struct json::FieldTable<ColorF> {
    static constexpr std::tuple fields{Field{"r", &ColorF::m_r}, Field{"g", &ColorF::m_g}, Field{"b", &ColorF::m_b},
                                       Field{"a", &ColorF::m_a}};
};

void ColorF::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ColorF::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void ColorF::set(DefaultColor color)
{
    // Takes the table's own fractions, not bytes / 255, so the result can differ from converting a
    // Color of the same name.
    if (const DefaultColorChannels* named = findDefaultColor(color))
        set(named->fractions[0], named->fractions[1], named->fractions[2], named->fractions[3]);
    else
        BV_LOG_ERROR("Unknown color provided");
}

bool ColorF::operator==(const ColorF& other) const
{
    return m_r == other.m_r && m_g == other.m_g && m_b == other.m_b && m_a == other.m_a;
}

bool ColorF::isValid() const
{
    // NaN fails both comparisons, so a colour with a NaN channel is invalid.
    const auto inRange = [](float channel) { return channel >= 0 && channel <= 1; };
    return inRange(m_r) && inRange(m_g) && inRange(m_b) && inRange(m_a);
}

Color ColorF::toColor() const
{
    // 0.5 gives 127.5 and so 127.
    return {Color::channelValueFromFloat(m_r), Color::channelValueFromFloat(m_g), Color::channelValueFromFloat(m_b),
            Color::channelValueFromFloat(m_a)};
}

} // namespace bv
