#include "BVGui/GraphicsShapes/GraphicsDecorationCfg.h"

#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using DecorationSymbol = GraphicsDecorationCfg::Symbol;

constexpr auto decorationSymbolTexts = makeEnumTexts<DecorationSymbol>({
    {DecorationSymbol::NoSymbol, "No Symbol"},
    {DecorationSymbol::Triangle, "Triangle"},
    {DecorationSymbol::FilledTriangle, "Filled Triangle"},
    {DecorationSymbol::Arrow, "Arrow"},
    {DecorationSymbol::VArrow, "V Arrow"},
    {DecorationSymbol::Circle, "Circle"},
    {DecorationSymbol::FilledCircle, "Filled Circle"},
    {DecorationSymbol::Square, "Square"},
    {DecorationSymbol::FilledSquare, "Filled Square"},
    {DecorationSymbol::Diamond, "Diamond"},
    {DecorationSymbol::FilledDiamond, "Filled Diamond"},
    {DecorationSymbol::Cross, "Cross"},
});

constexpr EnumNames decorationSymbolNames{decorationSymbolTexts, "Unknown symbol", DecorationSymbol::NoSymbol};

} // namespace

std::string GraphicsDecorationCfg::symbolToString(Symbol symbol)
{
    return decorationSymbolNames.toText(symbol);
}

DecorationSymbol GraphicsDecorationCfg::stringToSymbol(std::string_view text)
{
    return decorationSymbolNames.toValue(text);
}

GraphicsDecorationCfg::GraphicsDecorationCfg(Symbol symbol, bool reverse)
    : m_symbol(symbol), m_reverse(reverse),
      m_fillPainter(std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemBackground))
{}

void GraphicsDecorationCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Symbol", static_cast<int>(m_symbol))
        .add("Reverse", m_reverse)
        .add("Size", m_size)
        .add("OutlinePen", m_outlinePen)
        .add("FillPainter", m_fillPainter);
}

void GraphicsDecorationCfg::setFromJsonObject(const ConstJsonObject& object)
{
    m_symbol = static_cast<Symbol>(json::getInt(object, "Symbol"));
    json::Reader(object).read("Reverse", m_reverse).read("Size", m_size).read("OutlinePen", m_outlinePen);
    const bool filled = json::isObject(object, "FillPainter");
    setFillPainter(filled ? Painter2DFactory::create(json::getObject(object, "FillPainter")) : nullptr);
}

} // namespace bv
