#include "BVToolkit/Registry/ToolViewManager.h"

#include "BVCore/Logging/Log.h"
#include "BVToolkit/Registry/ToolRuntimeHandler.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"

#include <algorithm>

namespace {

QString viewNameOf(bv::WidgetView* view)
{
    return QString::fromStdString(view->getViewData().getEntityName());
}

} // namespace

ToolViewManager::ToolViewManager()
{
    auto& manager = bv::GlobalWidgetViewManager::instance();
    connect(&manager, &bv::WidgetViewManager::viewFocusChanged, this, &ToolViewManager::slotViewFocusChanged);
    connect(&manager, &bv::WidgetViewManager::viewCloseRequested, this, &ToolViewManager::slotViewCloseRequested);
}

QString ToolViewManager::toolNameOf(ToolRuntimeHandler* tool) const
{
    return tool->getTool()->getToolName();
}

bool ToolViewManager::isIgnored(bv::WidgetView* view) const
{
    return std::find(m_ignoredViews.begin(), m_ignoredViews.end(), view) != m_ignoredViews.end();
}

void ToolViewManager::addTool(ToolRuntimeHandler* tool)
{
    const QString name = toolNameOf(tool);
    if (m_tools.contains(name)) {
        BV_LOG_ERROR("Tool \"" + name.toStdString() + "\" already exists.");
        return;
    }
    m_tools.emplace(name, tool);
}

void ToolViewManager::updateViews(const QString& toolName)
{
    const auto found = m_tools.find(toolName);
    if (found == m_tools.end()) {
        BV_LOG_ERROR("Tool \"" + toolName.toStdString() + "\" not found.");
        return;
    }
    for (bv::WidgetView* view : found->second->getToolWidgets().getViews()) {
        if (view && !m_views.contains(view)) {
            m_views.emplace(view, found->second);
            bv::GlobalWidgetViewManager::instance().addView(bv::BasicServiceInformation(toolName.toStdString(), ""),
                                                            view);
        }
    }
}

void ToolViewManager::removeTool(const QString& toolName)
{
    const auto found = m_tools.find(toolName);
    if (found != m_tools.end()) {
        std::erase_if(m_views, [&](const auto& entry) { return entry.second == found->second; });
        m_tools.erase(found);
    }
    bv::GlobalWidgetViewManager::instance().closeViews(bv::BasicServiceInformation(toolName.toStdString(), ""));
}

void ToolViewManager::slotViewFocusChanged(bv::WidgetView* previous, bv::WidgetView* focused)
{
    if (previous) {
        if (isIgnored(previous)) {
            return;
        }
        const auto found = m_views.find(previous);
        if (found == m_views.end()) {
            BV_LOG_ERROR("View not found");
            return;
        }
        Q_EMIT viewFocusLost(viewNameOf(previous), toolNameOf(found->second));
    }
    if (focused) {
        if (isIgnored(focused)) {
            return;
        }
        const auto found = m_views.find(focused);
        if (found == m_views.end()) {
            BV_LOG_ERROR("View not found");
            return;
        }
        Q_EMIT viewFocused(viewNameOf(focused), toolNameOf(found->second));
    }
}

void ToolViewManager::slotViewCloseRequested(bv::WidgetView* view)
{
    if (isIgnored(view)) {
        return;
    }
    const auto found = m_views.find(view);
    if (found != m_views.end()) {
        Q_EMIT viewCloseRequested(viewNameOf(view), toolNameOf(found->second));
    } else {
        bv::GlobalWidgetViewManager::instance().closeView(view);
    }
}
