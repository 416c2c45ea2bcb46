/*
 * Turns the end points, directions and shape of a connection into a path to draw and a distance to
 * measure. Both results branch on the shape and take their bends from the same two helpers, so the
 * drawn line and the measured one agree. Nothing is cached: each call works from the fields as
 * they are at that moment.
 */
#include "BVWidgets/GraphicsEditor/ConnectionRoute.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Math/Math.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCalculationData.h"
#include "BVWidgets/Conversion/QtFactory.h"

#include <algorithm>

namespace bv {

namespace {

// Goes half the way to the other end, but along one axis if a direction is set. The absolute value
// keeps the step on the named side even when the other end lies behind: from (0, 0) to (100, 40),
// Any gives (50, 20), Right gives (50, 0) and Left gives (-50, 0).
QPointF calculateSmoothLineStep(const QPointF& from, const QPointF& to, ConnectionDirection direction)
{
    const QPointF half = (to - from) / 2.0;
    switch (direction) {
    case ConnectionDirection::Any: return from + half;
    case ConnectionDirection::Left: return from - QPointF(qAbs(half.x()), 0.0);
    case ConnectionDirection::Up: return from - QPointF(0.0, qAbs(half.y()));
    case ConnectionDirection::Right: return from + QPointF(qAbs(half.x()), 0.0);
    case ConnectionDirection::Down: return from + QPointF(0.0, qAbs(half.y()));
    default: BV_LOG_ERROR("Unknown connection direction"); return {};
    }
}

ConnectionRoute::Shape calculateAutoXYShape(const ConnectionRoute& route)
{
    const QPointF offset = route.destination - route.origin;
    // With the ends on one horizontal or vertical line, both shapes draw the same straight line,
    // and the offset belongs to none of the four quadrants below.
    if (offset.x() == 0.0 || offset.y() == 0.0)
        return ConnectionRoute::Shape::XYLine;

    // Scene y grows downwards, so a positive offset means that the destination is lower.
    const bool below = offset.y() > 0.0;
    const Alignment quadrant = offset.x() > 0.0 ? (below ? Alignment::BottomRight : Alignment::TopRight)
                                                : (below ? Alignment::BottomLeft : Alignment::TopLeft);
    // Built on the first call and then kept, as the table does not depend on the route.
    static const auto verticalFirst = GraphicsConnectionCalculationData::getAllYXLines();
    const GraphicsConnectionCalculationData situation(route.originDirection, route.destinationDirection, quadrant);
    return std::ranges::count(verticalFirst, situation) > 0 ? ConnectionRoute::Shape::YXLine
                                                            : ConnectionRoute::Shape::XYLine;
}

} // namespace

std::pair<QPointF, QPointF> ConnectionRoute::controlPoints() const
{
    return {calculateSmoothLineStep(origin, destination, originDirection),
            calculateSmoothLineStep(destination, origin, destinationDirection)};
}

QPointF ConnectionRoute::corner() const
{
    const Shape chosen = shape == Shape::AutoXYLine ? calculateAutoXYShape(*this) : shape;
    // From (0, 0) to (100, 40), XYLine turns at (100, 0) and YXLine at (0, 40).
    return chosen == Shape::YXLine ? QPointF(origin.x(), destination.y()) : QPointF(destination.x(), origin.y());
}

QPainterPath ConnectionRoute::toPath() const
{
    QPainterPath path(origin);
    switch (shape) {
    case Shape::DirectLine: path.lineTo(destination); return path;
    case Shape::SmoothLine: {
        const auto [first, second] = controlPoints();
        path.cubicTo(first, second, destination);
        return path;
    }
    case Shape::XYLine:
    case Shape::YXLine:
    case Shape::AutoXYLine:
        path.lineTo(corner());
        path.lineTo(destination);
        return path;
    }
    BV_LOG_ERROR("Unknown connection shape (" << static_cast<int>(shape) << ")");
    return {};
}

double ConnectionRoute::distanceTo(const QPointF& point) const
{
    const auto plain = [](const QPointF& qtPoint) { return QtFactory::toPoint2D(qtPoint); };
    const auto toSegment = [&](const QPointF& start, const QPointF& end) {
        return Math::calculateShortestDistanceFromPointToLine(plain(point), plain(start), plain(end));
    };
    switch (shape) {
    case Shape::DirectLine: return toSegment(origin, destination);
    case Shape::SmoothLine: {
        const auto [first, second] = controlPoints();
        return Math::calculateShortestDistanceFromPointToBezierCurve(plain(point), plain(origin), plain(first),
                                                                     plain(second), plain(destination));
    }
    case Shape::XYLine:
    case Shape::YXLine:
    case Shape::AutoXYLine: return std::min(toSegment(origin, corner()), toSegment(corner(), destination));
    }
    BV_LOG_ERROR("Unknown line shape");
    return -1.0;
}

} // namespace bv
