/*
 * Joins a description, a dock and a content widget, and passes the dock's signals on as the view's
 * own. A subclass hands in its widget through addWidgetToDock, and setViewData brings the dock's
 * stored name, buttons and title in line with the description. Detaching is final:
 * getViewDockWidget then returns null, and the methods that go through it leave the dock alone.
 * The destructor leaves the manager first, then detaches, and deletes the parts last.
 */
#include "BVWidgets/Views/WidgetView.h"

#include "BVCore/Json/Json.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Views/WidgetViewManager.h"

#include <QAction>

#include <DockManager.h>

namespace bv {

std::string WidgetView::createStoredViewName(const std::string& name, WidgetViewBase::ViewType type)
{
    // With the type in the name, two views of one entity, such as a table and a plot, keep
    // separate places in a layout.
    return name + "$" + WidgetViewBase::toString(type);
}

std::string WidgetView::createStoredViewName(const WidgetViewBase& view)
{
    return createStoredViewName(view.getEntityName(), view.getViewType());
}

WidgetView::WidgetView(WidgetViewBase::ViewType type, QWidget* parent)
    : m_dock(new WidgetViewDock(this, parent)), m_data(type)
{
    connect(m_dock, &WidgetViewDock::dockCloseRequested, this, &WidgetView::closeRequested);
    connect(m_dock, &WidgetViewDock::dockPinnedChanged, this, &WidgetView::pinnedChanged);
}

WidgetView::~WidgetView()
{
    // Must come before detaching, because forgetView reaches the dock through getViewDockWidget to
    // cut the tab's connections. A view closed by the manager has been forgotten already.
    if (m_manager && !m_isDeletedByManager)
        m_manager->forgetView(this);
    detachFromManager();

    // While it is being deleted, the content must not report changes to a view that is half gone.
    if (m_content)
        m_content->disconnect(this);

    // The widget goes last: a child of the view or of the dock, such as a property grid, may delete it itself.
    while (!children().isEmpty())
        delete children().constFirst();
    delete m_dock.data();
    delete m_content.data();
}

void WidgetView::setViewWidgetFocus()
{
    if (QWidget* widget = getViewWidget())
        widget->setFocus(Qt::OtherFocusReason);
}

void WidgetView::getDebugInformation(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("BaseData", m_data)
        .add("IsDeletedByManager", m_isDeletedByManager)
        .add("IsPermanent", m_isPermanent)
        .add("IsModified", m_isModified)
        .add("VisualizingItems", m_visualizingItems.getSelectedNavigationItems());
}

WidgetViewDock* WidgetView::getViewDockWidget() const
{
    // The dock itself lives on until the destructor, but a detached view no longer offers it.
    return m_isDetached ? nullptr : m_dock.data();
}

QAction* WidgetView::getViewToggleAction() const
{
    const WidgetViewDock* dock = getViewDockWidget();
    return dock ? dock->toggleViewAction() : nullptr;
}

void WidgetView::setViewData(const WidgetViewBase& data)
{
    m_data = data;
    if (WidgetViewDock* dock = getViewDockWidget()) {
        const bool closeable = m_data.getViewFlags().has(WidgetViewBase::ViewIsCloseable);
        dock->setStoredName(QString::fromStdString(createStoredViewName(m_data)));
        dock->toggleViewAction()->setVisible(closeable);
        dock->setCloseButtonVisible(closeable);
        dock->setPinButtonVisible(m_data.getViewFlags().has(WidgetViewBase::ViewIsPinnable));
    }
    // The state stays as it is, so this only rewrites the title from the new data and emits
    // nothing.
    setViewContentModified(m_isModified);
}

void WidgetView::setViewContentModified(bool modified)
{
    const bool changed = std::exchange(m_isModified, modified) != modified;
    if (WidgetViewDock* dock = getViewDockWidget()) {
        // With an empty title, the name "Results" and modified content, the dock shows "Results*".
        const std::string& title = m_data.getTitle().empty() ? m_data.getEntityName() : m_data.getTitle();
        dock->setWindowTitle(QString::fromStdString(modified ? title + "*" : title));
    }
    // The title is written on every call, but listeners hear only of a real change.
    if (changed)
        Q_EMIT viewDataModifiedChanged();
}

QString WidgetView::getCurrentViewTitle() const
{
    return m_dock ? m_dock->windowTitle() : QString();
}

void WidgetView::openView()
{
    if (WidgetViewDock* dock = getViewDockWidget())
        dock->openView();
}

void WidgetView::closeView()
{
    if (WidgetViewDock* dock = getViewDockWidget())
        dock->closeView();
}

bool WidgetView::isCurrentViewTab() const
{
    return m_dock && m_dock->isCurrentTab();
}

void WidgetView::setAsCurrentViewTab()
{
    if (m_dock)
        m_dock->setAsCurrentTab();
}

void WidgetView::detachFromManager()
{
    // The exchange marks the view as detached even if the dock is gone, and makes a second call
    // return here.
    if (std::exchange(m_isDetached, true) || !m_dock)
        return;

    // The dock does not notice when its widget is deleted.
    if (m_content)
        m_dock->takeWidget();
    // Taking the dock out must not reach the outside as a close request or a change of the pin.
    m_dock->disconnect(this);
    if (ads::CDockManager* dockManager = m_dock->dockManager())
        dockManager->removeDockWidget(m_dock);
    // Without a parent the dock cannot be deleted along with its former window, and the view's
    // destructor does it.
    m_dock->setParent(nullptr);
}

void WidgetView::addWidgetToDock(QWidget* widget)
{
    // Held by a guarded pointer, which turns null if something else deletes the widget, so the
    // destructor does not delete it twice.
    m_content = widget;
    m_dock->setWidget(widget);
}

void WidgetView::addWidgetInterfaceToDock(WidgetBase* widget)
{
    widget->setParentWidgetView(this);
    addWidgetToDock(widget->getQWidget());
}

void WidgetView::setManager(WidgetViewManager* manager)
{
    m_manager = manager;
}

} // namespace bv
