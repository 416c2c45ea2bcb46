/*
 * Extends the shared gradient page by the four boxes of a linear gradient.
 */
#pragma once

#include "BVWidgets/PainterEditing/Painter2DEditDialogGradientEntry.h"

namespace bv {

/// The page for a gradient along a line.
class BV_WIDGETS_EXPORT Painter2DEditDialogLinearGradientEntry : public Painter2DEditDialogGradientEntry {
    Q_OBJECT

public:
    Painter2DEditDialogLinearGradientEntry(const Painter2D* painter, QWidget* parent);

    DialogEntryType getEntryType() const override { return LinearGradient; }
    std::unique_ptr<Painter2D> createPainter() const override;

private:
    // The constructor creates these boxes as children of the root widget, which deletes them; the
    // pointers here do not own them.
    PercentBox* m_startX;
    PercentBox* m_startY;
    PercentBox* m_endX;
    PercentBox* m_endY;
};

} // namespace bv
