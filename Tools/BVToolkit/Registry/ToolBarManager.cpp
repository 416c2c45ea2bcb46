/*
 * Records one tool bar per tool name and keeps only the current tool's bar in the main window.
 */
#include "BVToolkit/Registry/ToolBarManager.h"

#include "BVCore/Logging/Log.h"

#include <QMainWindow>
#include <QToolBar>

void ToolBarManager::addTool(const QString& toolName, QToolBar* toolBar)
{
    if (m_toolBars.contains(toolName)) {
        BV_LOG_ERROR("Tool already exists { \"ToolName\": \"" + toolName.toStdString() + "\" }");
        return;
    }
    m_toolBars.emplace(toolName, toolBar);
    if (m_currentTool.isEmpty()) {
        setCurrentTool(toolName);
    }
}

void ToolBarManager::setCurrentTool(const QString& toolName)
{
    if (!m_currentTool.isEmpty()) {
        const auto current = m_toolBars.find(m_currentTool);
        if (current == m_toolBars.end()) {
            BV_LOG_ERROR("Tool not found for cleanup { \"ToolName\": \"" + m_currentTool.toStdString() + "\" }");
            m_currentTool.clear();
            return;
        }
        // removeToolBar hides the bar and takes it out of the window's layout without deleting it,
        // which is why show is needed when the bar returns.
        if (current->second) {
            current->second->hide();
            m_window->removeToolBar(current->second);
        }
    }
    m_currentTool = toolName;
    if (toolName.isEmpty()) {
        return;
    }
    const auto found = m_toolBars.find(toolName);
    if (found == m_toolBars.end()) {
        BV_LOG_ERROR("Tool not found { \"ToolName\": \"" + toolName.toStdString() + "\" }");
    } else if (found->second) {
        m_window->addToolBar(found->second);
        found->second->show();
    }
}

void ToolBarManager::removeTool(const QString& toolName)
{
    // Must come before the erase, because setCurrentTool looks the old bar up in the map to take
    // it out of the window. No tool is current afterwards, so the next one added becomes it.
    if (toolName == m_currentTool) {
        setCurrentTool({});
    }
    m_toolBars.erase(toolName);
}
