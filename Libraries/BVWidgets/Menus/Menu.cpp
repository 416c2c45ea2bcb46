/*
 * Builds a menu from its configuration, recursively, as a nested MenuCfg becomes a submenu through
 * the same constructor. A triggered action emits `actionTriggered` with its name, and a submenu
 * passes the signal on to its parent menu, so a listener needs only the outermost one. Calling
 * `setFromConfiguration` again replaces the former entries.
 */
#include "BVWidgets/Menus/Menu.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGui/Menus/MenuSeparatorCfg.h"
#include "BVWidgets/Menus/MenuAction.h"
#include "BVWidgets/Style/IconManager.h"

namespace bv {

Menu::Menu(const MenuCfg& config, QWidget* parent) : QMenu(parent)
{
    setFromConfiguration(config);
}

void Menu::setFromConfiguration(const MenuCfg& config)
{
    clear();
    // `clear` removes a submenu's action but leaves the submenu, a child of this menu. This must
    // run before new submenus are created, or it would delete them too.
    for (Menu* formerMenu : findChildren<Menu*>(Qt::FindDirectChildrenOnly))
        formerMenu->deleteLater();

    m_name = config.getName();
    setTitle(QString::fromStdString(config.getText()));
    setToolTip(QString::fromStdString(config.getToolTip()));
    setEnabled(config.getEnabled());
    if (!config.getIconPath().empty())
        setIcon(IconManager::getIcon(QString::fromStdString(config.getIconPath())));

    for (const auto& entry : config.getEntries()) {
        // The casts decide for buttons and menus; the class name identifies separators and selects
        // the error to log. An entry that ends in an error is skipped, and the rest are still
        // built.
        const std::string kind = entry->getClassName();
        if (const auto* button = dynamic_cast<const MenuButtonCfg*>(entry.get())) {
            auto* action = new MenuAction(*button, this);
            addAction(action);
            connect(action, &QAction::triggered, this,
                    [this, action] { Q_EMIT actionTriggered(action->getMenuActionName()); });
        } else if (const auto* menuConfig = dynamic_cast<const MenuCfg*>(entry.get())) {
            auto* menu = new Menu(*menuConfig, this);
            addMenu(menu);
            connect(menu, &Menu::actionTriggered, this, &Menu::actionTriggered);
        } else if (kind == MenuSeparatorCfg::className()) {
            addSeparator();
        } else if (kind == MenuButtonCfg::className()) {
            BV_LOG_ERROR("Item configuration cast failed");
        } else if (kind == MenuCfg::className()) {
            BV_LOG_ERROR("Menu configuration cast failed");
        } else {
            BV_LOG_ERROR("Unknown menu entry type \"" + kind + "\"");
        }
    }
}

} // namespace bv
