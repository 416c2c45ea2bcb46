#pragma once

#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"
#include "BVWidgets/Export.h"

#include <QPainterPath>

namespace bv {

/// The way of a connection between two scene points.
struct BV_WIDGETS_EXPORT ConnectionRoute {
    using Shape = GraphicsConnectionCfg::ConnectionShape;

    QPointF origin;
    QPointF destination;
    ConnectionDirection originDirection = ConnectionDirection::Any;
    ConnectionDirection destinationDirection = ConnectionDirection::Any;
    Shape shape = Shape::DirectLine;

    /// Empty, with an error in the log, for an unknown shape.
    QPainterPath toPath() const;

    /// Negative, with an error in the log, for an unknown shape.
    double distanceTo(const QPointF& point) const;

    /// The two control points of the smooth line.
    std::pair<QPointF, QPointF> controlPoints() const;

    /// Where a line of two legs turns.
    QPointF corner() const;
};

} // namespace bv
