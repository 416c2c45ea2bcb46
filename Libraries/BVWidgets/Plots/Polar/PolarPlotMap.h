#pragma once

#include "BVWidgets/Export.h"

#include <qwt_point_polar.h>
#include <qwt_scale_map.h>

namespace bv {

/// Relates the values of a polar plot to the pixels of its canvas. Angles grow counterclockwise.
struct BV_WIDGETS_EXPORT PolarPlotMap {
    QPointF pole;
    QwtScaleMap radius;    ///< To the distance from the pole.
    double origin = 0;     ///< Where the azimuth 0 points, in radians from the right.
    double fullTurn = 360; ///< In the unit of the azimuth.

    /// A radius before the start of the scale lies at the pole.
    QPointF transform(const QwtPointPolar& value) const;

    /// The azimuth is within one turn from 0.
    QwtPointPolar invTransform(const QPointF& position) const;

    double getDiscRadius() const { return radius.p2(); }

    bool operator==(const PolarPlotMap& other) const;
};

} // namespace bv
