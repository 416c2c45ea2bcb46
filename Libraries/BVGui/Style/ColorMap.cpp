/*
 * Maps a number to a colour by blending between sorted stops. Each change of the stops ends in
 * sortStops, which restores their order and prepares one Oklab blend for each pair of neighbours;
 * getColor relies on both. Presets are fixed lists of stops that go in through the same path. In
 * JSON the stops are stored themselves along with the preset, so a map is read back without
 * looking the preset up.
 */
#include "BVGui/Style/ColorMap.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bv {

namespace {

using enum ColorMapPreset;

// These texts are also what JSON stores. A changed text would make maps stored with the old one
// read as Custom.
constexpr auto presetTexts = makeEnumTexts<ColorMapPreset>({
    {Custom, "Custom"},
    {Viridis, "Viridis"},
    {Plasma, "Plasma"},
    {Turbo, "Turbo"},
    {CoolWarm, "CoolWarm"},
    {OkabeIto, "OkabeIto"},
    {TolVibrant, "TolVibrant"},
    {Rainbow, "Rainbow"},
});

/// Between stops that are closer than this, the colour changes in one step.
constexpr float smallestBlendWidth = 1e-6f;

// Each list rises from 0 to 1, so a preset covers the whole range that getColor looks up.
std::vector<ColorStop> getPresetStops(ColorMapPreset preset)
{
    switch (preset) {
    case Viridis:
        return {{0.0f, {68, 1, 84}},
                {0.25f, {59, 82, 139}},
                {0.5f, {33, 145, 140}},
                {0.75f, {94, 201, 98}},
                {1.0f, {253, 231, 37}}};
    case Plasma:
        return {{0.0f, {13, 8, 135}},
                {0.25f, {106, 0, 168}},
                {0.5f, {177, 42, 144}},
                {0.75f, {225, 100, 98}},
                {1.0f, {240, 249, 33}}};
    case Turbo:
        return {{0.0f, {48, 18, 59}},   {0.2f, {70, 134, 251}}, {0.4f, {27, 229, 181}},
                {0.6f, {164, 252, 60}}, {0.8f, {251, 155, 38}}, {1.0f, {122, 4, 3}}};
    case CoolWarm:
        return {{0.0f, {59, 76, 192}},
                {0.25f, {144, 178, 254}},
                {0.5f, {220, 220, 220}},
                {0.75f, {245, 156, 129}},
                {1.0f, {180, 4, 38}}};
    case OkabeIto:
        return {{0.0f, {0, 92, 92}},      {0.166f, {230, 159, 0}}, {0.333f, {86, 180, 233}}, {0.5f, {0, 158, 115}},
                {0.666f, {240, 228, 66}}, {0.833f, {0, 114, 178}}, {1.0f, {213, 94, 0}}};
    case TolVibrant:
        return {{0.0f, {0, 119, 187}},  {0.2f, {51, 187, 238}}, {0.4f, {0, 153, 136}},
                {0.6f, {238, 119, 51}}, {0.8f, {204, 51, 17}},  {1.0f, {238, 51, 119}}};
    case Rainbow:
        return {{0.0f, {0, 0, 255}},
                {0.25f, {0, 255, 255}},
                {0.5f, {0, 255, 0}},
                {0.75f, {255, 255, 0}},
                {1.0f, {255, 0, 0}}};
    // Custom has no stops of its own and gets a plain ramp from black to white.
    default: return {{0.0f, DefaultColor::Black}, {1.0f, DefaultColor::White}};
    }
}

/// A stored position is a double. One beyond the range of a float keeps its side instead of becoming an infinity,
/// which JSON cannot carry back.
float narrowPosition(double position)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // For example, 1e300 becomes about 3.4e38 and -1e300 its negative.
    return static_cast<float>(std::clamp(position, -largest, largest));
}

/// NaN becomes 1.
float limitToUnitRange(float value)
{
    // The comparison has to stand this way round: NaN fails it and so takes the last branch. -0.5
    // gives 0, 0.3 stays and 1.5 gives 1.
    return value < 1.0f ? std::max(value, 0.0f) : 1.0f;
}

} // namespace

std::string toString(ColorMapPreset preset)
{
    if (const auto text = presetTexts.findText(preset))
        return std::string(*text);
    BV_LOG_ERROR("Unknown ColorMapPreset");
    // Ends after one more call, because Custom is in the table. It must stay there.
    return toString(Custom);
}

ColorMapPreset stringToColorMapPreset(std::string_view text)
{
    return presetTexts.findValue(text).value_or(Custom);
}

ColorMap::ColorMap(std::string name, std::vector<ColorStop> stops, ColorInterpolationSpace space)
    : m_name(std::move(name)), m_space(space)
{
    setStops(std::move(stops));
}

template <>
struct json::FieldTable<ColorMap> {
    // Every member may be missing: the map is then an unnamed custom one in Oklab without stops.
    static constexpr auto writePreset = [](Writer& writer, const char* key, ColorMapPreset preset) {
        writer.add(key, toString(preset));
    };
    static constexpr auto readPreset = [](const ConstJsonObject& object, const char* key, ColorMapPreset& preset) {
        // Restores only the label. The colours come from the stored stops, even if the preset's
        // own list differs.
        preset = exists(object, key) ? stringToColorMapPreset(getString(object, key)) : ColorMapPreset::Custom;
    };
    static constexpr auto writeSpace = [](Writer& writer, const char* key, ColorInterpolationSpace space) {
        // Stored as a number, so the values of the enum are part of the format and must not be
        // reordered.
        writer.add(key, static_cast<int>(space));
    };
    static constexpr auto readSpace = [](const ConstJsonObject& object, const char* key,
                                         ColorInterpolationSpace& space) {
        space = exists(object, key) ? static_cast<ColorInterpolationSpace>(getInt(object, key))
                                    : ColorInterpolationSpace::Oklab;
    };
    static constexpr auto writeStops = [](Writer& writer, const char* key, const std::vector<ColorStop>& stops) {
        writer.addObjects(key, stops, [](Writer& entry, const ColorStop& stop) {
            entry.add("Pos", stop.position).add("Color", stop.color);
        });
    };
    static constexpr auto readStops = [](const ConstJsonObject& object, const char* key,
                                         std::vector<ColorStop>& stops) {
        // Comes before the early return so that a missing key leaves no old stops behind.
        stops.clear();
        if (!exists(object, key))
            return;
        for (const ConstJsonObject& entry : getObjectList(object, key)) {
            ColorStop& stop = stops.emplace_back();
            stop.position = narrowPosition(getDouble(entry, "Pos"));
            stop.color.setFromJsonObject(getObject(entry, "Color"));
        }
    };
    static constexpr std::tuple fields{FieldIfPresentOr{"Name", &ColorMap::m_name, ""},
                                       CustomField{"Preset", &ColorMap::m_preset, writePreset, readPreset},
                                       CustomField{"InterpolationSpace", &ColorMap::m_space, writeSpace, readSpace},
                                       CustomField{"Stops", &ColorMap::m_stops, writeStops, readStops}};
};

void ColorMap::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ColorMap::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
    // The fields were read straight into m_stops, so the order and the blends are still those of
    // before. Unlike setStops, this keeps the preset that was read.
    sortStops();
}

Color ColorMap::getColor(float value) const
{
    if (m_stops.empty())
        return {};

    const float position = limitToUnitRange(value);
    if (position <= m_stops.front().position)
        return m_stops.front().color;
    if (position >= m_stops.back().position)
        return m_stops.back().color;

    // Finds the first stop at or beyond the position. For 0.3 in Viridis that is the one at 0.5:
    // the width from 0.25 is 0.25, the ratio is 0.05 / 0.25 = 0.2, and the blend is m_blends[1].
    for (size_t next = 1; next < m_stops.size(); ++next) {
        const ColorStop& from = m_stops[next - 1];
        const ColorStop& to = m_stops[next];
        if (position <= to.position) {
            const float width = to.position - from.position;
            if (width <= smallestBlendWidth)
                return from.color;
            const float ratio = (position - from.position) / width;
            // Only Oklab has prepared blends. The other spaces are computed from the two colours
            // each time, so changing the space needs no rebuild.
            return m_space == ColorInterpolationSpace::Oklab ? m_blends[next - 1].getColor(ratio)
                                                             : Color::interpolate(from.color, to.color, ratio, m_space);
        }
    }
    // Reached only if the last stop's position is NaN, which fails every comparison above.
    return m_stops.back().color;
}

void ColorMap::setPreset(ColorMapPreset preset)
{
    // Must come first, because setStops marks the map as Custom.
    setStops(getPresetStops(preset));
    m_preset = preset;
    m_name = toString(preset);
    m_space = ColorInterpolationSpace::Oklab;
}

void ColorMap::setStops(std::vector<ColorStop> stops)
{
    // The name and the interpolation space stay as they are.
    m_stops = std::move(stops);
    m_preset = Custom;
    sortStops();
}

void ColorMap::addStop(float position, const Color& color)
{
    // A stop added at a position already taken goes behind the existing one, since the sort is
    // stable.
    m_stops.push_back({limitToUnitRange(position), color});
    m_preset = Custom;
    sortStops();
}

bool ColorMap::operator==(const ColorMap& other) const
{
    // The blends are left out because they follow from the stops.
    return m_name == other.m_name && m_preset == other.m_preset && m_space == other.m_space && m_stops == other.m_stops;
}

// Must run after every change of m_stops. Stops at the same position keep their order, which
// allows a hard edge: with two stops at 0.5, colours up to 0.5 blend towards the first and those
// above start from the second.
void ColorMap::sortStops()
{
    // NaN has no order of its own, which sorting must not meet; it goes last.
    std::ranges::stable_sort(
        m_stops, {}, [](const ColorStop& stop) { return std::isnan(stop.position) ? INFINITY : stop.position; });

    // Blend i leads from stop i to stop i + 1, so there is one fewer than there are stops, and
    // none for a single stop or an empty map.
    m_blends.clear();
    for (size_t next = 1; next < m_stops.size(); ++next)
        m_blends.emplace_back(m_stops[next - 1].color, m_stops[next].color);
}

} // namespace bv
