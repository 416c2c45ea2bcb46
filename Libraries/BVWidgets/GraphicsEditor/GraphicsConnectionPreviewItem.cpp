/*
 * Draws a provisional connection line straight from its route, without a stored path. Bounds and
 * painting both build the path anew and both refuse the shapes with a corner, which give an error
 * in the log, empty bounds and no line.
 */
#include "BVWidgets/GraphicsEditor/GraphicsConnectionPreviewItem.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Conversion/QtFactory.h"

#include <QPainter>

namespace bv {

ConnectionRoute& GraphicsConnectionPreviewItem::edit()
{
    prepareGeometryChange();
    return m_route;
}

bool GraphicsConnectionPreviewItem::checkShape() const
{
    if (m_route.shape == ConnectionRoute::Shape::DirectLine || m_route.shape == ConnectionRoute::Shape::SmoothLine)
        return true;
    BV_LOG_ERROR("Unknown connection style");
    return false;
}

QRectF GraphicsConnectionPreviewItem::boundingRect() const
{
    constexpr double reach = lineWidth / 2.0;
    // The rectangle around the control points encloses the whole curve. It can be larger than the
    // line, but is cheaper to compute than the exact bounds.
    return checkShape() ? m_route.toPath().controlPointRect().adjusted(-reach, -reach, reach, reach) : QRectF();
}

void GraphicsConnectionPreviewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (checkShape())
        painter->strokePath(m_route.toPath(),
                            QtFactory::toQPen(PenFCfg(lineWidth, ColorStyleValueEntry::GraphicsItemConnectionColor)));
}

} // namespace bv
