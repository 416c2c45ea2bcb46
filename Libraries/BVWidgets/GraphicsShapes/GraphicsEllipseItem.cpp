/*
 * Stores both radii before reporting a single resize. Painting fills the area it is handed with an
 * ellipse and does not read the radii.
 */
#include "BVWidgets/GraphicsShapes/GraphicsEllipseItem.h"

namespace bv {

void GraphicsEllipseItem::setRadius(double x, double y)
{
    GraphicsEllipseItemCfg& config = edit();
    config.setRadiusX(x);
    config.setRadiusY(y);
    reportResize();
}

void GraphicsEllipseItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*,
                                          const QRectF& area)
{
    QPainterPath path;
    path.addEllipse(area);
    drawFigure(painter, path);
}

} // namespace bv
