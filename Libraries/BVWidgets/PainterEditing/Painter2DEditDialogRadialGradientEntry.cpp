/*
 * Turns a radial gradient into input rows and back. The constructor fills the rows from the given
 * painter or from defaults, and createPainter reads them into a new painter. The focal check box
 * has two effects: it enables or disables the focal boxes when toggled, and it decides whether
 * their values reach the painter.
 */
#include "BVWidgets/PainterEditing/Painter2DEditDialogRadialGradientEntry.h"

#include "BVGui/Painters/RadialGradientPainter2D.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/PainterEditing/PercentBox.h"

namespace bv {

Painter2DEditDialogRadialGradientEntry::Painter2DEditDialogRadialGradientEntry(const Painter2D* painter,
                                                                               QWidget* parent)
    : Painter2DEditDialogGradientEntry(dynamic_cast<const RadialGradientPainter2D*>(painter), parent)
{
    // Null for a null painter as well as for one of another type; the defaults of a radial
    // gradient are shown then.
    const auto* given = dynamic_cast<const RadialGradientPainter2D*>(painter);
    const RadialGradientPainter2D shown = given ? *given : RadialGradientPainter2D();
    const QString tip = "The %1 for the gradient. The painted area is between 0.0 and 1.0. The value 2.0 is equal to "
                        "double the radius.";
    m_centerX = addCoordinate("Center X:", shown.getCenterPoint().getX(), tip.arg("center X position"));
    m_centerY = addCoordinate("Center Y:", shown.getCenterPoint().getY(), tip.arg("center Y position"));
    m_centerRadius = addRadius("Center Radius:", shown.getCenterRadius(), tip.arg("center radius"));

    m_focalEnabled = new CheckBox(getRootWidget());
    m_focalEnabled->setChecked(shown.isFocalPointSet());
    addRow("Focal enabled:", m_focalEnabled);
    m_focalX = addCoordinate("Focal X:", shown.getFocalPoint().getX(), tip.arg("fianl stop X position"));
    m_focalY = addCoordinate("Focal Y:", shown.getFocalPoint().getY(), tip.arg("fianl stop Y position"));
    // Without a given radial gradient the focal radius starts at 0, whatever a default painter
    // would report.
    m_focalRadius = addRadius("Focal Radius:", given ? given->getFocalRadius() : 0.0, tip.arg("focal radius"));
    // The slot uses all three focal boxes, so they have to exist before it can run.
    connect(m_focalEnabled, &CheckBox::stateChanged, this,
            &Painter2DEditDialogRadialGradientEntry::slotFocalEnabledChanged);
}

std::unique_ptr<Painter2D> Painter2DEditDialogRadialGradientEntry::createPainter() const
{
    auto painter = std::make_unique<RadialGradientPainter2D>();
    painter->setCenterPoint({m_centerX->getFraction(), m_centerY->getFraction()});
    painter->setCenterRadius(m_centerRadius->getFraction());
    // While the box is unchecked the focal setters are not called at all, and the new painter
    // keeps its default focal state. The numbers stay in the boxes and count again once it is
    // checked.
    if (m_focalEnabled->isChecked()) {
        painter->setFocalPoint({m_focalX->getFraction(), m_focalY->getFraction()});
        painter->setFocalRadius(m_focalRadius->getFraction());
    }
    writeStopsAndSpread(*painter);
    return painter;
}

void Painter2DEditDialogRadialGradientEntry::slotFocalEnabledChanged()
{
    for (PercentBox* box : {m_focalX, m_focalY, m_focalRadius})
        box->setEnabled(m_focalEnabled->isChecked());
    // The check box is connected to this slot alone, so its change has to be passed on from here.
    slotValueChanged();
}

} // namespace bv
