/*
 * Turns a linear gradient into four percent boxes and back. The constructor fills the boxes from
 * the given painter, and createPainter builds a fresh painter from what they hold at that moment,
 * so the given painter is never modified.
 */
#include "BVWidgets/PainterEditing/Painter2DEditDialogLinearGradientEntry.h"

#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVWidgets/PainterEditing/PercentBox.h"

namespace bv {

Painter2DEditDialogLinearGradientEntry::Painter2DEditDialogLinearGradientEntry(const Painter2D* painter,
                                                                               QWidget* parent)
    : Painter2DEditDialogGradientEntry(dynamic_cast<const LinearGradientPainter2D*>(painter), parent)
{
    // The cast gives null both for a null painter and for one of another type. The page then
    // starts with the values of a default linear gradient.
    const auto* given = dynamic_cast<const LinearGradientPainter2D*>(painter);
    const LinearGradientPainter2D shown = given ? *given : LinearGradientPainter2D();
    // Both texts go to one arg call, which fills %1 once and %2 at its two places.
    const QString tip = "The %1 position for the gradient. The painted area is between 0.0 and 1.0. The value 2.0 is "
                        "equal to double the %2 and -1.0 the %2 in negative direction.";
    m_startX = addCoordinate("Start X:", shown.getStart().getX(), tip.arg("start X", "width"));
    m_startY = addCoordinate("Start Y:", shown.getStart().getY(), tip.arg("start Y", "height"));
    m_endX = addCoordinate("End X:", shown.getFinalStop().getX(), tip.arg("fianl stop X", "width"));
    m_endY = addCoordinate("End Y:", shown.getFinalStop().getY(), tip.arg("fianl stop Y", "height"));
}

std::unique_ptr<Painter2D> Painter2DEditDialogLinearGradientEntry::createPainter() const
{
    auto painter = std::make_unique<LinearGradientPainter2D>();
    // The boxes show percent but return fractions: 50% becomes 0.5, half the painted width or
    // height.
    painter->setStart({m_startX->getFraction(), m_startY->getFraction()});
    painter->setFinalStop({m_endX->getFraction(), m_endY->getFraction()});
    writeStopsAndSpread(*painter);
    return painter;
}

} // namespace bv
