/*
 * Holds the tools by name and takes each one through adding, running and stopping, while separate
 * managers handle menus, status widgets, tool bars and views. addTool only records a tool and
 * gives it a menu; that menu's request reaches runTool, which starts the tool and hands its
 * widgets to the managers. stopTool withdraws them but keeps the record. Focus on a view makes its
 * tool current for the status and tool bars.
 */
#include "BVToolkit/Registry/ToolManager.h"

#include "BVCore/Logging/Log.h"
#include "BVToolkit/Registry/ToolBarManager.h"
#include "BVToolkit/Registry/ToolMenuManager.h"
#include "BVToolkit/Registry/ToolRuntimeHandler.h"
#include "BVToolkit/Registry/ToolViewManager.h"
#include "BVToolkit/Shell/MenuManager.h"
#include "BVToolkit/Shell/SettingsManager.h"
#include "BVToolkit/Shell/StatusManager.h"
#include "BVToolkitAPI/APIInterface.h"

#include <QMainWindow>
#include <QSettings>

// Control goes on to toolDataHasChanged, which updates the views under the tool's name.
void ToolRuntimeHandler::notifyDataChanged()
{
    m_manager->toolDataHasChanged(this);
}

ToolManager::ToolManager(QMainWindow* window)
    : m_menuManager(nullptr), m_statusManager(nullptr), m_toolBarManager(nullptr), m_viewManager(nullptr),
      m_settingsManager(new SettingsManager)
{
    m_menuManager = new MenuManager;
    m_statusManager = new StatusManager;
    // The tool bar manager keeps the bare window pointer and may use it again when the destructor
    // stops a running tool, so the window must still exist then.
    m_toolBarManager = new ToolBarManager(window);
    m_viewManager = new ToolViewManager;
    connect(m_menuManager, &MenuManager::settingsRequested, this, &ToolManager::slotSettingsRequested);
    connect(m_viewManager, &ToolViewManager::viewFocused, this, &ToolManager::slotViewFocused);
    connect(m_viewManager, &ToolViewManager::viewFocusLost, this, &ToolManager::slotViewFocusLost);
    connect(m_viewManager, &ToolViewManager::viewCloseRequested, this, &ToolManager::slotViewCloseRequested);
}

ToolManager::~ToolManager()
{
    // A tool saves its settings before it ends, as at a window close; the libraries of loaded tools stay loaded until
    // the process ends, so their code is still there.
    stopAll();
    clear();
    // Comes after clear, because the records deleted there point to these tools. The tool added
    // last goes first.
    while (!m_ownedTools.empty()) {
        m_ownedTools.pop_back();
    }
    delete m_viewManager;
    delete m_toolBarManager;
    delete m_settingsManager;
}

// On false nothing was stored, so the tool stays with the caller; on true it is also entered in
// m_ownedTools.
bool ToolManager::addTool(bvtoolkit::Tool* tool)
{
    const QString name = tool->getToolName();
    if (findTool(name)) {
        BV_LOG_WARNING("Tool already exists: \"" + name.toStdString() + "\"");
        return false;
    }
    m_tools.emplace(name, new ToolRuntimeHandler(tool, this));
    m_ownedTools.emplace_back(tool);
    ToolMenuManager* menu = m_menuManager->addToolMenu(name, tool->getToolIsExternal());
    connect(menu, &ToolMenuManager::runRequested, this, &ToolManager::slotRunToolTriggered);
    return true;
}

void ToolManager::runTool(const QString& toolName)
{
    const auto found = m_tools.find(toolName);
    if (found == m_tools.end()) {
        BV_LOG_ERROR("Tool not found { \"ToolName\": \"" + toolName.toStdString() + "\" }");
        return;
    }
    ToolRuntimeHandler* record = found->second;
    bvtoolkit::Tool* tool = record->getTool();
    if (tool->getToolIsRunning()) {
        BV_LOG_WARNING("Stop not implemented. Restart the application to restart the tool.");
        return;
    }
    // While this is set, slotViewFocused ignores focus changes, so views that gain focus during
    // the start do not switch the status and tool bars. Both ways out must reset it, or focus
    // would be ignored from then on.
    m_starting = true;
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    if (!tool->runTool(m_menuManager->findToolMenu(toolName), record->getToolWidgets())) {
        BV_LOG_WARNING("Tool \"" + toolName.toStdString() + "\" statup failed");
        m_starting = false;
        return;
    }
    // Nothing is handed to the status, tool bar and view managers before this point, so a failed
    // start has nothing to withdraw from them.
    tool->setToolIsRunning(true);
    m_statusManager->addTool(toolName, record->getToolWidgets().getStatusWidgets());
    m_toolBarManager->addTool(toolName, record->getToolWidgets().getToolBar());
    m_viewManager->addTool(record);
    tool->restoreToolSettings(*settings);
    m_starting = false;
    record->notifyDataChanged();
}

void ToolManager::stopTool(const QString& toolName)
{
    const auto found = m_tools.find(toolName);
    if (found == m_tools.end()) {
        BV_LOG_WARNING("Tool not found { \"Name\": \"" + toolName.toStdString() + "\" }");
        return;
    }
    bvtoolkit::Tool* tool = found->second->getTool();
    if (!tool->getToolIsRunning()) {
        return;
    }
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    // Cleared first, so that a further stopTool returns early and prepareToolShutdown runs once
    // per start.
    tool->setToolIsRunning(false);
    tool->prepareToolShutdown(*settings);
    m_viewManager->removeTool(toolName);
    m_statusManager->removeTool(toolName);
    m_toolBarManager->removeTool(toolName);
}

void ToolManager::stopAll()
{
    // stopTool leaves the entries of m_tools in place, so the loop can call it while iterating.
    for (const auto& [name, record] : m_tools) {
        stopTool(name);
    }
}

void ToolManager::clear()
{
    for (const auto& [name, record] : m_tools) {
        delete record;
        m_viewManager->removeTool(name);
        m_statusManager->removeTool(name);
        m_toolBarManager->removeTool(name);
    }
    m_tools.clear();
}

bvtoolkit::Tool* ToolManager::findTool(const QString& toolName) const
{
    const auto found = m_tools.find(toolName);
    return found == m_tools.end() ? nullptr : found->second->getTool();
}

void ToolManager::toolDataHasChanged(ToolRuntimeHandler* tool)
{
    m_viewManager->updateViews(tool->getTool()->getToolName());
}

// Works only as the target of a signal: sender() is null on a direct call, and then just the error
// is logged.
void ToolManager::slotRunToolTriggered()
{
    auto* menu = qobject_cast<ToolMenuManager*>(sender());
    if (!menu) {
        BV_LOG_ERROR("Invalid sender");
        return;
    }
    runTool(menu->getToolName());
}

void ToolManager::slotViewFocused(const QString&, const QString& toolName)
{
    if (!m_starting) {
        m_statusManager->setCurrentTool(toolName);
        m_toolBarManager->setCurrentTool(toolName);
    }
}

// Does nothing, so losing focus leaves the status and tool bars with the tool focused last.
void ToolManager::slotViewFocusLost(const QString&, const QString&)
{}

void ToolManager::slotViewCloseRequested(const QString&, const QString&)
{}

void ToolManager::slotSettingsRequested()
{
    m_settingsManager->showDialog();
}
