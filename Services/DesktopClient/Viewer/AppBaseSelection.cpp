/*
 * Carries a selection in the navigation tree to the viewer, the plots and the graphics editors,
 * and passes on hovering, renaming and icons. A change is handled at once or, through
 * queueSelectionFollowUp, gathered until the event loop turns. The viewer is served first, because
 * plots and editors take the entity IDs that it has derived from the tree items. Unpinned views
 * are asked to close last.
 */
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Base/SelectionData.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlotView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Application/UIQueueableRequest.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/Trees/TreeWidget.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QSignalBlocker>

void AppBase::queueSelectionFollowUp()
{
    // The viewer changes the tree item by item, as a click, a refresh or new nodes come in; the viewer and the
    // services hear of the end result once.
    if (m_selectionFollowUpQueued)
        return;
    m_selectionFollowUpQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the handling, so that a change made while it runs queues another
            // follow-up instead of being lost. Ten requests before the event loop turns still give
            // one run.
            m_selectionFollowUpQueued = false;
            runSelectionHandling(bv::SelectionOrigin::User);
        },
        Qt::QueuedConnection);
}

void AppBase::multicloseViewsCompleted()
{
    queueUserSelectionHandling(true, bv::BasicQueueObject::Back);
}

// result may be null; otherwise the outcome of this call is added to what it already holds.
// Without a viewer component the method ends early, before plots, editors and unpinned views are
// touched.
void AppBase::slotHandleSelectionHasChanged(bv::SelectionHandlingResult* result, bv::SelectionOrigin eventOrigin)
{
    const bv::SelectionInformation selection = m_selectionManager.getCurrentSelection();
    bv::SelectionData data;
    data.setSelectedTreeItems(selection.getSelectedNavigationItems());
    data.setKeyboardModifiers(QGuiApplication::keyboardModifiers());
    data.setSelectionOrigin(eventOrigin);
    data.setViewHandlingFlags(bv::ViewHandlingFlags(m_viewHandling.toUnderlying()));
    if (!m_viewerComponent)
        return;
    const bv::SelectionHandlingResult handled = m_viewerComponent->handleSelectionChanged(data);
    if (result)
        *result |= handled;

    std::list<bv::UID> selectedEntities;
    m_viewerComponent->getSelectedModelEntityIDs(selectedEntities);
    for (const auto& [name, plot] : m_plots)
        plot->getPlot()->setSelectedCurves(selectedEntities);
    const bv::UIDList elements(selectedEntities.begin(), selectedEntities.end());
    for (const auto& [name, editor] : m_graphicsViews)
        editor->getGraphicsView()->setSelectedElements(elements);
    closeUnpinnedViews(!selection.getSelectedNavigationItems().empty());
}

void AppBase::closeUnpinnedViews(bool /*selectionNotEmpty*/)
{
    // Views that close here must not start deferred work in the middle of it.
    const bv::FunctionRAII block = m_queueableObjectHandler.block(QueueableObjectHandler::BlockReason::ViewClosing);
    // The views in focus always stay, also when nothing is selected: a view that closes on an empty selection would
    // otherwise close as soon as the user clicks into it.
    bv::GlobalWidgetViewManager::instance().requestCloseUnpinnedViews(
        bv::WidgetViewBase::ViewFlags{bv::WidgetViewBase::ViewIsCloseable, bv::WidgetViewBase::ViewIsPinnable},
        m_selectionManager.getCurrentSelection(), true);
}

void AppBase::slotTreeItemSelectionChanged()
{
    runSelectionHandling(bv::SelectionOrigin::User);
}

void AppBase::slotTreeItemFocused(QTreeWidgetItem* item)
{
    auto* known = dynamic_cast<wsk::aTreeWidgetItem*>(item);
    if (!known) {
        BV_LOG_AS("AppBase::slotTreeItemFocused", bv::ERROR_LOG, "Item cast failed");
        return;
    }
    ViewerAPI::setHoverTreeItem(known->id());
}

void AppBase::slotTreeItemHoverEnded()
{
    // 0 takes the place of an item's ID and ends the hovering.
    ViewerAPI::setHoverTreeItem(0);
}

void AppBase::slotTreeItemTextChanged(QTreeWidgetItem* item, int /*column*/)
{
    auto* known = dynamic_cast<wsk::aTreeWidgetItem*>(item);
    if (!known) {
        BV_LOG_AS("AppBase::slotTreeItemTextChanged", bv::ERROR_LOG, "Item cast failed");
        return;
    }
    const bv::UID entity = ViewerAPI::getModelEntityIDFromTreeID(known->id());
    // The name is read from column 0, whichever column the signal reports.
    if (m_session)
        m_session->itemRenamed(entity, known->text(0).toStdString());
}

void AppBase::setNavigationTreeItemIcon(bv::UID item, const std::string& iconName, const std::string& defaultPath)
{
    // A name without a slash is looked for under defaultPath, and a path without a dot gets
    // ".png": "Cube" with "Default" becomes "Default/Cube.png", while "Tree/Cube.svg" stays as it
    // is.
    std::string path = iconName.find('/') == std::string::npos ? defaultPath + "/" + iconName : iconName;
    if (path.find('.') == std::string::npos)
        path += ".png";
    setNavigationTreeItemIcon(item, bv::IconManager::getIcon(QString::fromStdString(path)));
}

void AppBase::toggleNavigationTreeItemSelection(bv::UID item, bool considerChildren)
{
    if (!m_projectNavigation)
        throw std::runtime_error("The navigation tree does not exist yet");
    wsk::aTreeWidget& tree = m_projectNavigation->getTree();
    // The new state is worked out once, from the item itself. The descendants are given this state
    // and are not toggled one by one, so a branch with mixed states ends up uniform.
    const bool selected = !tree.isItemSelected(item);
    tree.setItemSelected(item, selected);
    if (!considerChildren)
        return;
    // The children follow their parent, as when the user clicks a container.
    std::list<QTreeWidgetItem*> pending;
    if (QTreeWidgetItem* parent = tree.itemFromId(item))
        for (int index = 0; index < parent->childCount(); ++index)
            pending.push_back(parent->child(index));
    // The tree widget sends no signals while the descendants change, so no handler runs for each
    // of them.
    const QSignalBlocker blocker(tree.getTreeWidget());
    // Goes through the descendants level by level, without recursion. If the item has the children
    // B and C, and D lies below B, the order is B, C, D.
    while (!pending.empty()) {
        QTreeWidgetItem* child = pending.front();
        pending.pop_front();
        child->setSelected(selected);
        for (int index = 0; index < child->childCount(); ++index)
            pending.push_back(child->child(index));
    }
}
