/*
 * Describes the symbol at the end of a line: its kind, direction, size, outline pen and fill
 * painter. Symbols are turned into texts and back through one table of names, while the JSON form
 * goes through a separate field table. The two do not depend on each other.
 */
#include "BVGui/GraphicsShapes/GraphicsDecorationCfg.h"

#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using DecorationSymbol = GraphicsDecorationCfg::Symbol;

// JSON holds the symbol's number, not these texts. A text can be reworded without touching stored
// decorations, while renumbering the enumerators changes what stored numbers mean.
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

// The return type uses the alias because the class scope is not yet open at that point; a bare
// Symbol would not be found.
DecorationSymbol GraphicsDecorationCfg::stringToSymbol(std::string_view text)
{
    return decorationSymbolNames.toValue(text);
}

// The fill starts as a reference to the style's item background colour, so a new decoration has a
// painter before one is set or read.
GraphicsDecorationCfg::GraphicsDecorationCfg(Symbol symbol, bool reverse)
    : m_symbol(symbol), m_reverse(reverse),
      m_fillPainter(std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemBackground))
{}

template <>
struct json::FieldTable<GraphicsDecorationCfg> {
    // The symbol is written as its number; a decoration without a fill painter is written with null.
    static constexpr std::tuple fields{
        ConvertedField{"Symbol", &GraphicsDecorationCfg::m_symbol, [](DecorationSymbol symbol) { return int(symbol); },
                       [](int number) { return static_cast<DecorationSymbol>(number); }},
        Field{"Reverse", &GraphicsDecorationCfg::m_reverse}, Field{"Size", &GraphicsDecorationCfg::m_size},
        Field{"OutlinePen", &GraphicsDecorationCfg::m_outlinePen},
        CustomField{"FillPainter", &GraphicsDecorationCfg::m_fillPainter, Painter2DFactory::writeMember,
                    Painter2DFactory::readOptionalMember}};
};

// Works through the table above, so a new member is stored only once it is listed there.
void GraphicsDecorationCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsDecorationCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
