#include "BVWidgets/Docking/WidgetViewDock.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Docking/WidgetViewTab.h"

#include <QResizeEvent>

#include <DockManager.h>

namespace bv {

WidgetViewDock::WidgetViewDock(WidgetView* view, QWidget* parent)
    : ads::CDockWidget({}, parent), m_view(view), m_tab(qobject_cast<WidgetViewTab*>(tabWidget()))
{
    // A tab gets a parent only when it is docked, and would outlive a dock that never is.
    tabWidget()->setParent(this);
    tabWidget()->hide();

    if (m_tab) {
        connect(m_tab, &WidgetViewTab::viewCloseRequested, this, &WidgetViewDock::dockCloseRequested);
        connect(m_tab, &WidgetViewTab::viewPinnedChanged, this, &WidgetViewDock::dockPinnedChanged);
    } else {
        BV_LOG_ERROR("Unexpected tab");
    }
    setFeature(CustomCloseHandling, true);
    setFeature(DockWidgetClosable, false);
    connect(this, &ads::CDockWidget::closeRequested, this, &WidgetViewDock::dockCloseRequested);
}

void WidgetViewDock::setStoredName(const QString& name)
{
    // The dock manager indexes its docks by the name they were added with, and would keep a dangling entry when a
    // renamed one is removed. Removing a namesake is the only way to drop that entry and leave this dock in place.
    if (name != objectName() && dockManager() && dockManager()->findDockWidget(objectName()) == this) {
        ads::CDockWidget namesake(objectName());
        namesake.tabWidget()->setParent(&namesake);
        dockManager()->removeDockWidget(&namesake);
    }
    setObjectName(name);
}

void WidgetViewDock::setCloseButtonVisible(bool visible)
{
    if (m_tab)
        m_tab->setCloseButtonVisible(visible);
}

void WidgetViewDock::setPinButtonVisible(bool visible)
{
    if (m_tab)
        m_tab->setPinButtonVisible(visible);
}

void WidgetViewDock::setIsPinned(bool pinned)
{
    if (m_tab)
        m_tab->setIsPinned(pinned);
}

bool WidgetViewDock::getIsPinned() const
{
    return m_tab && m_tab->getIsPinned();
}

void WidgetViewDock::resizeEvent(QResizeEvent* event)
{
    ads::CDockWidget::resizeEvent(event);
    Q_EMIT dockResized(event->size());
}

} // namespace bv
