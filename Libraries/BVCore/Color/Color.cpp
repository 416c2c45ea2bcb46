/*
 * Implements the parts of the integer colour that need no colour-space arithmetic: JSON reading
 * and writing, named colours, comparison and the range check. One field table ties the JSON names
 * to the private channels, and both directions run through it, so they cannot drift apart.
 */
#include "BVCore/Color/Color.h"

#include "BVCore/Color/DefaultColorTable.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

template <>
struct json::FieldTable<Color> {
    static constexpr std::tuple fields{Field{"r", &Color::m_r}, Field{"g", &Color::m_g}, Field{"b", &Color::m_b},
                                       Field{"a", &Color::m_a}};
};

void Color::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Color::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void Color::set(DefaultColor color)
{
    // An unknown value leaves the channels as they were, which is opaque black when the
    // constructor calls this.
    if (const DefaultColorChannels* named = findDefaultColor(color))
        set(named->bytes[0], named->bytes[1], named->bytes[2], named->bytes[3]);
    else
        BV_LOG_ERROR("Unknown color provided");
}

bool Color::operator==(const Color& other) const
{
    return m_r == other.m_r && m_g == other.m_g && m_b == other.m_b && m_a == other.m_a;
}

bool Color::isValid() const
{
    const auto inRange = [](int channel) { return channel >= 0 && channel <= 255; };
    return inRange(m_r) && inRange(m_g) && inRange(m_b) && inRange(m_a);
}

ColorF Color::toColorF() const
{
    // Nothing is clamped: a channel of 510 becomes 2.0.
    return {ColorF::channelValueFromInt(m_r), ColorF::channelValueFromInt(m_g), ColorF::channelValueFromInt(m_b),
            ColorF::channelValueFromInt(m_a)};
}

} // namespace bv
