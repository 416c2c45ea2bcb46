#include "BVCore/Color/Color.h"

#include "BVCore/Color/DefaultColorTable.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

void Color::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("r", m_r).add("g", m_g).add("b", m_b).add("a", m_a);
}

void Color::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("r", m_r).read("g", m_g).read("b", m_b).read("a", m_a);
}

void Color::set(DefaultColor color)
{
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
    return {ColorF::channelValueFromInt(m_r), ColorF::channelValueFromInt(m_g), ColorF::channelValueFromInt(m_b),
            ColorF::channelValueFromInt(m_a)};
}

} // namespace bv
