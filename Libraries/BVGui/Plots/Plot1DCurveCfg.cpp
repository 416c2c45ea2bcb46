/*
 * Translates a curve's two enums to and from text and moves its settings to and from JSON. For
 * each enum, one table of texts serves both directions of the conversion and the list of all
 * choices, so the three cannot drift apart. The field table further down ties JSON keys to
 * members, and writing and reading both go through it. Its entries for the symbol and the naming
 * call the public text conversions, which makes those texts part of the stored format.
 */
#include "BVGui/Plots/Plot1DCurveCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Types/EnumNames.h"

#include <array>

namespace bv {

namespace {

using Symbol = Plot1DCurveCfg::Symbol;
using Naming = Plot1DCurveCfg::CurveNamingBehavior;

// The same texts are returned by getAllSymbolStrings and stored under "PointSymbol": TriangleUp is
// saved as "Triangle Up". Rewording an entry therefore changes what is written, and JSON that
// holds the former text no longer matches.
constexpr auto symbolTexts = makeEnumTexts<Symbol>({
    {Symbol::None, "None"},
    {Symbol::Circle, "Circle"},
    {Symbol::Square, "Square"},
    {Symbol::Diamond, "Diamond"},
    {Symbol::TriangleUp, "Triangle Up"},
    {Symbol::TriangleDown, "Triangle Down"},
    {Symbol::TriangleLeft, "Triangle Left"},
    {Symbol::TriangleRight, "Triangle Right"},
    {Symbol::Cross, "Cross (+)"},
    {Symbol::XCross, "X Cross (X)"},
    {Symbol::HorizontalLine, "Horizontal Line"},
    {Symbol::VerticalLine, "Vertical Line"},
    {Symbol::Star6, "Star 6"},
    {Symbol::Star8, "Star 8"},
    {Symbol::Hexagon, "Hexagon"},
});
constexpr EnumNames symbolNames{symbolTexts, "Unknown plot curve symbol", Symbol::None};

constexpr auto namingTexts = makeEnumTexts<Naming>({
    {Naming::Custom, "Custom"},
    {Naming::Name, "Name"},
    {Naming::NameSeries, "Name, Series"},
    {Naming::NameSeriesQuantity, "Name, Series, Quantity"},
    {Naming::NameQuantity, "Name, Quantity"},
});
constexpr EnumNames namingNames{namingTexts, "Unknown curve naming behavior", Naming::Custom};

// Gives the line and the point outline the same start, a width of 1.0 with round caps and joins,
// so that only the style entry of their colour differs.
PenFCfg makeRoundPen(ColorStyleValueEntry color)
{
    PenFCfg pen(1.0, color);
    pen.setCap(LineCapStyle::Round);
    pen.setJoinStyle(LineJoinStyle::Round);
    return pen;
}

} // namespace

std::string Plot1DCurveCfg::toString(Symbol symbol)
{
    return symbolNames.toText(symbol);
}

Symbol Plot1DCurveCfg::stringToSymbol(std::string_view text)
{
    return symbolNames.toValue(text);
}

std::list<std::string> Plot1DCurveCfg::getAllSymbolStrings()
{
    return listTexts(symbolTexts);
}

std::string Plot1DCurveCfg::toString(CurveNamingBehavior behavior)
{
    return namingNames.toText(behavior);
}

Naming Plot1DCurveCfg::stringToCurveNamingBehavior(std::string_view text)
{
    return namingNames.toValue(text);
}

std::list<std::string> Plot1DCurveCfg::getAllCurveNamingBehaviorStrings()
{
    return listTexts(namingTexts);
}

// The fill starts from the outline pen's painter, so a new curve has symbols whose inside and
// outline share the PlotCurveSymbol entry.
Plot1DCurveCfg::Plot1DCurveCfg(UID id, UID version, std::string name)
    : BasicEntityInformation(std::move(name), id, version), m_linePen(makeRoundPen(ColorStyleValueEntry::PlotCurve)),
      m_pointOutlinePen(makeRoundPen(ColorStyleValueEntry::PlotCurveSymbol)),
      m_pointFill(m_pointOutlinePen.getPainter())
{}

// The base operator is named explicitly because `*this = entity` would select this same operator
// again and recurse without end.
Plot1DCurveCfg& Plot1DCurveCfg::operator=(const BasicEntityInformation& entity)
{
    BasicEntityInformation::operator=(entity);
    return *this;
}

// This specialisation has to stand before the two JSON methods, whose calls use it. Some keys
// differ from the member names, such as "NavID" for m_navigationId and "PointFillPainter" for
// m_pointFill.
template <>
struct json::FieldTable<Plot1DCurveCfg> {
    static constexpr std::tuple fields{
        BaseFields<BasicEntityInformation>{},
        Field{"NavID", &Plot1DCurveCfg::m_navigationId},
        Field{"Title", &Plot1DCurveCfg::m_title},
        Field{"Visible", &Plot1DCurveCfg::m_visible},
        Field{"Dimmed", &Plot1DCurveCfg::m_dimmed},
        Field{"LinePen", &Plot1DCurveCfg::m_linePen},
        ConvertedField{"PointSymbol", &Plot1DCurveCfg::m_pointSymbol,
                       [](Symbol symbol) { return Plot1DCurveCfg::toString(symbol); },
                       [](const std::string& text) { return Plot1DCurveCfg::stringToSymbol(text); }},
        Field{"PointSize", &Plot1DCurveCfg::m_pointSize},
        Field{"PointInterval", &Plot1DCurveCfg::m_pointInterval},
        Field{"PointColorFromCurve", &Plot1DCurveCfg::m_pointColorFromCurve},
        Field{"PointOutlinePen", &Plot1DCurveCfg::m_pointOutlinePen},
        Field{"PointFillPainter", &Plot1DCurveCfg::m_pointFill},
        Field{"DataAccess", &Plot1DCurveCfg::m_dataAccess},
        Field{"ToolTip", &Plot1DCurveCfg::m_toolTip},
        Field{"MatrixIndex", &Plot1DCurveCfg::m_matrixIndex},
        ConvertedField{"NamingBehavior", &Plot1DCurveCfg::m_namingBehavior,
                       [](Naming naming) { return Plot1DCurveCfg::toString(naming); },
                       [](const std::string& text) { return Plot1DCurveCfg::stringToCurveNamingBehavior(text); }},
        Field{"DisplayDependencyDiff", &Plot1DCurveCfg::m_displayDependencyDifference}};
};

// A new member needs one entry in the table to be both written here and read by setFromJsonObject.
void Plot1DCurveCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Plot1DCurveCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// Replaces the whole painter, so a fill of another kind that was set through setPointFillPainter
// is gone afterwards.
void Plot1DCurveCfg::setPointFillColor(const Color& color)
{
    m_pointFill.setPainter(std::make_unique<FillPainter2D>(color));
}

void Plot1DCurveCfg::setPointFillColor(ColorStyleValueEntry color)
{
    m_pointFill.setPainter(std::make_unique<StyleRefPainter2D>(color));
}

} // namespace bv
