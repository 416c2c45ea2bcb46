/*
 * Turns a navigation configuration into an item description, with its children converted by the
 * same constructor, and leaves the icon null where the path is empty.
 */
#include "BVWidgets/Trees/TreeWidgetItemInfo.h"

#include "BVWidgets/Style/IconManager.h"

namespace bv {

TreeWidgetItemInfo::TreeWidgetItemInfo(const NavigationTreeItemCfg& config)
    : m_text(QString::fromStdString(config.getText())), m_flags(config.getFlags()),
      m_children(config.getChildItems().begin(), config.getChildItems().end())
{
    if (!config.getVisibleIconPath().empty())
        m_icon = IconManager::getIcon(QString::fromStdString(config.getVisibleIconPath()));
}

} // namespace bv
