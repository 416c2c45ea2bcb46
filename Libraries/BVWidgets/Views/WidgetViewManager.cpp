/*
 * Keeps the list of open views with their owners, places them in the dock manager and reports what
 * happens to them. initialize has to run before addView, which docks a view, connects its signals
 * and settles tabs and focus. Closing goes the other way: forgetView removes every trace of the
 * view here, then the view is detached and deleted from the event loop. Several closings are
 * bracketed by beginMultiClose, so titles are updated once and listeners can wait for the end.
 * Whether a view closes on request is decided by its flags, or else by whoever answers
 * viewCloseRequested.
 */
#include "BVWidgets/Views/WidgetViewManager.h"

#include "BVCore/Guards/FlagSetRAII.h"
#include "BVCore/Logging/Log.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Docking/WidgetViewDockComponentsFactory.h"
#include "BVWidgets/Docking/WidgetViewDockManager.h"
#include "BVWidgets/Docking/WidgetViewTab.h"
#include "BVWidgets/Style/IconManager.h"

#include <QApplication>
#include <QMenu>

#include <IconProvider.h>
#include <algorithm>

namespace bv {
namespace {

// Null for no view, for a detached one, and for a dock that is in no area.
ads::CDockAreaWidget* areaOf(const WidgetView* view)
{
    const WidgetViewDock* dock = view ? view->getViewDockWidget() : nullptr;
    return dock ? dock->dockAreaWidget() : nullptr;
}

} // namespace

WidgetViewManager::WidgetViewManager() = default;
WidgetViewManager::~WidgetViewManager() = default;

void WidgetViewManager::initialize(WidgetViewDockManager* dockManager)
{
    // A second call keeps the first dock manager, since the views are docked there.
    if (m_dockManager) {
        BV_LOG_WARNING("WidgetViewManager already initialized");
        return;
    }
    if (!dockManager) {
        using Docks = ads::CDockManager;
        // These flags are static and have to be set before the dock manager is constructed. A
        // caller that passes its own manager chooses its own flags.
        Docks::setConfigFlags({Docks::XmlCompressionEnabled, Docks::AllTabsHaveCloseButton,
                               Docks::FloatingContainerHasWidgetTitle, Docks::FocusHighlighting,
                               Docks::MiddleMouseButtonClosesTab});
        dockManager = new WidgetViewDockManager;
    }
    m_dockManager = dockManager;
    // Tabs are built by this factory, so views created earlier would have got the library's
    // standard tabs.
    ads::CDockComponentsFactory::setFactory(new WidgetViewDockComponentsFactory(dockManager));

    // The tabs bring a close button of their own.
    QPixmap noIcon(8, 8);
    // A transparent icon hides the one the library would draw.
    noIcon.fill(Qt::transparent);
    ads::CDockManager::iconProvider().registerCustomIcon(ads::TabCloseIcon, noIcon);

    // The action and its menu belong to the dock manager and end with it.
    m_dockToggleAction = new QAction("Windows", dockManager);
    m_dockToggleAction->setMenu(new QMenu(dockManager));
    connect(dockManager, &ads::CDockManager::focusedDockWidgetChanged, this, &WidgetViewManager::slotViewFocused);
}

ads::CDockManager* WidgetViewManager::getDockManager() const
{
    return m_dockManager;
}

// Needs an initialized manager and a view that is not detached. On false nothing has been changed,
// and the view stays with the caller.
bool WidgetViewManager::addView(const BasicServiceInformation& owner, WidgetView* view, WidgetView::InsertFlags flags,
                                WidgetView* relatedView)
{
    const WidgetViewBase& data = view->getViewData();
    // Name and type together identify a view, so "Results" may exist once as a table and once as a
    // text, but not twice as a table.
    if (getViewExists(data.getEntityName(), data.getViewType())) {
        BV_LOG_AS("bv::WidgetViewManager::addViewImpl", WARNING_LOG,
                  "WidgetView already exists { \"EntityName\": \"" + data.getEntityName() + "\", \"ViewType\": \"" +
                      WidgetViewBase::toString(data.getViewType()) + "\" }");
        return false;
    }

    // Docking changes the current tabs and the focus, so both are noted before it. The pointers
    // are guarded because a listener of viewAdded may delete a view before they are used.
    std::vector<QPointer<WidgetView>> currentTabs;
    for (const ViewEntry& entry : m_views) {
        if (entry.view->isCurrentViewTab())
            currentTabs.emplace_back(entry.view);
    }
    const QPointer focusedView = getCurrentlyFocusedView();
    const QPointer focusedWidget = QApplication::focusWidget();

    // A related view decides the area even if it has none itself. The search for the best area is
    // only for calls without one.
    ads::CDockAreaWidget* area = areaOf(relatedView);
    if (!relatedView && m_config.has(UseBestAreaFinderOnViewInsert))
        area = getBestDockArea(view);
    view->getViewDockWidget()->setWindowIcon(IconManager::getApplicationIcon());
    {
        const FlagSetRAII inserting(m_state, InsertViewState);
        m_dockManager->addView(view, area, flags);
    }
    view->setManager(this);
    m_dockToggleAction->menu()->addAction(view->getViewToggleAction());
    // The view is listed and connected before viewAdded goes out, so a listener can already find
    // it or close it.
    m_views.push_back({owner, view});
    connectView(view);
    updateCentralViewTitles();
    Q_EMIT viewAdded(view);

    // The views that were in front come back to the front, and the new one gets neither the tab
    // nor the focus.
    if (flags.has(WidgetView::KeepCurrentTabs)) {
        restoreCurrentTabs(currentTabs, focusedView, focusedWidget);
        return true;
    }
    {
        const FlagSetRAII inserting(m_state, InsertViewState);
        view->setAsCurrentViewTab();
    }
    if (!flags.has(WidgetView::QueueFocusUpdate))
        focusNewView(view);
    else if (!std::exchange(m_viewAwaitingFocus, view))
        QMetaObject::invokeMethod(this, &WidgetViewManager::slotUpdateViewFocus, Qt::QueuedConnection);
    return true;
}

// The lambdas hold the bare view pointer, so forgetView has to cut these connections, the one from
// the tab included.
void WidgetViewManager::connectView(WidgetView* view)
{
    connect(view, &WidgetView::closeRequested, this, [this, view] { slotViewCloseRequested(view); });
    connect(view, &WidgetView::pinnedChanged, this, [this, view] { raiseAndFocus(view); });
    connect(view, &WidgetView::viewDataModifiedChanged, this, [this, view] {
        // Changes during a multiple closing are not passed on, as the views concerned may be about
        // to go.
        if (!isMultiClosingViews())
            Q_EMIT viewDataModifiedChanged(view);
    });
    connect(view->getViewDockWidget()->tabWidget(), &ads::CDockWidgetTab::clicked, this,
            [this, view] { slotViewTabClicked(view); });
}

// Looks for company of the same kind: a tool goes to the tools, else to the side views, else to
// the central ones, and a side view starts at the second step. In each step the view focused last
// comes before the first one in the list. The result may be null.
ads::CDockAreaWidget* WidgetViewManager::getBestDockArea(const WidgetView* view) const
{
    const auto areaOfFirst = [this](WidgetViewBase::ViewFlag kind) {
        return areaOf(findViewIf([kind](WidgetView& other) { return other.getViewData().getViewFlags().has(kind); }));
    };
    const WidgetViewBase::ViewFlags flags = view->getViewData().getViewFlags();

    if (flags.has(WidgetViewBase::ViewIsTool)) {
        if (m_lastFocusedTool)
            return areaOf(m_lastFocusedTool);
        if (ads::CDockAreaWidget* area = areaOfFirst(WidgetViewBase::ViewIsTool))
            return area;
    }
    // Tools get here as well when no area with a tool was found.
    if (flags.hasAny(WidgetViewBase::ViewIsTool | WidgetViewBase::ViewIsSide)) {
        if (m_lastFocusedSide)
            return areaOf(m_lastFocusedSide);
        if (ads::CDockAreaWidget* area = areaOfFirst(WidgetViewBase::ViewIsSide))
            return area;
    }
    return m_lastFocusedCentral ? areaOf(m_lastFocusedCentral) : areaOfFirst(WidgetViewBase::ViewIsCentral);
}

// Null and permanent views are ignored. The pointer stays valid until the event loop runs, but the
// name is free for a new view at once.
void WidgetViewManager::closeView(WidgetView* view)
{
    if (!view || view->getViewIsPermanent())
        return;

    const FlagSetRAII closing(m_state, CloseViewState);
    // Tells the view's destructor not to come back to the manager.
    view->m_isDeletedByManager = true;
    // Has to happen while the view still offers its dock, that is before detachFromManager.
    forgetView(view);

    // Until they are deleted, none of the view's parts may take input or report anything.
    if (WidgetViewDock* dock = view->getViewDockWidget()) {
        dock->toggleViewAction()->setVisible(false);
        m_dockToggleAction->menu()->removeAction(dock->toggleViewAction());
        dock->blockSignals(true);
        if (WidgetViewTab* tab = dock->getWidgetViewTab()) {
            tab->blockSignals(true);
            tab->setEnabled(false);
            tab->disableButtons();
        }
    }
    view->blockSignals(true);
    view->detachFromManager();
    // The call may come from a signal of the view or of its tab, so the objects have to survive
    // until that has returned.
    view->deleteLater();

    // In a multiple closing the guard does this once at the end.
    if (!isMultiClosingViews())
        updateCentralViewTitles();
}

void WidgetViewManager::closeView(const std::string& name, ViewType type)
{
    closeView(findView(name, type));
}

void WidgetViewManager::closeViews(const BasicServiceInformation& owner)
{
    // An owner without views causes no start and no end signal.
    if (const ViewNameTypeList views = getViewNamesFromOwner(owner); !views.empty())
        closeEach(views);
}

void WidgetViewManager::closeViews()
{
    // closeView erases from m_views, so the loop that closes runs over a copy of names and types.
    ViewNameTypeList views;
    for (const ViewEntry& entry : m_views)
        views.emplace_back(entry.view->getViewData().getEntityName(), entry.view->getViewData().getViewType());
    closeEach(views);
}

void WidgetViewManager::closeEach(const ViewNameTypeList& views)
{
    // Lives until the end of the function and so encloses all the closings.
    const FunctionRAII multiClose = beginMultiClose();
    for (const auto& [name, type] : views)
        closeView(name, type);
}

// The caller must keep the returned guard for as long as it closes views, because the end of the
// guard ends the multiple closing.
FunctionRAII WidgetViewManager::beginMultiClose()
{
    m_state.set(MulticloseViewState);
    Q_EMIT multiCloseViewsStarted();
    return FunctionRAII([this] {
        updateCentralViewTitles();
        m_state.remove(MulticloseViewState);
        // Comes after the flag is removed, so listeners already see the normal state.
        Q_EMIT multiCloseViewsCompleted();
    });
}

// Selects first and closes afterwards, so that the closing of one view cannot influence whether
// another is due.
void WidgetViewManager::requestCloseUnpinnedViews(WidgetViewBase::ViewFlags flags,
                                                  const SelectionInformation& selection, bool ignoreCurrent)
{
    // isDueToClose reads the request from here, and forgetView strikes closed views off its list.
    m_autoClose = {flags, selection, ignoreCurrent, {}};
    for (const ViewEntry& entry : m_views) {
        if (isDueToClose(*entry.view))
            m_autoClose.viewsToClose.push_back(entry.view);
    }

    // An owner may close further views in answer, which takes them off the list.
    const FunctionRAII multiClose = beginMultiClose();
    while (!m_autoClose.viewsToClose.empty()) {
        WidgetView* view = m_autoClose.viewsToClose.front();
        // Taken off before it is handled, so the loop ends even if the owner decides to keep the
        // view.
        m_autoClose.viewsToClose.pop_front();
        // The view's own closeView merely hides the dock, and the view stays in the list. Other
        // views are left to their owner.
        if (view->getViewData().getViewFlags().has(WidgetViewBase::ViewDefaultCloseHandling))
            view->closeView();
        else
            Q_EMIT viewCloseRequested(view);
    }
}

// Judges by the request in m_autoClose, which has to be filled in before.
bool WidgetViewManager::isDueToClose(const WidgetView& view) const
{
    const WidgetViewBase::ViewFlags flags = view.getViewData().getViewFlags();
    const WidgetViewDock* dock = view.getViewDockWidget();
    if (!flags.has(m_autoClose.flags) || (dock && dock->getIsPinned()))
        return false;

    // On demand, the views focused last, overall and of each kind, are spared.
    const auto current = {m_lastFocused, m_lastFocusedCentral, m_lastFocusedSide, m_lastFocusedTool};
    if (m_autoClose.ignoreCurrent && std::ranges::count(current, &view) > 0)
        return false;

    const std::list<UID>& selected = m_autoClose.selection.getSelectedNavigationItems();
    if (selected.empty())
        return flags.has(WidgetViewBase::ViewCloseOnEmptySelection);
    // Due if it shows none of the selected items. With 3 and 5 selected, a view of 5 and 8 stays,
    // while a view of 8 alone, or of nothing, is due.
    return std::ranges::find_first_of(selected, view.getVisualizingItems().getSelectedNavigationItems()) ==
           selected.end();
}

WidgetView* WidgetViewManager::forgetView(const std::string& name, ViewType type)
{
    WidgetView* view = findView(name, type);
    // A name that is not found gives null, which matches no entry and returns at once.
    forgetView(view);
    return view;
}

void WidgetViewManager::forgetView(WidgetView* view)
{
    // Also makes repeated calls harmless, such as the one from the destructor of a view that was
    // forgotten before.
    if (std::erase_if(m_views, [view](const ViewEntry& entry) { return entry.view == view; }) == 0)
        return;

    m_autoClose.viewsToClose.remove(view);
    view->disconnect(this);
    if (const WidgetViewDock* dock = view->getViewDockWidget()) {
        // The tab is an object of its own, so disconnecting the view does not cover it.
        dock->tabWidget()->disconnect(this);
        if (m_focusedDock == dock)
            m_focusedDock = nullptr;
    }
    // These are bare pointers that would dangle after the view's end. A new member of this kind
    // has to be added here.
    for (WidgetView** reference : {&m_lastFocused, &m_lastFocusedCentral, &m_lastFocusedSide, &m_lastFocusedTool,
                                   &m_dragFocusView, &m_viewAwaitingFocus}) {
        if (*reference == view)
            *reference = nullptr;
    }
}

void WidgetViewManager::slotViewCloseRequested(WidgetView* view)
{
    if (isMultiClosingViews())
        BV_LOG_ERROR("Enexpected event");
    else if (view->getViewData().getViewFlags().has(WidgetViewBase::ViewDefaultCloseHandling))
        view->getViewDockWidget()->toggleView(view->getViewDockWidget()->isClosed());
    else
        Q_EMIT viewCloseRequested(view);
}

void WidgetViewManager::slotViewTabClicked(WidgetView* view)
{
    if (isMultiClosingViews())
        BV_LOG_ERROR("Enexpected event");
    else
        Q_EMIT viewTabClicked(view);
}

// Returns the first match in the order of the list, or null. The other searches are built on this
// one.
WidgetView* WidgetViewManager::findViewIf(const std::function<bool(WidgetView&)>& matches) const
{
    const auto found = std::ranges::find_if(m_views, [&](const ViewEntry& entry) { return matches(*entry.view); });
    return found != m_views.end() ? found->view : nullptr;
}

WidgetView* WidgetViewManager::findView(const std::string& name, ViewType type) const
{
    return findViewIf([&](WidgetView& view) {
        return view.getViewData().getViewType() == type && view.getViewData().getEntityName() == name;
    });
}

// If nothing is found, the view becomes null and the owner keeps the value it had.
bool WidgetViewManager::findViewAndOwner(const std::string& name, ViewType type, WidgetView*& view,
                                         BasicServiceInformation& owner) const
{
    view = findView(name, type);
    if (view)
        owner = getOwnerFromView(view);
    return view;
}

WidgetView* WidgetViewManager::findViewFromTitle(const std::string& title) const
{
    // Accepts the stored title as well as the displayed one, so a modified view titled "Results"
    // is found by "Results" and by "Results*".
    return findViewIf([&](WidgetView& view) {
        return view.getViewData().getTitle() == title || view.getCurrentViewTitle().toStdString() == title;
    });
}

WidgetView* WidgetViewManager::findViewFromWidget(const QWidget* widget) const
{
    return findViewIf([widget](WidgetView& view) { return view.getViewWidget() == widget; });
}

WidgetView* WidgetViewManager::getViewFromDockWidget(const ads::CDockWidget* dock) const
{
    // Without the check, null would match a view whose dock is gone.
    return dock ? findViewIf([dock](WidgetView& view) { return view.getViewDockWidget() == dock; }) : nullptr;
}

BasicServiceInformation WidgetViewManager::getOwnerFromView(const WidgetView* view) const
{
    if (const auto found = std::ranges::find(m_views, view, &ViewEntry::view); found != m_views.end())
        return found->owner;
    // An unknown view is logged and gives an empty owner.
    BV_LOG_ERROR("View not found");
    return {};
}

WidgetViewManager::ViewNameTypeList WidgetViewManager::getViewNamesFromOwner(const BasicServiceInformation& owner) const
{
    ViewNameTypeList views;
    for (const ViewEntry& entry : m_views) {
        if (entry.owner == owner)
            views.emplace_back(entry.view->getViewData().getEntityName(), entry.view->getViewData().getViewType());
    }
    return views;
}

std::list<std::string> WidgetViewManager::getViewNamesFromOwner(const BasicServiceInformation& owner,
                                                                ViewType type) const
{
    std::list<std::string> names;
    for (const auto& [name, viewType] : getViewNamesFromOwner(owner)) {
        if (viewType == type)
            names.push_back(name);
    }
    return names;
}

bool WidgetViewManager::getAnyViewContentModified() const
{
    // The member function serves as the test, and the view found, or null, turns into the answer.
    return findViewIf(&WidgetView::getViewContentModified);
}

} // namespace bv
