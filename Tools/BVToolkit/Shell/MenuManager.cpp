#include "BVToolkit/Shell/MenuManager.h"

#include "BVToolkit/Registry/ToolMenuManager.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"

MenuManager::MenuManager()
{
    m_fileMenu = addMenu("File");
    if (QAction* windows = bv::GlobalWidgetViewManager::instance().getDockToggleAction()) {
        addAction(windows);
    }
    m_toolsMenu = addMenu("Tools");

    QAction* settings = m_fileMenu->addAction(bv::IconManager::getIcon("Toolkit/Settings.png"), "Settings");
    connect(settings, &QAction::triggered, this, &MenuManager::slotSettings);
    m_fileMenu->addSeparator();
    QAction* exit = m_fileMenu->addAction(bv::IconManager::getIcon("Toolkit/Exit.png"), "Exit");
    connect(exit, &QAction::triggered, this, &MenuManager::slotExit);
}

ToolMenuManager* MenuManager::addToolMenu(const QString& toolName, bool isExternal)
{
    if (ToolMenuManager* existing = findToolMenu(toolName)) {
        bvtoolkit::api::getGlobalInterface()->log("Menu", bvtoolkit::APIInterface::Warning,
                                                  "Tool menu already exists { \"ToolName\": \"" + toolName + "\" }");
        return existing;
    }
    auto* menu = new ToolMenuManager(toolName);
    m_toolMenus.emplace(toolName, menu);
    if (isExternal) {
        if (!m_externalMenu) {
            m_externalMenu = m_toolsMenu->addMenu("External");
        }
        m_externalMenu->addMenu(menu);
        menu->setParent(m_externalMenu, menu->windowFlags());
    } else {
        m_toolsMenu->addMenu(menu);
        menu->setParent(m_toolsMenu, menu->windowFlags());
    }
    return menu;
}

ToolMenuManager* MenuManager::findToolMenu(const QString& toolName) const
{
    const auto found = m_toolMenus.find(toolName);
    return found == m_toolMenus.end() ? nullptr : found->second;
}
