/*
 * Puts a tree widget with a newly created UID into a dockable navigation view.
 */
#include "DesktopClient/MainWindow/NavigationTreeView.h"

#include "WidgetShell/uiAPI.h"

NavigationTreeView::NavigationTreeView(QWidget* parent)
    : bv::WidgetView(bv::WidgetViewBase::ViewType::Navigation, parent), m_tree(wsk::uiAPI::createUid())
{
    addWidgetToDock(m_tree.getWidget());
}
