#pragma once

#include <QMenuBar>

#include <map>

class ToolMenuManager;

/// The toolkit's menu bar: "File", the view manager's "Windows", "Tools", and below "Tools" a menu per tool, with
/// the loaded tools under "External".
class MenuManager : public QMenuBar {
    Q_OBJECT

public:
    MenuManager();

    /// The existing menu, with a warning, when the tool has one already.
    ToolMenuManager* addToolMenu(const QString& toolName, bool isExternal);
    ToolMenuManager* findToolMenu(const QString& toolName) const;

    QMenu* getToolsMenu() const { return m_toolsMenu; }

Q_SIGNALS:
    void exitRequested();
    void settingsRequested();

public Q_SLOTS:
    void slotExit() { Q_EMIT exitRequested(); }
    void slotSettings() { Q_EMIT settingsRequested(); }

private:
    QMenu* m_fileMenu;
    QMenu* m_toolsMenu;
    QMenu* m_externalMenu = nullptr;
    std::map<QString, ToolMenuManager*> m_toolMenus;
};
