#include "BVWidgets/Docking/WidgetViewDockManager.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Docking/WidgetViewDockComponentsFactory.h"

#include <QEvent>
#include <QGuiApplication>

#include <DockAreaWidget.h>

namespace bv {

WidgetViewDockManager::WidgetViewDockManager()
{
    // The docking library's own sheet would hide the colour style.
    setStyleSheet({});
}

WidgetViewDockManager::~WidgetViewDockManager()
{
    if (m_factory) {
        m_factory->forgetDockManager();
        ads::CDockComponentsFactory::resetDefaultFactory();
    }
}

void WidgetViewDockManager::addView(WidgetView* view, ads::CDockAreaWidget* area, WidgetView::InsertFlags)
{
    const ads::DockWidgetArea side = getDockWidgetArea(view);
    if (!area)
        area = lastAddedDockAreaWidget(side);

    WidgetViewDock* dock = view->getViewDockWidget();
    dock->setParent(this);
    addDockWidget(area ? ads::CenterDockWidgetArea : side, dock, area);
}

void WidgetViewDockManager::indexDock(ads::CDockWidget* dock)
{
    if (findDockWidget(dock->objectName()) == dock)
        return;

    // An area ends when its last dock leaves, if only to come back.
    ads::CDockAreaWidget* area = dock->dockAreaWidget();
    addDockWidget(ads::CenterDockWidgetArea, dock, area && area->dockWidgetsCount() > 1 ? area : nullptr);
}

bool WidgetViewDockManager::eventFilter(QObject* watched, QEvent* event)
{
    // The library keeps floating docks above the active window. Outside X11 it changes their window flags for that,
    // which hides them and thereby closes their views.
    const bool isActivation = event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (isActivation && QGuiApplication::platformName() != "xcb")
        return false;
    return ads::CDockManager::eventFilter(watched, event);
}

ads::DockWidgetArea WidgetViewDockManager::getDockWidgetArea(const WidgetView* view)
{
    using Location = WidgetViewBase::ViewDockLocation;
    const Location location = view->getViewData().getDockLocation();
    switch (location) {
    case Location::Default: return ads::CenterDockWidgetArea;
    case Location::Left: return ads::LeftDockWidgetArea;
    case Location::Top: return ads::TopDockWidgetArea;
    case Location::Right: return ads::RightDockWidgetArea;
    case Location::Bottom: return ads::BottomDockWidgetArea;
    }
    BV_LOG_ERROR("Unknown dock location (" << static_cast<int>(location) << ")");
    return ads::CenterDockWidgetArea;
}

} // namespace bv
