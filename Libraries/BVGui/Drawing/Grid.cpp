/*
 * Converts the grid's settings to JSON and back and moves points onto the grid. Text tables drive
 * both directions of the enum conversions, and the JSON field table goes through the public string
 * functions for the flags and the snap mode. The snapToGrid overloads all end in one template that
 * handles a single coordinate.
 */
#include "BVGui/Drawing/Grid.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

#include <cmath>

namespace bv {

namespace {

// These texts are what the JSON holds, so changing one makes data saved earlier unreadable for
// that flag.
constexpr auto flagTexts = makeEnumTexts<Grid::GridFlag>({
    {Grid::NoGridFlags, "null"},
    {Grid::ShowNormalLines, "ShowNormalLines"},
    {Grid::ShowWideLines, "ShowWideLines"},
    {Grid::ShowCenterCross, "ShowCenterCross"},
    {Grid::AutoScaleGrid, "AutoScaleGrid"},
});
// An unknown text falls back to NoGridFlags, which adds nothing when a list of texts is combined.
constexpr EnumNames flagNames{flagTexts, "Invalid grid flag", Grid::NoGridFlags};

constexpr auto snapModeTexts = makeEnumTexts<Grid::GridSnapMode>({
    {Grid::NoGridSnap, "NoGridSnap"},
    {Grid::SnapTopLeft, "SnapTopLeft"},
    {Grid::SnapCenter, "SnapCenter"},
});
constexpr EnumNames snapModeNames{snapModeTexts, "Invalid GridSnapMode", Grid::NoGridSnap};

/// A double holds every int and float exactly, so one formula serves all three kinds of point.
template <typename T>
T snap(T coordinate, int step)
{
    const double rounded = std::round(static_cast<double>(coordinate));
    // With step 10, 27.6 becomes 28 and then 20, and -17 becomes -10, because fmod keeps the sign
    // of its first argument. With step 5, 14.6 reaches 15 only because it is rounded first. The
    // step is tested before fmod, which gives NaN for a zero divisor and for an infinite
    // coordinate. The result is never further from zero than the rounded value.
    return step > 0 && std::isfinite(rounded) ? static_cast<T>(rounded - std::fmod(rounded, step)) : coordinate;
}

template <typename T>
BasicPoint2D<T> snap(const BasicPoint2D<T>& point, const Point2D& step)
{
    // The axes are independent: with step (10, 0) the point (27, 27) becomes (20, 27).
    return {snap(point.getX(), step.getX()), snap(point.getY(), step.getY())};
}

} // namespace

std::string Grid::toString(GridFlag flag)
{
    return flagNames.toText(flag);
}

Grid::GridFlag Grid::stringToGridFlag(std::string_view text)
{
    return flagNames.toValue(text);
}

std::list<std::string> Grid::toStringList(GridFlags flags)
{
    return listTexts(flagTexts, flags);
}

Grid::GridFlags Grid::stringListToGridFlags(const std::list<std::string>& texts)
{
    // The texts are combined by OR, so their order and any duplicates make no difference.
    GridFlags flags;
    for (const std::string& text : texts)
        flags |= stringToGridFlag(text);
    return flags;
}

std::string Grid::toString(GridSnapMode mode)
{
    return snapModeNames.toText(mode);
}

Grid::GridSnapMode Grid::stringToGridSnapMode(std::string_view text)
{
    return snapModeNames.toValue(text);
}

Point2D Grid::snapToGrid(const Point2D& point, const Point2D& step)
{
    return snap(point, step);
}

Point2DD Grid::snapToGrid(const Point2DD& point, const Point2D& step)
{
    return snap(point, step);
}

Point2DF Grid::snapToGrid(const Point2DF& point, const Point2D& step)
{
    return snap(point, step);
}

Grid::Grid(const Point2D& step, const Point2D& wideLineCounter, PenFCfg lineStyle, GridFlags flags,
           GridSnapMode snapMode)
    : m_flags(flags), m_step(step), m_wideLineCounter(wideLineCounter), m_snapMode(snapMode),
      m_lineStyle(std::move(lineStyle))
{}

Grid::Grid(int step, int wideLineCounter, PenFCfg lineStyle, GridFlags flags, GridSnapMode snapMode)
    : Grid({step, step}, {wideLineCounter, wideLineCounter}, std::move(lineStyle), flags, snapMode)
{}

// The step and the wide line counter keep their initial value of 10 on both axes, and the pen
// keeps its defaults apart from the width.
Grid::Grid(double lineWidth, GridFlags flags, GridSnapMode snapMode) : m_flags(flags), m_snapMode(snapMode)
{
    m_lineStyle.setWidth(lineWidth);
}

// The specialisation has to come before the two JSON methods, since they are what makes the
// compiler look for it.
template <>
struct json::FieldTable<Grid> {
    static constexpr std::tuple fields{
        ConvertedField{"Flags", &Grid::m_flags, [](const auto& value) { return Grid::toStringList(value); },
                       [](const auto& form) { return Grid::stringListToGridFlags(form); }},
        ConvertedField{"SnapMode", &Grid::m_snapMode, [](const auto& value) { return Grid::toString(value); },
                       [](const auto& form) { return Grid::stringToGridSnapMode(form); }},
        Field{"GridStep", &Grid::m_step}, Field{"WideLineCounter", &Grid::m_wideLineCounter},
        Field{"GridLines", &Grid::m_lineStyle}};
};

void Grid::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Grid::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
