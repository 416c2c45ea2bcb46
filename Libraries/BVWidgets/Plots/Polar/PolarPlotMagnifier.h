#pragma once

#include "BVWidgets/Export.h"

#include <optional>
#include <qwt_magnifier.h>

namespace bv {

class PolarPlot;

/// The mouse and keys of a polar plot's canvas: zooming, panning and the marker.
class BV_WIDGETS_EXPORT PolarPlotMagnifier : public QwtMagnifier {
public:
    explicit PolarPlotMagnifier(PolarPlot* plot);

    void rescale(double factor) override;

protected:
    void widgetWheelEvent(QWheelEvent* event) override;
    void widgetKeyPressEvent(QKeyEvent* event) override;
    void widgetMousePressEvent(QMouseEvent* event) override;
    void widgetMouseMoveEvent(QMouseEvent* event) override;
    void widgetMouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateMarker(const QPointF& position);

    PolarPlot* m_plot;
    std::optional<QPointF> m_panPosition;
};

} // namespace bv
