#pragma once

#include "BVWidgets/Export.h"

#include <qwt_plot_magnifier.h>
#include <qwt_plot_marker.h>

namespace bv {

class CartesianPlot;

/// Zooms around the cursor with the wheel, and marks the nearest sample while the right button is held.
class BV_WIDGETS_EXPORT CartesianPlotMagnifier : public QwtPlotMagnifier {
public:
    explicit CartesianPlotMagnifier(CartesianPlot* plot);

    /// Multiplies the visible ranges. The value at the place of the last wheel event stays there.
    void rescale(double factor) override;

protected:
    void widgetWheelEvent(QWheelEvent* event) override;
    void widgetKeyPressEvent(QKeyEvent* event) override;
    void widgetMousePressEvent(QMouseEvent* event) override;
    void widgetMouseMoveEvent(QMouseEvent* event) override;
    void widgetMouseReleaseEvent(QMouseEvent* event) override;

private:
    void slotColorStyleChanged();
    void updateMarkers(const QPoint& position);
    void placeLabel(const QwtText& label, const QPointF& sample);
    void setMarkersVisible(bool visible);

    CartesianPlot* m_plot;
    QPointF m_anchor;
    QwtPlotMarker m_crossMarker;
    QwtPlotMarker m_textMarker;
};

} // namespace bv
