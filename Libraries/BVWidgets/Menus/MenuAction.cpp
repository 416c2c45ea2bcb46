/*
 * Carries a menu entry's description over to a QAction, field by field. The description itself is
 * kept too, as the handling of a chosen entry reads its kind and button path from there.
 */
#include "BVWidgets/Menus/MenuAction.h"

#include "BVWidgets/Style/IconManager.h"

namespace bv {

MenuAction::MenuAction(const MenuButtonCfg& config, QObject* parent) : QAction(parent)
{
    setFromConfiguration(config);
}

void MenuAction::setFromConfiguration(const MenuButtonCfg& config)
{
    m_config = config;
    setText(QString::fromStdString(config.getText()));
    setToolTip(QString::fromStdString(config.getToolTip()));
    setEnabled(config.getEnabled());
    setVisible(!config.getHidden());
    // An empty path clears the icon, so one from an earlier configuration does not stay.
    setIcon(config.getIconPath().empty() ? QIcon()
                                         : IconManager::getIcon(QString::fromStdString(config.getIconPath())));
}

} // namespace bv
