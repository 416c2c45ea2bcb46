/*
 * Declares the simplest page of the painter dialog, where a single button serves as both the root
 * widget and the input.
 */
#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogEntry.h"

namespace bv {

/// The page for a single colour.
class BV_WIDGETS_EXPORT Painter2DEditDialogFillEntry : public Painter2DEditDialogEntry {
    Q_OBJECT

public:
    Painter2DEditDialogFillEntry(const Painter2D* painter, QWidget* parent);

    DialogEntryType getEntryType() const override { return Fill; }
    QWidget* getRootWidget() const override { return m_button.get(); }
    std::unique_ptr<Painter2D> createPainter() const override;

private:
    // The colour is stored nowhere else: createPainter reads it from this button on each call.
    OwnedWidget<ColorPickButton> m_button;
};

} // namespace bv
