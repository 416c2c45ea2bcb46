/*
 * Gives tools default answers for the optional operations and builds the dock views for their
 * widgets. The three specialised creators share one path: createWidgetView makes a custom view,
 * and withFlags then sets where it belongs. A missing widget is logged once and comes out of each
 * creator as null.
 */
#include "BVToolkitAPI/Tool.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Views/BasicWidgetView.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"

#include <DockManager.h>

namespace bvtoolkit {

Tool::~Tool() = default;

void Tool::restoreToolSettings(QSettings&)
{}

QIcon Tool::getToolIcon() const
{
    return {};
}

bool Tool::prepareToolShutdown(QSettings&)
{
    return true;
}

void Tool::toolWasShown()
{}

void Tool::toolWasHidden()
{}

bv::WidgetView* Tool::createWidgetView(QWidget* widget, const QString& name) const
{
    if (!widget) {
        BV_LOG_AS("bvtoolkit::Tool::createWidgetView", bv::ERROR_LOG, "No widget provided");
        return nullptr;
    }
    auto* view = new bv::BasicWidgetView(widget, bv::GlobalWidgetViewManager::instance().getDockManager());
    // The first name carries the tool's name, so equal view names of two tools stay apart: tool
    // "Import" and view "Log" give "Import_Log". The second is the bare name.
    view->setViewData(bv::WidgetViewBase(getToolName().toStdString() + "_" + name.toStdString(), name.toStdString(),
                                         bv::WidgetViewBase::ViewType::Custom));
    return view;
}

namespace {

bv::WidgetView* withFlags(bv::WidgetView* view, bv::WidgetViewBase::ViewFlags flags)
{
    // Null from createWidgetView passes through unchanged.
    if (view) {
        // The data is copied, changed and set again as a whole, which keeps the names given at
        // creation.
        bv::WidgetViewBase data = view->getViewData();
        data.setViewFlags(flags);
        view->setViewData(data);
    }
    return view;
}

} // namespace

bv::WidgetView* Tool::createCentralWidgetView(QWidget* widget, const QString& name) const
{
    return withFlags(createWidgetView(widget, name), bv::WidgetViewBase::ViewIsCentral);
}

bv::WidgetView* Tool::createSideWidgetView(QWidget* widget, const QString& name) const
{
    return withFlags(createWidgetView(widget, name), bv::WidgetViewBase::ViewIsSide);
}

bv::WidgetView* Tool::createToolWidgetView(QWidget* widget, const QString& name) const
{
    using bv::WidgetViewBase;
    return withFlags(createWidgetView(widget, name),
                     WidgetViewBase::ViewIsTool | WidgetViewBase::ViewIsPinnable | WidgetViewBase::ViewIsCloseable);
}

} // namespace bvtoolkit
