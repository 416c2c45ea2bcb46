#include "BVCore/Guards/FlagSetRAII.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Docking/WidgetViewDockManager.h"
#include "BVWidgets/Views/WidgetViewManager.h"

#include <algorithm>

namespace bv {

WidgetView* WidgetViewManager::getCurrentlyFocusedView() const
{
    return m_dockManager ? getViewFromDockWidget(m_dockManager->focusedDockWidget()) : nullptr;
}

void WidgetViewManager::setCurrentView(const std::string& name, ViewType type)
{
    if (WidgetView* view = findView(name, type))
        view->setAsCurrentViewTab();
}

void WidgetViewManager::setCurrentViewFromTitle(const std::string& title)
{
    if (WidgetView* view = findViewFromTitle(title))
        view->setAsCurrentViewTab();
}

bool WidgetViewManager::focusLastAddedCentralView(const std::list<WidgetView*>& ignoredViews)
{
    const auto last = std::find_if(m_views.rbegin(), m_views.rend(), [&](const ViewEntry& entry) {
        return entry.view->getViewData().getViewFlags().has(WidgetViewBase::ViewIsCentral) &&
               std::ranges::count(ignoredViews, entry.view) == 0;
    });
    if (last == m_views.rend())
        return false;
    last->view->setAsCurrentViewTab();
    return true;
}

FunctionRAII WidgetViewManager::beginDragFinishHandling()
{
    m_state.set(DragFinishHandlingState);
    m_dragFocusView = getCurrentlyFocusedView();
    return FunctionRAII([this] {
        if (m_dragFocusView && m_dragFocusView->getViewDockWidget() != m_focusedDock)
            raiseAndFocus(m_dragFocusView);
        m_state.remove(DragFinishHandlingState);
    });
}

void WidgetViewManager::slotViewFocused(ads::CDockWidget* oldFocus, ads::CDockWidget* newFocus)
{
    if (std::exchange(m_focusedDock, newFocus) != newFocus)
        handleFocusChange(getViewFromDockWidget(oldFocus), getViewFromDockWidget(newFocus));
}

void WidgetViewManager::handleFocusChange(WidgetView* previous, WidgetView* focused)
{
    if (!focused || m_state.hasAny({InsertViewState, MulticloseViewState, DragFinishHandlingState}))
        return;

    m_lastFocused = focused;
    const auto track = [&](WidgetViewBase::ViewFlag kind, WidgetView*& last, ManagerConfigFlag givesInputFocus) {
        if (!focused->getViewData().getViewFlags().has(kind))
            return;
        last = focused;
        if (m_config.has(givesInputFocus))
            focused->setViewWidgetFocus();
    };
    track(WidgetViewBase::ViewIsCentral, m_lastFocusedCentral, InputFocusCentralViewOnFocusChange);
    track(WidgetViewBase::ViewIsSide, m_lastFocusedSide, InputFocusSideViewOnFocusChange);
    track(WidgetViewBase::ViewIsTool, m_lastFocusedTool, InputFocusToolViewOnFocusChange);
    Q_EMIT viewFocusChanged(previous, focused);
}

void WidgetViewManager::focusNewView(WidgetView* view)
{
    WidgetViewDock* dock = view->getViewDockWidget();
    if (!dock || view == m_lastFocused)
        return;

    // The docking library must follow, or it would see no change when the user returns to the previous view.
    m_focusedDock = dock;
    m_dockManager->setDockWidgetFocused(dock);
    handleFocusChange(m_lastFocused, view);
}

void WidgetViewManager::slotUpdateViewFocus()
{
    WidgetView* view = std::exchange(m_viewAwaitingFocus, nullptr);
    if (view && view->isCurrentViewTab())
        focusNewView(view);
}

void WidgetViewManager::restoreCurrentTabs(const std::vector<QPointer<WidgetView>>& tabs, WidgetView* focusedView,
                                           QWidget* focusedWidget)
{
    const FlagSetRAII inserting(m_state, InsertViewState);
    for (WidgetView* view : tabs) {
        if (view)
            view->setAsCurrentViewTab();
    }

    // A tab that was covered for a moment has lost the keyboard.
    if (focusedWidget)
        focusedWidget->setFocus();
    if (focusedView && focusedView->isCurrentViewTab())
        raiseAndFocus(focusedView);
}

void WidgetViewManager::raiseAndFocus(WidgetView* view)
{
    if (WidgetViewDock* dock = view->getViewDockWidget()) {
        dock->setAsCurrentTab();
        m_dockManager->setDockWidgetFocused(dock);
    }
}

} // namespace bv
