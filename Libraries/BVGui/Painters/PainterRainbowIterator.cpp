/*
 * Converts between positions in the cycle of rainbow colours and painters that refer to them, and
 * derives line styles and symbols from a position. The arithmetic needs the rainbow enumerators to
 * be consecutive.
 */
#include "BVGui/Painters/PainterRainbowIterator.h"

#include "BVGui/Painters/StyleRefPainter2D.h"

namespace bv {

namespace {

constexpr auto firstColor = static_cast<uint32_t>(ColorStyleValueEntry::Rainbow0);
constexpr auto lastColor = static_cast<uint32_t>(ColorStyleValueEntry::Rainbow29);
constexpr uint32_t colorCount = lastColor - firstColor + 1;

} // namespace

bool PainterRainbowIterator::tryGetRainbowIndex(const Painter2D* painter, uint32_t& index)
{
    const auto* reference = dynamic_cast<const StyleRefPainter2D*>(painter);
    if (!reference)
        return false;

    const auto entry = static_cast<uint32_t>(reference->getReferenceKey());
    // Checked before the subtraction, which would wrap around for a smaller unsigned entry.
    if (entry < firstColor || entry > lastColor)
        return false;
    index = entry - firstColor;
    return true;
}

LineStyle PainterRainbowIterator::getLineStyleForIndex(uint32_t index)
{
    constexpr LineStyle styles[] = {LineStyle::Solid, LineStyle::Dashed, LineStyle::DashDot};
    // Multiplying before dividing keeps the integer result useful: 0 to 9 give solid, 10 to 19
    // dashed, 20 to 29 dash-dot, and 35 counts as 5.
    return styles[index % colorCount * std::size(styles) / colorCount];
}

Plot1DCurveCfg::Symbol PainterRainbowIterator::getPointSymbolForIndex(uint32_t index)
{
    using enum Plot1DCurveCfg::Symbol;
    constexpr Plot1DCurveCfg::Symbol symbols[] = {Circle, Square, Diamond, TriangleUp, TriangleDown, Cross, Star6};
    // Neighbouring indices differ in symbol, and 7 starts again with the circle.
    return symbols[index % std::size(symbols)];
}

std::unique_ptr<Painter2D> PainterRainbowIterator::getNextPainter()
{
    const auto entry = static_cast<ColorStyleValueEntry>(firstColor + m_index);
    m_index = (m_index + 1) % colorCount;
    return std::make_unique<StyleRefPainter2D>(entry);
}

} // namespace bv
