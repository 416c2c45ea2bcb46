#include "BVGui/Plots/Plot1DCurveCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Symbol = Plot1DCurveCfg::Symbol;
using Naming = Plot1DCurveCfg::CurveNamingBehavior;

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

Plot1DCurveCfg::Plot1DCurveCfg(UID id, UID version, std::string name)
    : BasicEntityInformation(std::move(name), id, version), m_linePen(makeRoundPen(ColorStyleValueEntry::PlotCurve)),
      m_pointOutlinePen(makeRoundPen(ColorStyleValueEntry::PlotCurveSymbol)),
      m_pointFill(m_pointOutlinePen.getPainter())
{}

Plot1DCurveCfg& Plot1DCurveCfg::operator=(const BasicEntityInformation& entity)
{
    BasicEntityInformation::operator=(entity);
    return *this;
}

void Plot1DCurveCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    BasicEntityInformation::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("NavID", m_navigationId)
        .add("Title", m_title)
        .add("Visible", m_visible)
        .add("Dimmed", m_dimmed)
        .add("LinePen", m_linePen)
        .add("PointSymbol", toString(m_pointSymbol))
        .add("PointSize", m_pointSize)
        .add("PointInterval", m_pointInterval)
        .add("PointColorFromCurve", m_pointColorFromCurve)
        .add("PointOutlinePen", m_pointOutlinePen)
        .add("PointFillPainter", m_pointFill)
        .add("DataAccess", m_dataAccess)
        .add("ToolTip", m_toolTip)
        .add("MatrixIndex", m_matrixIndex)
        .add("NamingBehavior", toString(m_namingBehavior))
        .add("DisplayDependencyDiff", m_displayDependencyDifference);
}

void Plot1DCurveCfg::setFromJsonObject(const ConstJsonObject& object)
{
    BasicEntityInformation::setFromJsonObject(object);
    json::Reader(object)
        .read("NavID", m_navigationId)
        .read("Title", m_title)
        .read("Visible", m_visible)
        .read("Dimmed", m_dimmed)
        .read("LinePen", m_linePen)
        .read("PointSize", m_pointSize)
        .read("PointInterval", m_pointInterval)
        .read("PointColorFromCurve", m_pointColorFromCurve)
        .read("PointOutlinePen", m_pointOutlinePen)
        .read("PointFillPainter", m_pointFill)
        .read("DataAccess", m_dataAccess)
        .read("ToolTip", m_toolTip)
        .read("MatrixIndex", m_matrixIndex)
        .read("DisplayDependencyDiff", m_displayDependencyDifference);
    m_pointSymbol = stringToSymbol(json::getString(object, "PointSymbol"));
    m_namingBehavior = stringToCurveNamingBehavior(json::getString(object, "NamingBehavior"));
}

void Plot1DCurveCfg::setPointFillColor(const Color& color)
{
    m_pointFill.setPainter(std::make_unique<FillPainter2D>(color));
}

void Plot1DCurveCfg::setPointFillColor(ColorStyleValueEntry color)
{
    m_pointFill.setPainter(std::make_unique<StyleRefPainter2D>(color));
}

} // namespace bv
