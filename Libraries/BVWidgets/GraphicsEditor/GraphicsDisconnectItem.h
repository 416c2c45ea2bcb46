#pragma once

#include "BVWidgets/Export.h"

#include <QGraphicsItem>

namespace bv {

class GraphicsConnectionItem;

/// The small button at an attached end of a selected connection, which detaches that end.
class BV_WIDGETS_EXPORT GraphicsDisconnectItem : public QGraphicsItem {
public:
    explicit GraphicsDisconnectItem(GraphicsConnectionItem* connection);

    QRectF boundingRect() const override { return {0.0, 0.0, 10.0, 10.0}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    GraphicsConnectionItem* m_connection;
    bool m_isHovered = false;
};

} // namespace bv
