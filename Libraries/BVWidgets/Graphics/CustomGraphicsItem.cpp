/*
 * Derives bounds, size hints and paint area from the one preferred size that a subclass reports.
 * When that size changes, updateItemGeometry must run so that Qt and a surrounding layout follow.
 */
#include "BVWidgets/Graphics/CustomGraphicsItem.h"

#include <QPen>

namespace bv {

bool CustomGraphicsItem::setupFromConfig(const GraphicsItemCfg* config)
{
    if (!GraphicsItem::setupFromConfig(config))
        return false;
    // The guard inside the base call ended with it, so the geometry update needs its own.
    const auto silence = blockConfigurationNotifications();
    updateItemGeometry();
    return true;
}

QRectF CustomGraphicsItem::boundingRect() const
{
    return handleGetGraphicsItemBoundingRect({QPointF(), getPreferredGraphicsItemSize()});
}

void CustomGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (considerItemForPaint())
        paintCustomItem(painter, option, widget, calculatePaintArea(getPreferredGraphicsItemSize()));
}

QSizeF CustomGraphicsItem::sizeHint(Qt::SizeHint which, const QSizeF& /*constraint*/) const
{
    return handleGetGraphicsItemSizeHint(which, getPreferredGraphicsItemSize());
}

void CustomGraphicsItem::updateItemGeometry()
{
    prepareGraphicsItemGeometryChange();
    if (QGraphicsLayoutItem* layout = parentLayoutItem())
        layout->updateGeometry();
    // The position stays as it is; only the size is taken anew.
    setGeometry({pos(), getPreferredGraphicsItemSize()});
}

void CustomGraphicsItem::reportResize()
{
    // The geometry comes first, because raiseEvent updates the attached connections and then calls
    // the handlers.
    updateItemGeometry();
    raiseEvent(ItemResized);
}

QPen CustomGraphicsItem::createStatePen(const PenFCfg& pen) const
{
    QPen result = QtFactory::toQPen(pen);
    if (getGraphicsItemFlags().has(GraphicsItemCfg::StateStyle))
        applyStateColor(result);
    return result;
}

} // namespace bv
