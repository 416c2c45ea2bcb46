#pragma once

#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"

#include <QGraphicsView>

#include <map>
#include <memory>
#include <set>

namespace bv {

/// The widget of a graphics editor, with the items and connections of its diagram by UID.
///
/// It never changes a model. What the user asks for is signalled, and the owner answers by adding or removing items
/// and connections, in any order: a connection waits with loose ends for the items that it names.
class BV_WIDGETS_EXPORT GraphicsView : public QGraphicsView, public WidgetBase {
    Q_OBJECT

public:
    enum GraphicsViewFlag : uint64_t {
        NoViewFlags = 0,
        ViewManagesSceneRect = 0x1, ///< The scrollable area follows the items.
        IgnoreConnectionByUser = 0x2,
    };
    friend BV_FLAG_OPERATORS(GraphicsViewFlag)
    using GraphicsViewFlags = Flags<GraphicsViewFlag>;

    explicit GraphicsView(QWidget* parent = nullptr) : GraphicsView(nullptr, parent) {}

    /// Makes a scene of its own when given none.
    GraphicsView(std::unique_ptr<GraphicsScene> scene, QWidget* parent);
    ~GraphicsView() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    GraphicsScene* getGraphicsScene() const { return m_scene.get(); }

    /// Deletes the former scene with all that is in it.
    void setGraphicsScene(std::unique_ptr<GraphicsScene> scene);

    /// Names the editor in change events.
    const std::string& getGraphicsViewName() const { return m_name; }
    void setGraphicsViewName(const std::string& name) { m_name = name; }
    GraphicsViewFlags getGraphicsViewFlags() const { return m_flags; }
    void setGraphicsViewFlags(GraphicsViewFlags flags) { m_flags = flags; }
    void setGraphicsViewFlag(GraphicsViewFlag flag, bool active = true) { m_flags.set(flag, active); }

    /// A read-only view can still be zoomed, panned, selected in and copied from.
    bool isReadOnly() const { return m_isReadOnly; }
    void setReadOnly(bool readOnly) { m_isReadOnly = readOnly; }
    bool getMouseWheelEnabled() const { return m_wheelEnabled; }
    void setMouseWheelEnabled(bool enabled) { m_wheelEnabled = enabled; }

    /// Drops are taken only from a picker with the view's key.
    void setDropsEnabled(bool enabled) { m_dropsEnabled = enabled; }
    const std::string& getPickerKey() const { return m_pickerKey; }
    void setPickerKey(const std::string& key) { m_pickerKey = key; }

    /// Replaces the item of the same UID, taking over its selection and its connections.
    void addItem(std::unique_ptr<GraphicsItem> item);

    /// Its connections stay, with loose ends.
    void removeItem(UID uid);
    GraphicsItem* getItem(UID uid) const;
    void renameItem(const std::string& oldName, const std::string& newName);

    /// Replaces the connection of the same UID.
    void addConnection(const GraphicsConnectionCfg& config);
    void removeConnection(UID uid);
    void removeConnection(const GraphicsConnectionCfg& config) { removeConnection(config.getUid()); }

    /// Null, with a warning, for an unknown UID.
    GraphicsConnectionItem* getConnection(UID uid) const;

    /// Whether the two connectors are connected, in either direction.
    bool connectionAlreadyExists(const GraphicsConnectionCfg& config) const;

    std::list<GraphicsItem*> getSelectedGraphicsItems() const;
    UIDList getSelectedItemUIDs() const;

    /// With those whose loose end is selected.
    std::list<GraphicsConnectionItem*> getSelectedConnectionItems() const;
    UIDList getSelectedConnectionUIDs() const;

    /// Selects exactly these items and connections, without a signal.
    void setSelectedElements(const UIDList& uids);

    const QMarginsF& getSceneMargins() const { return m_sceneMargins; }
    void setSceneMargins(const QMarginsF& margins) { m_sceneMargins = margins; }
    QRectF getVisibleSceneRect() const { return mapToScene(viewport()->rect()).boundingRect(); }

    /// Fits the items into the view. An empty scene is shown unscaled.
    void resetView();

    /// Resets the view when the items would fill it in neither direction.
    void ensureViewInBounds();

    /// Sets the scrollable area and fits it into the view.
    void setGraphicsSceneRect(const QRectF& rect);
    void setGraphicsSceneRect(const QPointF& corner, const QSize& size) { setGraphicsSceneRect(QRectF(corner, size)); }
    void setGraphicsSceneRect(double x, double y, double width, double height)
    {
        setGraphicsSceneRect({x, y, width, height});
    }

    /// These are called by the scene, the items and the connections.
    void requestConnection(UID fromUid, const std::string& fromConnector, UID toUid, const std::string& toConnector);
    void requestConnectionToConnection(UID fromUid, const std::string& fromConnector, UID connectionUid,
                                       const Point2DD& point);
    void notifyItemConfigurationChanged(const GraphicsItem* item);
    void notifyConnectionConfigurationChanged(const GraphicsConnectionItem* connection);

Q_SIGNALS:
    void itemRequested(const QString& name, const QPointF& pos);
    void connectionRequested(bv::UID fromUid, const std::string& fromConnector, bv::UID toUid,
                             const std::string& toConnector);
    void connectionToConnectionRequested(bv::UID fromItemUid, const std::string& fromItemConnector,
                                         bv::UID toConnectionUid, const bv::Point2DD& newControlPoint);
    void itemClicked(bv::GraphicsItem* item);
    void itemDoubleClicked(bv::GraphicsItem* item);
    void removeItemsRequested(const bv::UIDList& items, const bv::UIDList& connections);
    void copyRequested(bv::CopyInformation& info);
    void pasteRequested(bv::CopyInformation& info);

    /// A move is reported once, when it ends.
    void elementsChanged(const bv::GraphicsChangeEvent& changeEvent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* /*event*/) override {}
    void dropEvent(QDropEvent* event) override;

private Q_SLOTS:
    void slotCopy();
    void slotPaste();

private:
    class SilentChange;

    GraphicsItem* findConnector(UID uid, const std::string& name, const char* end) const;
    void attachWaitingEnds(GraphicsItem& root, bool abandonMissing);
    bool acceptsDrop(const QDropEvent& event) const;
    void beginItemMove();
    void endItemMove();
    void collectMarkerMove(GraphicsItem& marker, GraphicsChangeEvent& event, GraphicsSnapInfo& snaps) const;
    GraphicsChangeEvent createChangeEvent() const;

    std::unique_ptr<GraphicsScene> m_scene;
    std::string m_name;
    std::string m_pickerKey;
    GraphicsViewFlags m_flags;
    QMarginsF m_sceneMargins{5.0, 5.0, 5.0, 5.0};
    bool m_isReadOnly = false;
    bool m_wheelEnabled = true;
    bool m_dropsEnabled = false;
    bool m_isMovingItems = false;
    bool m_isPanning = false;
    QPoint m_lastPanPosition;

    /// The scene owns them.
    std::map<UID, GraphicsItem*> m_items;
    std::map<UID, GraphicsConnectionItem*> m_connections;

    /// By the UID of an absent item, the connections that may have a loose end waiting for it.
    std::map<UID, std::set<UID>> m_waitingConnections;
};

} // namespace bv
