#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/Polar/PolarPlotMap.h"

#include <QPalette>
#include <QPen>

class QwtScaleDraw;

namespace bv {

/// The circles and rays of a polar plot, and its two scales.
class BV_WIDGETS_EXPORT PolarPlotGrid {
public:
    /// The room that the azimuth labels take around the disc.
    static double getLabelMargin(const QFont& font);

    void setPen(const QPen& pen) { m_pen = pen; }

    void draw(QPainter* painter, const PolarPlotMap& map, const QwtScaleDraw& radiusScale,
              const QPalette& palette) const;

private:
    QPen m_pen{QColor(100, 100, 100), 0.5};
};

} // namespace bv
