/*
 * Turns what the user does in a graphics editor into event documents and sends them to a service.
 * The slots for drops, connections and clicks share one path: senderEditor finds the view, an
 * event is filled, GraphicsActionHandler makes the document, and sendEventRequest passes it to the
 * owner of the view. Element changes go to the model service without a look at the sender. The
 * selection slot sends no document of its own; it stores the selection in the view, mirrors it in
 * the navigation tree and then runs the selection handling.
 */
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/Events/GraphicsConnectionDropEvent.h"
#include "BVGui/Events/GraphicsItemDropEvent.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Graphics/GraphicsItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "WidgetShell/Trees/TreeWidget.h"

#include <QSignalBlocker>
#include <limits>

namespace {

/// The editor view of the graphics view that sent the signal; null, after a log, when there is none.
bv::GraphicsViewView* senderEditor(QObject* sender, const char* origin)
{
    // The cast also gives null for a null sender, which Qt reports when a slot is called directly
    // and not by a signal, so both cases end in this log line.
    auto* graphics = dynamic_cast<bv::GraphicsView*>(sender);
    if (!graphics) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "GraphicsView cast failed");
        return nullptr;
    }
    // The manager returns views of any kind, so the result is cast as well; a widget in another
    // kind of view is reported as not found.
    auto* view =
        dynamic_cast<bv::GraphicsViewView*>(bv::GlobalWidgetViewManager::instance().findViewFromWidget(graphics));
    if (!view)
        BV_LOG_AS(origin, bv::ERROR_LOG, "View not found");
    return view;
}

/// What the user draws: a connection line of the colour style.
bv::GraphicsConnectionCfg drawnConnection(bv::UID from, const std::string& fromConnector, bv::UID to,
                                          const std::string& toConnector)
{
    bv::GraphicsConnectionCfg connection(from, fromConnector, to, toConnector);
    // The painter is given an entry of the colour style, not a fixed colour value.
    connection.setLineStyle(bv::PenFCfg(
        2.0, std::make_unique<bv::StyleRefPainter2D>(bv::ColorStyleValueEntry::GraphicsItemConnectionColor)));
    return connection;
}

} // namespace

// Adds nothing to the scene. The editor name, item name and scene position go out as a request,
// and the owner of the view decides what becomes of it.
void AppBase::slotGraphicsItemRequested(const QString& name, const QPointF& pos)
{
    constexpr const char* origin = "AppBase::slotGraphicsItemRequested";
    // sender() is valid only while the slot runs, so the lambda depends on being called right
    // away. A return inside it leaves just the lambda, but as nothing follows, that also ends the
    // slot.
    bv::catchAll(origin, [&] {
        bv::GraphicsViewView* view = senderEditor(sender(), origin);
        if (!view)
            return;
        bv::GraphicsItemDropEvent event;
        event.setEditorName(view->getGraphicsView()->getGraphicsViewName());
        event.setItemName(name.toStdString());
        event.setScenePos(bv::QtFactory::toPoint2D(pos));
        sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                         bv::GraphicsActionHandler::createItemRequestedDocument(event), origin);
    });
}

// Each end is given as an item UID with the name of a connector on that item. The editor is looked
// up only for its name and its owner.
void AppBase::slotGraphicsConnectionRequested(bv::UID fromUid, const std::string& fromConnector, bv::UID toUid,
                                              const std::string& toConnector)
{
    constexpr const char* origin = "AppBase::slotGraphicsConnectionRequested";
    bv::catchAll(origin, [&] {
        bv::GraphicsViewView* view = senderEditor(sender(), origin);
        if (!view)
            return;
        bv::GraphicsConnectionDropEvent event;
        event.setEditorName(view->getGraphicsView()->getGraphicsViewName());
        event.setConnectionCfg(drawnConnection(fromUid, fromConnector, toUid, toConnector));
        sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                         bv::GraphicsActionHandler::createConnectionRequestedDocument(event), origin);
    });
}

// Handles a line that ends on another connection. It sends the same kind of document as a
// connection between two items; the empty destination connector and the added position are what
// differ.
void AppBase::slotGraphicsConnectionToConnectionRequested(bv::UID fromItemUid, const std::string& fromItemConnector,
                                                          bv::UID toConnectionUid, const bv::Point2DD& newControlPoint)
{
    constexpr const char* origin = "AppBase::slotGraphicsConnectionToConnectionRequested";
    bv::catchAll(origin, [&] {
        bv::GraphicsViewView* view = senderEditor(sender(), origin);
        if (!view)
            return;
        // The target connection offers no connector name, so that stays empty and the position set
        // next tells where the line ends.
        bv::GraphicsConnectionCfg connection = drawnConnection(fromItemUid, fromItemConnector, toConnectionUid, {});
        connection.setDestinationPos(newControlPoint);
        bv::GraphicsConnectionDropEvent event;
        event.setEditorName(view->getGraphicsView()->getGraphicsViewName());
        event.setConnectionCfg(std::move(connection));
        sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                         bv::GraphicsActionHandler::createConnectionRequestedDocument(event), origin);
    });
}

namespace {

// Serves both click events, which need only these three setters in common. The name is that of the
// clicked element, but the UID is that of its root item: a click on part P inside item R yields
// P's name with R's UID.
template <typename Event>
void fillMouseEvent(Event& event, const bv::GraphicsViewView& view, const bv::GraphicsItem& item)
{
    event.setEditorName(view.getGraphicsView()->getGraphicsViewName());
    event.setElementName(item.getGraphicsItemName());
    event.setItemUid(item.getRootItem()->getGraphicsItemUid());
}

} // namespace

void AppBase::slotGraphicsItemClicked(bv::GraphicsItem* item)
{
    constexpr const char* origin = "AppBase::slotGraphicsItemClicked";
    bv::catchAll(origin, [&] {
        bv::GraphicsViewView* view = senderEditor(sender(), origin);
        // fillMouseEvent dereferences both, so both are checked. A missing view has already been
        // logged by senderEditor, while a null item ends the slot silently.
        if (!view || !item)
            return;
        bv::GraphicsClickEvent event;
        fillMouseEvent(event, *view, *item);
        sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                         bv::GraphicsActionHandler::createItemClickedDocument(event), origin);
    });
}

// Differs from slotGraphicsItemClicked only in the event class and the document; the fields and
// the receiver are found in the same way.
void AppBase::slotGraphicsItemDoubleClicked(bv::GraphicsItem* item)
{
    constexpr const char* origin = "AppBase::slotGraphicsItemDoubleClicked";
    bv::catchAll(origin, [&] {
        bv::GraphicsViewView* view = senderEditor(sender(), origin);
        if (!view || !item)
            return;
        bv::GraphicsDoubleClickEvent event;
        fillMouseEvent(event, *view, *item);
        sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                         bv::GraphicsActionHandler::createItemDoubleClickedDocument(event), origin);
    });
}

// The receiver is fixed, so no view has to be found, and the slot works without a sender too.
void AppBase::slotGraphicsElementsChanged(const bv::GraphicsChangeEvent& changeEvent)
{
    constexpr const char* origin = "AppBase::slotGraphicsElementsChanged";
    bv::catchAll(origin, [&] {
        sendEventRequest(bv::BasicServiceInformation("Model", "Model"),
                         bv::GraphicsActionHandler::createChangeEventDocument(changeEvent), origin);
    });
}

void AppBase::slotGraphicsSelectionChanged()
{
    constexpr const char* origin = "AppBase::slotGraphicsSelectionChanged";
    // An exception must not travel back into Qt's signal delivery. One thrown midway skips the
    // remaining steps, so the view may then hold the new selection while the tree still shows the
    // old one.
    try {
        auto* scene = dynamic_cast<bv::GraphicsScene*>(sender());
        if (!scene) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "GraphicsScene cast failed");
            return;
        }
        // The signal comes from a scene, so senderEditor cannot help. The editor is found by
        // comparing the inner graphics views, and only editors in m_graphicsViews are considered.
        bv::GraphicsViewView* view = nullptr;
        for (const auto& [name, editor] : m_graphicsViews)
            if (editor->getGraphicsView() == scene->getGraphicsView()) {
                view = editor;
                break;
            }
        if (!view) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to determine graphics view for graphics selection event");
            return;
        }

        std::list<bv::UID> treeItems;
        for (QGraphicsItem* selected : scene->selectedItems()) {
            // The largest UID means "no entity". It remains for selected objects that are neither
            // items nor connections, and an item may carry it itself; both are skipped, as there
            // is nothing to look up in the tree.
            bv::UID entity = std::numeric_limits<bv::UID>::max();
            if (auto* item = dynamic_cast<bv::GraphicsItem*>(selected))
                entity = item->getGraphicsItemUid();
            else if (auto* connection = dynamic_cast<bv::GraphicsConnectionItem*>(selected))
                entity = connection->getConfiguration().getUid();
            if (entity == std::numeric_limits<bv::UID>::max())
                continue;
            // The scene knows model entity IDs, while the view's list and the tree work with tree
            // IDs, so the translation is done once here.
            treeItems.push_back(ViewerAPI::getTreeIDFromModelEntityID(entity));
        }
        // Also stored when empty. slotViewFocusChanged reads this list back to restore the
        // selection when the editor gets the focus again.
        view->setVisualizingItems(treeItems);
        m_selectionManager.setSelectedNavigationItemsSilent(getSelectedNavigationTreeItems());
        if (m_projectNavigation) {
            wsk::aTreeWidget& tree = m_projectNavigation->getTree();
            // Clearing and selecting item by item would otherwise emit a signal for each step. The
            // blocker ends with this block, so signals are back to their earlier state when the
            // handling below runs.
            const QSignalBlocker blocker(tree.getTreeWidget());
            tree.getTreeWidget()->clearSelection();
            for (bv::UID item : treeItems)
                tree.setItemSelected(item, true);
        }
        // Runs for an empty selection and without a navigation tree too, so deselecting everything
        // is handled as well.
        runSelectionHandling(bv::SelectionOrigin::User);
    } catch (const std::exception& error) {
        BV_LOG_AS(origin, bv::ERROR_LOG, std::string("Exception during selection handling: ") + error.what());
    } catch (...) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "[FATAL] Unknown error during selection handling");
    }
}
