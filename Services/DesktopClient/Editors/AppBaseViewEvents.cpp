/*
 * Reacts when views are added, closed, focused, modified or renamed, and keeps the navigation
 * tree, the selection manager, the viewer and the model in step. Each view remembers its selected
 * items; they are put into the tree when a central view gets the focus and taken out when a view
 * closes. Those tree changes happen with signals blocked, and the selection handling follows as a
 * separate step. The pointers to the last focused views filter out repeated focus signals and are
 * reset when such a view loses the focus.
 */
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/BasicWidgetView.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/uiAPI.h"

#include <QSignalBlocker>

namespace {

using View = bv::WidgetViewBase;

/// Stands for the active model where the viewer takes a model.
constexpr bv::UID c_activeModel = ViewerAPI::activeModelID;

// Null counts as not central, so the callers need no check of their own.
bool isCentral(const bv::WidgetView* view)
{
    return view && view->getViewData().getViewFlags().has(View::ViewIsCentral);
}

/// The view's entities, selected or deselected in the tree without telling anyone.
void setVisualisedItemsSelected(NavigationTreeView* navigation, const bv::WidgetView* view, bool selected)
{
    if (!navigation || !view)
        return;
    wsk::aTreeWidget& tree = navigation->getTree();
    const QSignalBlocker blocker(tree.getTreeWidget());
    // The view may remember items that have left the tree in the meantime, so each one is looked
    // up before it is changed.
    for (bv::UID item : view->getVisualizingItems().getSelectedNavigationItems())
        if (tree.itemFromId(item))
            tree.setItemSelected(item, selected);
}

// Only the key changes, the view or plot behind it is left alone. renameEntity tries all four
// maps, so a missing old name is normal and passes silently. Renaming A to B turns {A} into {B},
// but leaves {A, B} as it is and logs an error.
template <typename Entry>
void moveEntry(std::map<std::string, Entry*>& entries, const std::string& oldName, const std::string& newName,
               const char* kind)
{
    const auto found = entries.find(oldName);
    if (found == entries.end())
        return;
    if (entries.contains(newName)) {
        BV_LOG_AS("AppBase::renameEntity", bv::ERROR_LOG,
                  std::string("A ") + kind +
                      " with the new name already exists. Renaming entity partially failed "
                      "{ \"From\": \"" +
                      oldName + "\", \"To\": \"" + newName + "\" }");
        return;
    }
    // Saved first, because erase invalidates the iterator.
    Entry* entry = found->second;
    entries.erase(found);
    entries[newName] = entry;
}

} // namespace

// The matching ViewClosed message comes from slotViewCloseRequested, which sends it without asking
// whether the view is central.
void AppBase::slotViewAdded(bv::WidgetView* _newView)
{
    if (!isCentral(_newView))
        return;
    ViewerAPI::notifySceneNodeAboutViewChange(c_activeModel, _newView->getViewData().getEntityName(),
                                              bv::ViewChangedState::ViewOpened, _newView->getViewData().getViewType());
}

void AppBase::slotViewCloseRequested(bv::WidgetView* _view)
{
    if (!_view || !_view->getViewData().getViewFlags().has(View::ViewIsCloseable))
        return;
    const std::string title = _view->getViewData().getTitle();
    if (_view->getViewContentModified()) {
        const auto answer = showMessagePrompt(
            "Data Changed",
            "You have unsaved changes in \"" + title + "\". If you continue unsaved changes will be lost. Continue?",
            "", bv::MessageDialogCfg::Warning,
            bv::MessageDialogCfg::BasicButtons{bv::MessageDialogCfg::Yes, bv::MessageDialogCfg::No});
        // Nothing has been changed up to here, so any answer other than Yes simply leaves the view
        // open.
        if (answer != bv::MessageDialogCfg::Yes)
            return;
    }
    // Copied now because the notification and closeView identify the view by name and type, not by
    // pointer.
    const std::string name = _view->getViewData().getEntityName();
    const View::ViewType type = _view->getViewData().getViewType();
    forgetView(_view);
    // Reset before closeView, so that a focus change set off by the closing is not compared with a
    // view that is going away.
    if (_view == m_lastFocusedView)
        m_lastFocusedView = nullptr;
    ViewerAPI::notifySceneNodeAboutViewChange(c_activeModel, name, bv::ViewChangedState::ViewClosed, type);

    auto& views = bv::GlobalWidgetViewManager::instance();
    bv::WidgetView* focused = views.getCurrentlyFocusedView();
    // Has to come before closeView, since it reads the items from the view, which may be gone
    // afterwards.
    setVisualisedItemsSelected(m_projectNavigation, _view, false);
    views.closeView(name, type);
    // If the focus stayed where it was, no focus change restores that view's items, and the step
    // above may have deselected shared ones. With items 3 and 4 in the closed view and 4 and 5 in
    // the focused one, only 5 is left, so 4 has to be selected again.
    if (focused && focused != _view && views.getCurrentlyFocusedView() == focused)
        setVisualisedItemsSelected(m_projectNavigation, focused, true);
    // After closing several views at once, the selection is handled once, when all are gone.
    if (!views.isMultiClosingViews())
        runSelectionHandling(bv::SelectionOrigin::User);
}

// Leaves the old view first and then enters the new one; either may be null. Views that are not
// central skip the picker, the tree and the selection handling, but are still recorded as last
// focused and can be reported to the viewer.
void AppBase::slotViewFocusChanged(bv::WidgetView* previousView, bv::WidgetView* focusedView)
{
    if (previousView == focusedView) {
        BV_LOG_AS("AppBase::slotViewFocusChanged", bv::DETAILED_LOG,
                  "Focused view is the same as previous view... Ignoring focus change.");
        return;
    }
    if (previousView) {
        m_selectionManager.slotViewDeselected();
        if (m_lastFocusedView == previousView)
            m_lastFocusedView = nullptr;
        if (m_lastFocusedCentralView == previousView)
            m_lastFocusedCentralView = nullptr;
    }
    // The focus can come back to the recorded view without a previous view being named, and then
    // there is nothing to update.
    if (!focusedView || focusedView == m_lastFocusedView)
        return;
    m_lastFocusedView = focusedView;
    // A copy, so that the end of the function can check by name and type whether the view is still
    // registered, even if the handling in between has closed it.
    const View viewData = focusedView->getViewData();
    m_selectionManager.slotViewSelected();
    if (isCentral(focusedView)) {
        // Any other central view clears the picker, so that the key of an earlier editor does not
        // stay active.
        if (auto* graphics = dynamic_cast<bv::GraphicsViewView*>(focusedView))
            m_graphicsPickerManager.setCurrentKey(graphics->getGraphicsView()->getPickerKey());
        else
            m_graphicsPickerManager.clearPicker();
        // A selection that the viewer has just made, and that waits to be handled, is newer than the one that the
        // view remembers: a service that selects what the user is to pick in the view, and then focuses the view.
        if (m_projectNavigation && !m_selectionFollowUpQueued) {
            wsk::aTreeWidget& tree = m_projectNavigation->getTree();
            // With either flag set, the tree keeps its selection and the view's items are added to
            // it.
            if (!m_viewHandling.hasAny(ViewHandlingFlags{SkipEntitySelection, SkipViewHandling})) {
                const QSignalBlocker blocker(tree.getTreeWidget());
                tree.getTreeWidget()->clearSelection();
            }
            // The earlier value is put back afterwards, not a plain false, so a suppression set by
            // a caller stays in force.
            const bool suppressed = tree.isSelectionHandlingSuppressed();
            tree.setSelectionHandlingSuppressed(true);
            setVisualisedItemsSelected(m_projectNavigation, focusedView, true);
            tree.setSelectionHandlingSuppressed(suppressed);
        }
        // Set before the selection handling, so that code running there already sees the new
        // central view.
        m_lastFocusedCentralView = focusedView;
        runSelectionHandling(bv::SelectionOrigin::View);
        // Comes after the selection handling, so the argument tells whether anything is selected
        // once that is done.
        if (!m_viewHandling.has(SkipViewHandling))
            closeUnpinnedViews(!m_selectionManager.getCurrentSelection().getSelectedNavigationItems().empty());
    }
    // The background that stands in while no project is open belongs to no model. It takes the focus while the views of
    // a closing project go, and the viewer must not take it for its central view and drop its buttons.
    if (m_viewerComponent && focusedView != m_defaultView &&
        bv::GlobalWidgetViewManager::instance().findView(viewData.getEntityName(), viewData.getViewType()))
        m_viewerComponent->viewerTabChanged(viewData);
}

void AppBase::slotViewDataModifiedChanged(bv::WidgetView* _view)
{
    if (!isCentral(_view))
        return;
    if (!m_viewerComponent) {
        BV_LOG_AS("AppBase::slotViewDataModifiedChanged", bv::WARNING_LOG, "No viewer set");
        return;
    }
    m_viewerComponent->viewDataModifiedChanged(_view->getViewData().getEntityName(), _view->getViewData().getViewType(),
                                               _view->getViewContentModified());
}

void AppBase::slotViewTabClicked(bv::WidgetView* _view)
{
    if (_view)
        _view->setAsCurrentViewTab();
}

// The manager and the four maps are keyed by entity name, so all of them have to follow a rename.
// Each map is moved on its own: a name clash in one is logged, and the others are still updated.
void AppBase::renameEntity(const std::string& oldName, const std::string& newName)
{
    if (oldName == newName)
        return;
    bv::GlobalWidgetViewManager::instance().renameView(oldName, newName);
    moveEntry(m_graphicsViews, oldName, newName, "graphics view");
    // Goes through all editors, not just the renamed one, because the entity may appear as an item
    // in any of them. The plots below are treated alike for their datasets.
    for (const auto& [name, editor] : m_graphicsViews)
        editor->getGraphicsView()->renameItem(oldName, newName);
    moveEntry(m_textEditors, oldName, newName, "text edit");
    moveEntry(m_tables, oldName, newName, "table");
    moveEntry(m_plots, oldName, newName, "plot");
    for (const auto& [name, plot] : m_plots)
        plot->getPlot()->renameDataset(oldName, newName);
    ViewerAPI::renameEntityPath(oldName, newName);
}

// Acts only while the start page is the current tab, and then switches to index 1, the tab after
// it; any other tab stays as it is.
void AppBase::reactivateCurrentToolBarTab()
{
    // The first tab is the start page.
    if (m_mainWindow && m_ttb && wsk::uiAPI::window::getCurrentTabToolBarTab(m_mainWindow) == m_ttb->getStartPageUid())
        wsk::uiAPI::window::setCurrentTabToolBarTab(m_mainWindow, 1);
}
