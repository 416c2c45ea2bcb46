/*
 * Extends the shared gradient page by centre and focal rows, the latter governed by a check box.
 */
#pragma once

#include "BVWidgets/PainterEditing/Painter2DEditDialogGradientEntry.h"

namespace bv {

class CheckBox;

/// The page for a gradient around a centre.
class BV_WIDGETS_EXPORT Painter2DEditDialogRadialGradientEntry : public Painter2DEditDialogGradientEntry {
    Q_OBJECT

public:
    Painter2DEditDialogRadialGradientEntry(const Painter2D* painter, QWidget* parent);

    DialogEntryType getEntryType() const override { return RadialGradient; }
    std::unique_ptr<Painter2D> createPainter() const override;

private Q_SLOTS:
    // Runs on each state change of the check box and also reports the change of the page's value.
    void slotFocalEnabledChanged();

private:
    PercentBox* m_centerX;
    PercentBox* m_centerY;
    PercentBox* m_centerRadius;
    // Decides whether createPainter uses the three focal boxes below.
    CheckBox* m_focalEnabled;
    PercentBox* m_focalX;
    PercentBox* m_focalY;
    PercentBox* m_focalRadius;
};

} // namespace bv
