#pragma once

#include "BVGui/Drawing/Grid.h"
#include "BVWidgets/Graphics/GraphicsItem.h"

#include <QGraphicsScene>
#include <QSet>

#include <memory>

namespace bv {

class GraphicsConnectionPreviewItem;
class GraphicsView;

/// The scene of a graphics editor: its grid, hovering, selection, and the making of connections by double clicks.
class BV_WIDGETS_EXPORT GraphicsScene : public QGraphicsScene {
    Q_OBJECT

public:
    explicit GraphicsScene(GraphicsView* view);
    GraphicsScene(const QRectF& sceneRect, GraphicsView* view);
    ~GraphicsScene() override;

    GraphicsView* getGraphicsView() const { return m_view; }

    /// None of the grid's setters repaints.
    const Grid& getGrid() const { return m_grid; }
    void setGrid(const Grid& grid) { m_grid = grid; }
    Grid::GridFlags getGridFlags() const { return m_grid.getGridFlags(); }
    void setGridFlags(Grid::GridFlags flags) { m_grid.setGridFlags(flags); }
    void setGridFlag(Grid::GridFlag flag, bool active = true) { m_grid.setGridFlag(flag, active); }
    const Point2D& getGridStep() const { return m_grid.getGridStep(); }
    void setGridStep(const Point2D& step) { m_grid.setGridStep(step); }
    void setGridStep(int step) { m_grid.setGridStep(step); }
    const Point2D& getWideGridLineCounter() const { return m_grid.getWideGridLineCounter(); }
    void setWideGridLineCounter(const Point2D& counter) { m_grid.setWideGridLineCounter(counter); }
    void setWideGridLineCounter(int counter) { m_grid.setWideGridLineCounter(counter); }
    Grid::GridSnapMode getGridSnapMode() const { return m_grid.getGridSnapMode(); }
    void setGridSnapMode(Grid::GridSnapMode mode) { m_grid.setGridSnapMode(mode); }
    const PenFCfg& getGridLineStyle() const { return m_grid.getGridLineStyle(); }
    void setGridLineStyle(const PenFCfg& style) { m_grid.setGridLineStyle(style); }

    Point2DD snapToGrid(const Point2DD& point) const { return m_grid.snapToGrid(point); }
    QPointF snapToGrid(const QPointF& point) const
    {
        return QtFactory::toQPoint(snapToGrid(QtFactory::toPoint2D(point)));
    }

    /// The position at which the item's corner or centre, as its flags ask, lies on the grid.
    QPointF snapToGrid(const GraphicsItem* item) const { return snapItemAt(*item, item->getQGraphicsItem()->pos()); }

    /// How far around the pointer items are searched. The checks only ever raise it.
    double getMaxTriggerDistance() const { return m_maxTriggerDistance; }
    void checkMaxTriggerDistance(double distance) { m_maxTriggerDistance = std::max(m_maxTriggerDistance, distance); }
    void checkMaxTriggerDistance(const MarginsD& distance);

    /// While set, changes of the selection are not reported.
    bool getIgnoreEvents() const { return m_ignoreEvents; }
    void setIgnoreEvents(bool ignore) { m_ignoreEvents = ignore; }
    bool getMultiselectionEnabled() const { return m_multiselectionEnabled; }
    void setMultiselectionEnabled(bool enabled) { m_multiselectionEnabled = enabled; }

    void deselectAll();

    /// Selects what was pressed, alone unless it may be added, and reports that once.
    void selectByUser(QGraphicsItem* item, bool addToSelection);

    /// Enforces the selection mode, and reports if the selection differs from the one last seen.
    void handleSelectionChanged();

    /// Takes the selection as seen, after a change that is not to be reported.
    void rememberSelection() { m_lastSelection = getSelection(); }

    /// These act on the selected items whose flags allow it. Angles are in degrees.
    void moveAllSelectedItems(const Point2DD& offset);
    void rotateAllSelectedItems(double angle);
    void flipAllSelectedItems(Qt::Orientation orientation);

    GraphicsConnectionCfg::ConnectionShape getConnectionPreviewShape() const { return m_previewShape; }
    void setConnectionPreviewShape(GraphicsConnectionCfg::ConnectionShape shape) { m_previewShape = shape; }

    /// Starts a connection at the connector, or ends the one under way there. False when the user may not connect.
    bool startConnection(GraphicsItem* connector);

    /// Ends the connection under way on another one. False when there is none under way.
    bool startConnectionToConnection(GraphicsConnectionItem* connection, const Point2DD& point);
    void stopConnection();

    /// Make the scene forget the element and its descendants.
    void elementAboutToBeRemoved(GraphicsElement* element);
    void itemAboutToBeRemoved(GraphicsItem* item);
    void connectionAboutToBeRemoved(GraphicsConnectionItem* connection);

Q_SIGNALS:
    /// Once for each action of the user that changes the selection.
    void selectionChangeFinished();
    void graphicsItemClicked(bv::GraphicsItem* item);
    void graphicsItemDoubleClicked(bv::GraphicsItem* item);

public Q_SLOTS:
    void slotSelectionChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

    void drawGrid(QPainter* painter, const QRectF& rect);
    void calculateGridLines(const QRectF& rect, QList<QLineF>& normal, QList<QLineF>& wide,
                            QList<QLineF>& center) const;

    /// The width in scene units of a line that is to be that many pixels wide.
    static double calculateScaledGridLineWidth(const QPainter* painter, double width);

    /// The step at which the grid is drawn when the rectangle is in view.
    QPointF calculateScaledGridStepSize(const QRectF& rect) const;

    /// The nearest connector in reach or, without one, the nearest connection.
    GraphicsElement* findClosestConnectableElement(const QPointF& point) const;
    QList<QGraphicsItem*> findItemsInTriggerDistance(const QPointF& point) const;

private:
    using Selection = QSet<const GraphicsElement*>;

    Selection getSelection() const;
    void keepOnlyNewlySelected();
    QList<GraphicsItem*> getSelectedItemsWith(GraphicsItemCfg::GraphicsItemFlag flag) const;
    QPointF snapItemAt(const GraphicsItem& item, const QPointF& position) const;
    GraphicsItem* findItemWithFlagAt(const QPointF& point, GraphicsItemCfg::GraphicsItemFlag flag) const;
    GraphicsElement* findHoverCandidate(const QPointF& point) const;
    bool mayConnect();
    GraphicsItem* findConnectionOrigin() const;

    GraphicsView* m_view;
    Grid m_grid;
    double m_maxTriggerDistance = 0.0;
    bool m_ignoreEvents = false;
    bool m_multiselectionEnabled = true;
    bool m_leftPressInProgress = false;
    Selection m_lastSelection;
    GraphicsElement* m_hovered = nullptr;
    GraphicsItem* m_pressedClickable = nullptr;
    // A wire being drawn starts at a connector of a block, which the view may replace by a new description of the same
    // block meanwhile (when another block is selected, for instance): it is therefore found again by name.
    UID m_connectionOriginBlock = 0;
    std::string m_connectionOrigin;
    std::unique_ptr<GraphicsConnectionPreviewItem> m_preview;
    GraphicsConnectionCfg::ConnectionShape m_previewShape = GraphicsConnectionCfg::ConnectionShape::DirectLine;
};

} // namespace bv
