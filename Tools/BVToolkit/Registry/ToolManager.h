#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QMainWindow;
class MenuManager;
class SettingsManager;
class StatusManager;
class ToolBarManager;
class ToolRuntimeHandler;
class ToolViewManager;
namespace bvtoolkit {
class Tool;
}

/// The registry of the toolkit's tools, built in or loaded, from registration to shutdown. It owns the shell's menu
/// bar, status bar and settings, and the records of the tools. A tool that it registers is its own from then on: the
/// records come and go with `clear`, but the tools live until the registry ends, which stops the running ones first.
class ToolManager : public QObject {
    Q_OBJECT

public:
    explicit ToolManager(QMainWindow* window);
    ~ToolManager() override;

    /// Takes the tool over. False, with a warning, when the name is taken; the caller then keeps the tool.
    bool addTool(bvtoolkit::Tool* tool);

    /// Starts the tool once; a second start is refused.
    void runTool(const QString& toolName);
    void stopTool(const QString& toolName);
    void stopAll();

    /// Forgets every tool, with its views, status widgets and tool bar.
    void clear();

    bvtoolkit::Tool* findTool(const QString& toolName) const;
    void toolDataHasChanged(ToolRuntimeHandler* tool);

    MenuManager* getMenuManager() const { return m_menuManager; }
    StatusManager* getStatusManager() const { return m_statusManager; }
    ToolViewManager* getToolViewManager() const { return m_viewManager; }
    SettingsManager* getSettingsManager() const { return m_settingsManager; }

public Q_SLOTS:
    void slotRunToolTriggered();
    void slotViewFocused(const QString& viewName, const QString& toolName);
    void slotViewFocusLost(const QString& viewName, const QString& toolName);
    void slotViewCloseRequested(const QString& viewName, const QString& toolName);
    void slotSettingsRequested();

private:
    std::map<QString, ToolRuntimeHandler*> m_tools;
    /// Every tool ever registered, in the order of registration; they end in the opposite order.
    std::vector<std::unique_ptr<bvtoolkit::Tool>> m_ownedTools;
    bool m_starting = false;
    MenuManager* m_menuManager;
    StatusManager* m_statusManager;
    ToolBarManager* m_toolBarManager;
    ToolViewManager* m_viewManager;
    SettingsManager* m_settingsManager;
};
