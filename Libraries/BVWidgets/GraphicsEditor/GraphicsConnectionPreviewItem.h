/*
 * Holds the route of a connection that is still being made, and lets the scene move its ends while
 * the pointer moves. The setters write through edit(), so that Qt hears of the new bounds before
 * they change. The getters read the same route, which is the only state of the item.
 */
#pragma once

#include "BVWidgets/GraphicsEditor/ConnectionRoute.h"

#include <QGraphicsItem>

namespace bv {

/// The line that follows the pointer while the user makes a connection. It can be direct or smooth.
class BV_WIDGETS_EXPORT GraphicsConnectionPreviewItem : public QGraphicsItem {
public:
    const QPointF& originPos() const { return m_route.origin; }
    void setOriginPos(const QPointF& position) { edit().origin = position; }
    const QPointF& destPos() const { return m_route.destination; }
    void setDestPos(const QPointF& position) { edit().destination = position; }
    ConnectionDirection originDir() const { return m_route.originDirection; }
    void setOriginDir(ConnectionDirection direction) { edit().originDirection = direction; }
    ConnectionDirection destDir() const { return m_route.destinationDirection; }
    void setDestDir(ConnectionDirection direction) { edit().destinationDirection = direction; }
    ConnectionRoute::Shape getConnectionShape() const { return m_route.shape; }
    void setConnectionShape(ConnectionRoute::Shape shape) { edit().shape = shape; }

    void calculateSmoothLinePoints(QPointF& first, QPointF& second) const
    {
        // Gives the points at which the drawn curve is bent, as toPath takes them from the same
        // function.
        std::tie(first, second) = m_route.controlPoints();
    }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    static constexpr double lineWidth = 2.0;

    // The reference is meant for an immediate write: a later one through it would change the
    // bounds unannounced.
    ConnectionRoute& edit();
    bool checkShape() const;

    ConnectionRoute m_route;
};

} // namespace bv
