#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/Polar/PolarPlotMap.h"

#include <QString>

class QPainter;

namespace bv {

/// A point of a polar plot with a text, which keeps within the canvas.
struct BV_WIDGETS_EXPORT PolarPlotMarker {
    QwtPointPolar position;
    QString text;

    void draw(QPainter* painter, const PolarPlotMap& map, const QRectF& canvasRect) const;
};

} // namespace bv
