/*
 * Draws a triangle, kite or ice cone as one path that is built pointing left in a unit square and
 * then mapped onto the area to paint. The shape picks the outline and the direction picks the
 * rotation, so no outline is written out per direction.
 */
#include "BVWidgets/GraphicsShapes/GraphicsTriangleItem.h"

#include "BVCore/Logging/Log.h"

namespace bv {

namespace {

/// The outline, pointing left, in the unit square around the origin.
QPainterPath unitOutline(GraphicsTriangleItemCfg::TriangleShape shape)
{
    using enum GraphicsTriangleItemCfg::TriangleShape;
    const QPointF upperShoulder(1.0 / 6, -1.0 / 3);
    const QPointF lowerShoulder(1.0 / 6, 1.0 / 3);

    QPainterPath path({-0.5, 0.0});
    switch (shape) {
    case Triangle:
        path.lineTo(0.5, -0.5);
        path.lineTo(0.5, 0.5);
        break;
    case Kite:
        path.lineTo(upperShoulder);
        path.lineTo(0.5, 0.0);
        path.lineTo(lowerShoulder);
        break;
    case IceCone:
        path.lineTo(upperShoulder);
        // The control points lie at x = 0.5, but the curve itself reaches only (1/6 + 3 * 0.5 + 3
        // * 0.5 + 1/6) / 8 = 5/12.
        path.cubicTo({0.5, -1.0 / 6}, {0.5, 1.0 / 6}, lowerShoulder);
        break;
    default: BV_LOG_ERROR("Unknown triangle shape (" << static_cast<int>(shape) << ")"); return {};
    }
    path.closeSubpath();
    return path;
}

} // namespace

void GraphicsTriangleItem::setTriangleSize(const Size2DD& size)
{
    edit().setSize(size);
    reportResize();
}

void GraphicsTriangleItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*,
                                           const QRectF& area)
{
    // The directions are numbered clockwise from the left.
    const int quarterTurns = static_cast<int>(getTrianlgeDirection());
    if (quarterTurns < 0 || quarterTurns > 3) {
        BV_LOG_ERROR("Unknown triangle direction (" << quarterTurns << ")");
        return;
    }
    // Points are rotated first, then scaled, then moved, so the turned figure is still stretched
    // to the area. With one turn and an area of 40 x 20, the tip (-0.5, 0) becomes (0, -0.5) and
    // ends 10 above the centre.
    QTransform intoArea = QTransform::fromTranslate(area.center().x(), area.center().y());
    intoArea.scale(area.width(), area.height()).rotate(90.0 * quarterTurns);
    drawFigure(painter, intoArea.map(unitOutline(getTriangleShape())));
}

} // namespace bv
