#pragma once

#include "BVWidgets/Export.h"

#include <qwt_plot_zoomer.h>

namespace bv {

class CartesianPlot;

/// Zooms into a rectangle that the left button drags, and back out with a right click that does not move.
class BV_WIDGETS_EXPORT CartesianPlotZoomer : public QwtPlotZoomer {
public:
    explicit CartesianPlotZoomer(CartesianPlot* plot);

    bool isControlPressed() const { return m_isControlPressed; }

protected:
    void widgetKeyPressEvent(QKeyEvent* event) override;
    void widgetKeyReleaseEvent(QKeyEvent* event) override;
    void widgetMousePressEvent(QMouseEvent* event) override;
    void widgetMouseMoveEvent(QMouseEvent* event) override;
    void widgetMouseReleaseEvent(QMouseEvent* event) override;
    void widgetMouseDoubleClickEvent(QMouseEvent* event) override;
    void widgetWheelEvent(QWheelEvent*) override {}

    /// No limit: Qwt's fraction of the whole range would put the lower decades of a logarithmic axis out of reach.
    QSizeF minZoomSize() const override { return {}; }

private:
    bool m_hasMoved = false;
    bool m_isControlPressed = false;
};

} // namespace bv
