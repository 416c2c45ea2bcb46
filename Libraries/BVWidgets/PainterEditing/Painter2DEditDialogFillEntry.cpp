/*
 * Edits a fill painter through one colour button, which holds the page's whole state.
 */
#include "BVWidgets/PainterEditing/Painter2DEditDialogFillEntry.h"

#include "BVGui/Painters/FillPainter2D.h"

namespace bv {

Painter2DEditDialogFillEntry::Painter2DEditDialogFillEntry(const Painter2D* painter, QWidget* parent)
    : m_button(new ColorPickButton(parent))
{
    // The cast fails for null and for other kinds, and the button then keeps its initial colour.
    if (const auto* fill = dynamic_cast<const FillPainter2D*>(painter))
        m_button->setColor(fill->getColor());
    // Connected after the colour is set, so the starting value is not reported as a change.
    connect(m_button.get(), &ColorPickButton::colorChanged, this, &Painter2DEditDialogEntry::slotValueChanged);
}

std::unique_ptr<Painter2D> Painter2DEditDialogFillEntry::createPainter() const
{
    return std::make_unique<FillPainter2D>(m_button->bvColor());
}

} // namespace bv
