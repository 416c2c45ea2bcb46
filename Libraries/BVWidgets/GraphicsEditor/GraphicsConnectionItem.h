#pragma once

#include "BVWidgets/GraphicsEditor/ConnectionRoute.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionConnectorItem.h"

#include <QGraphicsItem>

#include <memory>

namespace bv {

class GraphicsDisconnectItem;

/// The line between two connectors. An end without a connector is loose, and shown as a marker that can be dragged.
///
/// The markers, the line tips and the disconnect buttons belong to the connection, and join it in `setGraphicsScene`.
class BV_WIDGETS_EXPORT GraphicsConnectionItem : public QGraphicsItem, public GraphicsElement {
public:
    using ConnectionShape = GraphicsConnectionCfg::ConnectionShape;

    /// Just below the items of a diagram.
    static constexpr double lineZValue = 1e9;

    GraphicsConnectionItem();
    ~GraphicsConnectionItem() override;

    const GraphicsConnectionCfg& getConfiguration() const { return m_config; }

    /// Attaches nothing. Loose ends go to the described positions.
    bool setConfiguration(const GraphicsConnectionCfg& config);

    const PenFCfg& getLineStyle() const { return m_config.getLineStyle(); }
    void setLineStyle(const PenFCfg& pen) { edit().setLineStyle(pen); }
    double getLineWidth() const { return m_config.getLineWidth(); }
    void setLineWidth(double width) { edit().setLineWidth(width); }
    void setLineColor(const Color& color) { edit().setLineColor(color); }
    void setLinePainter(std::unique_ptr<Painter2D> painter) { edit().setLinePainter(std::move(painter)); }
    ConnectionShape getLineShape() const { return m_config.getLineShape(); }
    void setLineShape(ConnectionShape shape);

    /// Whether hovering and selection recolour the line.
    bool getHandleState() const { return m_config.getHandlesState(); }
    void setHandleState(bool handle) { edit().setHandlesState(handle); }

    /// Null while the end is loose.
    GraphicsItem* getOriginItem() const { return m_origin.item; }
    GraphicsItem* getDestItem() const { return m_destination.item; }
    void setOriginItem(GraphicsItem* connector);
    void setDestItem(GraphicsItem* connector);
    void connectItems(GraphicsItem* origin, GraphicsItem* destination);

    /// In scene coordinates. Only a loose end can be placed.
    QPointF getOriginPos() const { return m_origin.anchor().getSceneCenter(); }
    QPointF getDestPos() const { return m_destination.anchor().getSceneCenter(); }
    void setOriginPos(const Point2DD& position);
    void setDestPos(const Point2DD& position);

    /// Turns the ends at the item and its descendants loose where they are. Without `updateInformation`, the
    /// description goes on naming their connectors.
    void disconnectItem(const GraphicsItem* item, bool updateInformation);
    void disconnectItems(bool updateInformation);

    /// Detaches the end at which the button was pressed, and tells the view. Does nothing in a read-only view.
    void disconnectRequested(const GraphicsDisconnectItem* button);

    /// Write into the description what an end is attached to.
    void updateOriginConnectionInformation() { updateInformation(m_origin); }
    void updateDestConnectionInformation() { updateInformation(m_destination); }
    void updateConnectionInformation();
    void updatePositionsFromItems();

    /// Routes the line anew. Items call it when an end has moved.
    void updateConnectionView();
    const QPainterPath& getPath() const { return m_path; }

    QGraphicsItem* getQGraphicsItem() override { return this; }
    const QGraphicsItem* getQGraphicsItem() const override { return this; }
    double calculateShortestDistanceToPoint(const QPointF& point) const override { return m_route.distanceTo(point); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void graphicsSceneSet(GraphicsScene* scene) override;
    void graphicsElementStateChanged(const GraphicsElementStateFlags& state) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

    /// Qt's own handling would toggle the selection or drag the other selected items.
    void mouseMoveEvent(QGraphicsSceneMouseEvent* /*event*/) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* /*event*/) override {}

private:
    /// Has either an item or a marker.
    struct End {
        GraphicsItem* item = nullptr;
        std::unique_ptr<GraphicsConnectionConnectorItem> marker;
        std::unique_ptr<GraphicsItem> tip;
        std::unique_ptr<GraphicsDisconnectItem> button;

        const GraphicsItem& anchor() const { return item ? *item : *marker; }
    };

    GraphicsConnectionCfg& edit();
    void attach(End& end, GraphicsItem* connector);
    void detach(bool origin, bool destination, bool updateInformation);
    void release(End& end);
    void updateConnectors();
    void updateInformation(const End& end);
    void updateLineTip(End& end, const GraphicsItemCfg* config);
    void repositionLineTip(const End& end) const;
    void updateDisconnectVisibility();
    void addToScene(GraphicsItem* part) const;

    GraphicsConnectionCfg m_config;
    End m_origin;
    End m_destination;
    ConnectionRoute m_route;
    QPainterPath m_path;
};

} // namespace bv
