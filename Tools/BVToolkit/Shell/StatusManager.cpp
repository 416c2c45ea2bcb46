#include "BVToolkit/Shell/StatusManager.h"

#include "BVToolkitAPI/APIInterface.h"

#include <QLabel>

StatusManager::StatusManager() : m_statusLabel(new QLabel("Ready")), m_fillerLabel(new QLabel)
{
    m_errorTimer.setSingleShot(true);
    m_errorTimer.setInterval(5000);
    addWidget(m_statusLabel, 0);
    addWidget(m_fillerLabel, 1);
    connect(&m_errorTimer, &QTimer::timeout, this, &StatusManager::slotResetErrorStatus);
}

void StatusManager::report(const QString& text)
{
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("StatusManager", bvtoolkit::APIInterface::Error, text);
    }
}

QString StatusManager::getShownText() const
{
    return m_statusLabel->text();
}

void StatusManager::setCurrentStatus(const QString& text)
{
    m_currentStatus = text;
    m_statusLabel->setText(text);
}

void StatusManager::setErrorStatus(const QString& text)
{
    m_statusLabel->setText(text);
    m_errorTimer.stop();
    m_errorTimer.start();
    setStyleSheet("QStatusBar{ color: white; background-color: #F05F00; } QLabel{ color: white; }");
}

void StatusManager::slotResetErrorStatus()
{
    setStyleSheet("QStatusBar{ color: white; background-color: #00A2E8; }");
    m_statusLabel->setStyleSheet("QLabel { color: white; }");
    m_statusLabel->setText(m_currentStatus);
}

void StatusManager::addTool(const QString& toolName, const std::list<QWidget*>& widgets)
{
    if (m_toolWidgets.contains(toolName)) {
        report("Tool already exists { \"ToolName\": \"" + toolName + "\" }");
        return;
    }
    m_toolWidgets.emplace(toolName, widgets);
}

void StatusManager::setCurrentTool(const QString& toolName)
{
    if (!m_currentTool.isEmpty()) {
        const auto current = m_toolWidgets.find(m_currentTool);
        if (current == m_toolWidgets.end()) {
            report("Tool not found for cleanup { \"ToolName\": \"" + m_currentTool + "\" }");
            m_currentTool.clear();
            return;
        }
        for (QWidget* widget : current->second) {
            widget->hide();
            removeWidget(widget);
        }
    }
    m_currentTool = toolName;
    if (toolName.isEmpty()) {
        return;
    }
    const auto found = m_toolWidgets.find(toolName);
    if (found == m_toolWidgets.end()) {
        report("Tool not found { \"ToolName\": \"" + toolName + "\" }");
        return;
    }
    for (QWidget* widget : found->second) {
        addWidget(widget, 0);
        widget->show();
    }
}

void StatusManager::removeTool(const QString& toolName)
{
    if (toolName == m_currentTool) {
        setCurrentTool({});
    }
    m_toolWidgets.erase(toolName);
}
