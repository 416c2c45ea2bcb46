#pragma once

#include "BVCore/Guards/ValueRAII.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Graphics/GraphicsElement.h"

#include <QGraphicsItem>

#include <memory>
#include <vector>

class QGraphicsLayoutItem;

namespace bv {

class GraphicsChangeEvent;
class GraphicsConnectionItem;
class GraphicsSnapInfo;

/// A node in the tree of items that makes up a block. All its settings live in its own copy of a description.
///
/// This is a mix-in: GraphicsItemAdapter joins it to a Qt item. Deleting an item deletes its descendants and turns
/// the connection ends at them loose. Setters tell the view of the change, unless the item is silenced.
class BV_WIDGETS_EXPORT GraphicsItem : public GraphicsElement {
public:
    enum GraphicsItemEvent { ItemMoved, ItemResized };
    using GraphicsItemFlag = GraphicsItemCfg::GraphicsItemFlag;
    using GraphicsItemFlags = GraphicsItemCfg::GraphicsItemFlags;

    static std::unique_ptr<Painter2D> createHoverBorderPainter();
    static std::unique_ptr<Painter2D> createSelectionBorderPainter();

    explicit GraphicsItem(std::unique_ptr<GraphicsItemCfg> config) : m_config(std::move(config)) {}
    ~GraphicsItem() override;

    virtual QGraphicsLayoutItem* getQGraphicsLayoutItem() = 0;
    virtual void prepareGraphicsItemGeometryChange() = 0;
    virtual QSizeF graphicsItemSizeHint(Qt::SizeHint which, const QSizeF& constraint) const = 0;

    /// Paints the item and its descendants in the item's coordinates, without a scene.
    void callPaint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);

    /// Keeps a copy. False, with an error in the log, for a description of another kind.
    virtual bool setupFromConfig(const GraphicsItemCfg* config);

    /// Called on the root once the whole tree is set up. From then on, the tree has its final geometry.
    virtual void finalizeGraphicsItem();

    GraphicsItemCfg* getConfiguration() { return m_config.get(); }
    const GraphicsItemCfg* getConfiguration() const { return m_config.get(); }

    /// Applies only the position and the transform. A description of another kind is logged and dropped.
    void setConfiguration(std::unique_ptr<GraphicsItemCfg> config);

    const std::string& getGraphicsItemName() const { return m_config->getName(); }
    virtual void setGraphicsItemName(const std::string& name);
    UID getGraphicsItemUid() const { return m_config->getUid(); }
    void setGraphicsItemUid(UID uid);
    const std::string& getGraphicsItemToolTip() const { return m_config->getToolTip(); }
    void setGraphicsItemToolTip(const std::string& toolTip);
    const GraphicsItemCfg::StringMap& getStringMap() const { return m_config->getStringMap(); }
    void setStringMap(const GraphicsItemCfg::StringMap& map);

    GraphicsItemFlags getGraphicsItemFlags() const { return m_config->getGraphicsItemFlags(); }
    void setGraphicsItemFlags(GraphicsItemFlags flags);
    void setGraphicsItemFlag(GraphicsItemFlag flag, bool active = true);

    /// In the parent's coordinates.
    const Point2DD& getGraphicsItemPos() const { return m_config->getPosition(); }
    void setGraphicsItemPos(const QPointF& position);
    void setGraphicsItemPos(const Point2DD& position) { setGraphicsItemPos(QtFactory::toQPoint(position)); }
    void setGraphicsItemPos(double x, double y) { setGraphicsItemPos(QPointF(x, y)); }
    const Transform& getGraphicsItemTransform() const { return m_config->getTransform(); }
    void setGraphicsItemTransform(const Transform& transform);

    Alignment getGraphicsItemAlignment() const { return m_config->getAlignment(); }
    void setGraphicsItemAlignment(Alignment alignment);
    SizePolicy getGraphicsItemSizePolicy() const { return m_config->getSizePolicy(); }
    void setGraphicsItemSizePolicy(SizePolicy policy);
    const MarginsD& getGraphicsItemMargins() const { return m_config->getMargins(); }
    void setGraphicsItemMargins(const MarginsD& margins);
    void setGraphicsItemMargins(double all) { setGraphicsItemMargins(MarginsD(all)); }
    void setGraphicsItemMargins(double left, double top, double right, double bottom)
    {
        setGraphicsItemMargins({left, top, right, bottom});
    }
    QSizeF getGraphicsItemMinimumSize() const { return QtFactory::toQSize(m_config->getMinimumSize()); }
    void setGraphicsItemMinimumSize(const QSizeF& size);
    void setGraphicsItemMinimumSize(double width, double height) { setGraphicsItemMinimumSize({width, height}); }
    QSizeF getGraphicsItemMaximumSize() const { return QtFactory::toQSize(m_config->getMaximumSize()); }
    void setGraphicsItemMaximumSize(const QSizeF& size);
    void setGraphicsItemMaximumSize(double width, double height) { setGraphicsItemMaximumSize({width, height}); }

    /// The size, margins included, that a layout or a stack imposes. Invalid when there is none.
    const QSizeF& graphicsItemRequestedSize() const { return m_requestedSize; }
    virtual void setGraphicsItemRequestedSize(const QSizeF& size);

    /// Whether a child that is given a geometry takes its size as the requested one.
    bool getForwardSizeChanges() const { return m_forwardSizeChanges; }
    void setForwardSizeChanges(bool forward) { m_forwardSizeChanges = forward; }

    /// How far the outline reaches beyond the content.
    virtual QMarginsF getOutlineMargins() const { return {}; }
    QSizeF applyGraphicsItemMargins(const QSizeF& size) const;
    QSizeF removeGraphicsItemMargins(const QSizeF& size) const;

    /// Where content of that size is drawn, by the size policy, the limits, the margins and the alignment.
    QRectF calculatePaintArea(const QSizeF& contentSize) const;

    /// Truncates to whole units.
    QRectF calculatePaintArea(double width, double height) const;

    /// The middle of the bounding rectangle, in scene coordinates.
    QPointF getSceneCenter() const;

    GraphicsScene* getGraphicsScene() const override;
    GraphicsItem* getParentGraphicsItem() const { return m_parent; }
    virtual void setParentGraphicsItem(GraphicsItem* parent);
    GraphicsItem* getRootItem() { return m_parent ? m_parent->getRootItem() : this; }
    const GraphicsItem* getRootItem() const { return m_parent ? m_parent->getRootItem() : this; }

    /// Whether the other item, which may be null, is this one or lies below it.
    bool isOrContains(const GraphicsItem* other) const;

    /// The first of that name, depth first from this item on, or null.
    GraphicsItem* findItem(const std::string& name);
    std::list<GraphicsElement*> getAllGraphicsElements() override;
    std::list<GraphicsElement*> getAllDirectChildElements() override { return {m_children.begin(), m_children.end()}; }

    /// Whether the item belongs to the editor rather than to the diagram.
    virtual bool isInternalItem() const { return false; }
    virtual bool graphicsItemRequiresHover() const { return !getGraphicsItemToolTip().empty(); }

    bool getGraphicsItemSelected() const { return getGraphicsElementState().has(SelectedState); }
    void setGraphicsItemSelected(bool selected);

    void setCurrentPosAsMoveStart() { m_moveStart = getQGraphicsItem()->pos(); }
    bool hasMoved() const { return getQGraphicsItem()->pos() != m_moveStart; }

    /// If the item has moved, adds it and its connections to the event, starts a new move and returns true.
    bool notifyMoveIfRequired(GraphicsChangeEvent& event);

    bool getBlockConfigurationNotifications() const { return m_blockConfigNotifications; }
    void setBlockConfigurationNotifications(bool block) { m_blockConfigNotifications = block; }
    bool getBlockFlagNotifications() const { return m_blockFlagNotifications; }
    void setBlockFlagNotifications(bool block) { m_blockFlagNotifications = block; }
    bool isSilencingConfigNotifications() const;

    virtual void graphicsItemFlagsChanged(const GraphicsItemFlags& flags);
    virtual void graphicsItemConfigurationChanged(const GraphicsItemCfg* config);

    /// The handler must outlive this item or be removed.
    void addGraphicsItemEventHandler(GraphicsItem* handler) { m_eventHandlers.push_back(handler); }
    void removeGraphicsItemEventHandler(GraphicsItem* handler) { m_eventHandlers.remove(handler); }
    void raiseEvent(GraphicsItemEvent event);
    virtual void graphicsItemEventHandler(GraphicsItem* /*sender*/, GraphicsItemEvent /*event*/) {}

    /// Connections call these two as they attach and detach their ends.
    void storeConnection(GraphicsConnectionItem* connection) { m_connections.push_back(connection); }
    void forgetConnection(GraphicsConnectionItem* connection) { m_connections.remove(connection); }

    /// Of the item and its descendants, once for each attached end.
    std::list<GraphicsConnectionItem*> getAllConnections() const;
    std::list<GraphicsConnectionCfg> getConnectionCfgs() const;

    /// Has the view remove them.
    void removeAllConnections();

    /// Adds those connections to the event that it does not hold yet.
    void notifyConnectionsMove(GraphicsChangeEvent& event) const;
    std::list<GraphicsItem*> getAllConnectors();

    /// One of the four sides, or `Any` for an item without a side of its own in the middle of its block.
    ConnectionDirection getConnectionDirection() const;
    void setConnectionDirection(ConnectionDirection direction);

    const MarginsD& getAdditionalTriggerDistance() const { return m_config->getAdditionalTriggerDistance(); }
    void setAdditionalTriggerDistance(const MarginsD& distance);
    void setAdditionalTriggerDistance(double all) { setAdditionalTriggerDistance(MarginsD(all)); }
    void setAdditionalTriggerDistance(double left, double top, double right, double bottom)
    {
        setAdditionalTriggerDistance({left, top, right, bottom});
    }

    /// Over all sides of the item and its descendants.
    double getMaxAdditionalTriggerDistance() const;

    /// The scene area in which the pointer or a loose end counts as lying on the item.
    QRectF getTriggerBoundingRect() const;

    /// To the middle of that area.
    double calculateShortestDistanceToPoint(const QPointF& point) const override;
    double calculateShortestDistanceToPoint(double x, double y) const
    {
        return calculateShortestDistanceToPoint(QPointF(x, y));
    }

    /// Records the loose ends that lie on the connectors of this block.
    void checkConnectionSnapRequest(GraphicsSnapInfo& info);

    /// The same for one connection, whose dragged end covers the scene rectangle.
    void checkConnectionSnapRequest(const QRectF& rect, const GraphicsConnectionItem* connection,
                                    GraphicsSnapInfo& info);

    void handleHoverEnterEvent(QGraphicsSceneHoverEvent* event) { handleToolTip(event); }
    void handleHoverLeaveEvent(QGraphicsSceneHoverEvent* event);
    void handleToolTip(QGraphicsSceneHoverEvent* event);
    void handleMousePressEvent(QGraphicsSceneMouseEvent* event);

    /// Whether Qt may move the item.
    bool handleMouseMoveEvent(QGraphicsSceneMouseEvent* event);

    /// To be called after Qt's own handling.
    void handleMouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    void handleItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value);
    void handleSetItemGeometry(const QRectF& rect);
    QRectF handleGetGraphicsItemBoundingRect(const QRectF& content) const;
    QSizeF handleGetGraphicsItemSizeHint(Qt::SizeHint which, const QSizeF& preferred) const;

protected:
    /// Whether the item can work with a description of that kind.
    virtual bool isOwnKind(const GraphicsItemCfg& /*config*/) const { return true; }

    /// Logs when the description is null or of another kind.
    bool checkKind(const GraphicsItemCfg* config) const;

    /// Called after every change of the description, even while the item is silenced.
    virtual void descriptionEdited() {}

    /// Keeps changes from the view while the result lives.
    [[nodiscard]] ValueRAII<bool> blockConfigurationNotifications() { return {m_blockConfigNotifications, true}; }

    void graphicsElementStateChanged(const GraphicsElementStateFlags& state) override;
    virtual void applyGraphicsItemTransform();
    virtual ConnectionDirection calculateOutwardsConnectionDirection() const;

    /// False while the item waits for a state, of its own or of an ancestor, to become visible.
    bool considerItemForPaint() const;
    bool ancestorHasState(GraphicsElementState state) const;

    /// In the order in which they were added.
    const std::vector<GraphicsItem*>& getChildGraphicsItems() const { return m_children; }

private:
    void reportChange();
    void followScenePosition();
    void updateAttachedConnections();
    void selectByPress(bool addToSelection);
    QSizeF limitContentSize(const QSizeF& contentSize) const;
    void snapLooseEnd(const GraphicsItem* connector, const GraphicsConnectionItem* connection,
                      GraphicsSnapInfo& info) const;

    std::unique_ptr<GraphicsItemCfg> m_config;
    GraphicsItem* m_parent = nullptr;
    std::vector<GraphicsItem*> m_children;
    std::list<GraphicsItem*> m_eventHandlers;
    std::list<GraphicsConnectionItem*> m_connections;
    QPointF m_moveStart;
    QSizeF m_requestedSize;
    bool m_forwardSizeChanges = false;
    bool m_blockFlagNotifications = false;
    bool m_blockConfigNotifications = false;
    bool m_isSnapping = false;
    bool m_selectedByPress = false;
};

} // namespace bv
