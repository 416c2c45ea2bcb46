/*
 * Decides which colour a cell value gets and stores that rule as JSON. The constructors bring a
 * single colour, a gradient and a colour map into the same members, with flags that say whether
 * the value range and the map count. calculateColor() checks the range first, turns the value into
 * a ratio and then asks the map or the blend.
 */
#include "BVGui/Tables/ColoredTableRange.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Tables/TableRangeFactory.h"
#include "BVGui/Tables/TableRangeKinds.h"

#include <cmath>

namespace bv {

namespace {

/// A value range narrower than this counts as a single value.
constexpr double smallestValueSpan = 1e-12;

} // namespace

// Copy assignment ends here too, with a fresh clone as the source, so sharing the pointer does not
// tie copies together.
ColoredTableRange::Range& ColoredTableRange::Range::operator=(Range&& other) noexcept
{
    m_range = other.m_range;
    return *this;
}

std::shared_ptr<TableRange> ColoredTableRange::Range::makeSection()
{
    return std::make_shared<TableRangeSection>();
}

// With equal end colours there is no gradient, so the limits only decide which values are coloured
// at all.
ColoredTableRange::ColoredTableRange(Range range, const Color& color, double minValue, double maxValue)
    : ColoredTableRange(std::move(range), color, color, minValue, maxValue)
{}

ColoredTableRange::ColoredTableRange(Range range, const Color& from, const Color& to, double minValue, double maxValue)
    : m_range(std::move(range)), m_colors(from, to)
{
    setValueRange(minValue, maxValue);
}

// The end colours of the map also become the two plain colours, which therefore remain in use
// after removeColorMap().
ColoredTableRange::ColoredTableRange(Range range, const ColorMap& map, double minValue, double maxValue)
    : ColoredTableRange(std::move(range), map.getColor(0.0f), map.getColor(1.0f), minValue, maxValue)
{
    setColorMap(map);
}

void ColoredTableRange::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer writer(object, allocator);
    writer.add("Range", getRange())
        .add("Color", getColor())
        .add("ColorTo", getColorTo())
        .add("HasValueRange", m_hasValueRange)
        .add("MinValue", m_minValue)
        .add("MaxValue", m_maxValue)
        .add("HasColorMap", m_hasColorMap);
    if (m_hasColorMap)
        writer.add("ColorMap", m_colorMap);
}

void ColoredTableRange::setFromJsonObject(const ConstJsonObject& object)
{
    // If the factory yields null, the conversion to Range puts a section in its place, so
    // getRange() can always dereference.
    m_range = std::shared_ptr<TableRange>(TableRangeFactory::create(json::getObject(object, "Range")));

    const auto from = json::get<Color>(object, "Color");
    // Without "ColorTo" the range has a single colour.
    setColorGradient(from, json::exists(object, "ColorTo") ? json::get<Color>(object, "ColorTo") : from);

    // Reset first, because readIfPresent() is for keys that may be absent, and old settings must
    // not survive then.
    m_hasValueRange = m_hasColorMap = false;
    m_minValue = m_maxValue = 0.0;
    const json::Reader reader(object);
    reader.readIfPresent("HasValueRange", m_hasValueRange)
        .readIfPresent("MinValue", m_minValue)
        .readIfPresent("MaxValue", m_maxValue)
        .readIfPresent("HasColorMap", m_hasColorMap);
    if (m_hasColorMap)
        reader.readIfPresent("ColorMap", m_colorMap);
}

bool ColoredTableRange::calculateColor(double value, Color& color) const
{
    if (!m_hasValueRange) {
        color = getColor();
        return true;
    }
    // Both limits are inclusive. The negated form also rejects NaN, which fails every comparison.
    if (!(value >= m_minValue && value <= m_maxValue))
        return false;

    const double span = m_maxValue - m_minValue;
    // With limits 10 and 20, the value 12.5 gives 2.5 / 10 = 0.25. With both limits at 5, the
    // value 5 would give 0 / 0, so a tiny span yields the start of the scale instead.
    const float ratio = span < smallestValueSpan ? 0.0f : static_cast<float>((value - m_minValue) / span);
    if (m_hasColorMap)
        color = m_colorMap.getColor(ratio);
    else
        color = isGradient() ? m_colors.getColor(ratio) : getColor();
    return true;
}

void ColoredTableRange::setValueRange(double minValue, double maxValue)
{
    m_minValue = minValue;
    m_maxValue = maxValue;
    m_hasValueRange = true;
}

void ColoredTableRange::setColorMap(const ColorMap& map)
{
    m_colorMap = map;
    m_hasColorMap = true;
}

bool ColoredTableRange::operator==(const ColoredTableRange& other) const
{
    if (m_hasValueRange != other.m_hasValueRange || m_hasColorMap != other.m_hasColorMap)
        return false;

    const bool sameValues = !m_hasValueRange || (m_minValue == other.m_minValue && m_maxValue == other.m_maxValue);
    // With a map in use the two plain colours do not affect the result of calculateColor() when
    // there is a value range, so they are not compared.
    const bool sameColors = m_hasColorMap ? m_colorMap == other.m_colorMap
                                          : getColor() == other.getColor() && getColorTo() == other.getColorTo();
    return sameValues && sameColors && getRange() == other.getRange();
}

} // namespace bv
