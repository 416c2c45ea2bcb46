#pragma once

#include <QString>

#include <map>

class QMainWindow;
class QToolBar;

/// Shows the tool bar of the current tool, and no other.
class ToolBarManager {
public:
    explicit ToolBarManager(QMainWindow* window) : m_window(window) {}
    virtual ~ToolBarManager() = default;

    /// A null bar is allowed. The first tool recorded becomes current.
    void addTool(const QString& toolName, QToolBar* toolBar);
    void setCurrentTool(const QString& toolName);
    void removeTool(const QString& toolName);

private:
    QMainWindow* m_window;
    QString m_currentTool;
    std::map<QString, QToolBar*> m_toolBars;
};
