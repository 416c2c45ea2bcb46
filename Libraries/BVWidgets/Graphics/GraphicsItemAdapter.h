#pragma once

#include "BVWidgets/Graphics/GraphicsItem.h"

#include <QGraphicsLayoutItem>
#include <QGraphicsSceneEvent>

namespace bv {

/// A Qt item that a Qt layout can place.
template <typename QtItem>
class BV_WIDGETS_EXPORT LayoutManaged : public QtItem, public QGraphicsLayoutItem {
protected:
    LayoutManaged() { setGraphicsItem(this); }
};

/// Joins GraphicsItem to a Qt type that is both a graphics item and a layout item, and hands it Qt's events.
template <typename QtItem>
class BV_WIDGETS_EXPORT GraphicsItemAdapter : public QtItem, public GraphicsItem {
public:
    QGraphicsItem* getQGraphicsItem() override { return this; }
    const QGraphicsItem* getQGraphicsItem() const override { return this; }
    QGraphicsLayoutItem* getQGraphicsLayoutItem() override { return this; }

    void prepareGraphicsItemGeometryChange() override
    {
        this->prepareGeometryChange();
        this->QGraphicsLayoutItem::updateGeometry();
    }

    QSizeF graphicsItemSizeHint(Qt::SizeHint which, const QSizeF& constraint) const override
    {
        return this->sizeHint(which, constraint);
    }

protected:
    explicit GraphicsItemAdapter(std::unique_ptr<GraphicsItemCfg> config) : GraphicsItem(std::move(config))
    {
        this->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        this->setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
    }

    /// What a layout's `setGeometry` means for an item that is no Qt widget.
    void takeGeometry(const QRectF& rect)
    {
        this->prepareGeometryChange();
        this->QGraphicsLayoutItem::setGeometry(rect);
        handleSetItemGeometry(rect);
        setGraphicsItemPos(rect.topLeft());
    }

    /// Inside a group, Qt drops these two events before they reach an item's hover handlers.
    bool sceneEvent(QEvent* event) override
    {
        if (event->type() == QEvent::GraphicsSceneHoverEnter)
            handleHoverEnterEvent(static_cast<QGraphicsSceneHoverEvent*>(event));
        else if (event->type() == QEvent::GraphicsSceneHoverLeave)
            handleHoverLeaveEvent(static_cast<QGraphicsSceneHoverEvent*>(event));
        return QtItem::sceneEvent(event);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        handleMousePressEvent(event);
        QtItem::mousePressEvent(event);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (handleMouseMoveEvent(event))
            QtItem::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        QtItem::mouseReleaseEvent(event);
        handleMouseReleaseEvent(event);
    }

    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override
    {
        handleItemChange(change, value);
        return QtItem::itemChange(change, value);
    }
};

} // namespace bv
