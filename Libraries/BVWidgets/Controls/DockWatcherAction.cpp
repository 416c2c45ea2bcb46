/*
 * Keeps a checkable action and the visibility of a dock in step. Triggering the action flips the
 * dock, whose visibilityChanged signal then sets the check mark from the dock's actual state. As
 * setChecked does not emit triggered, this does not loop.
 */
#include "BVWidgets/Controls/DockWatcherAction.h"

#include <QObject>

namespace bv {

DockWatcherAction::DockWatcherAction(QObject* parent) : QAction(parent)
{
    setCheckable(true);
    connect(this, &QAction::triggered, this, &DockWatcherAction::slotTriggered);
}

void DockWatcherAction::watch(QDockWidget* dock)
{
    removeWatch();
    if (!dock)
        return;
    m_dock = dock;
    setChecked(dock->isVisible());
    setText(dock->windowTitle());
    connect(dock, &QDockWidget::visibilityChanged, this, &DockWatcherAction::slotVisibilityChanged);
}

void DockWatcherAction::removeWatch()
{
    // The QPointer turns null when the dock is deleted, and its connections are gone by then.
    if (m_dock)
        m_dock->disconnect(this);
    m_dock = nullptr;
}

void DockWatcherAction::slotTriggered()
{
    if (m_dock)
        m_dock->setVisible(!m_dock->isVisible());
}

void DockWatcherAction::slotVisibilityChanged()
{
    setChecked(m_dock && m_dock->isVisible());
}

} // namespace bv
