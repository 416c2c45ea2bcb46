/*
 * Ties a QAction to the description of its menu entry, so that code that gets the action back from
 * a menu can tell what to carry out.
 */
#pragma once

#include "BVGui/Menus/MenuButtonCfg.h"
#include "BVWidgets/Export.h"

#include <QAction>

namespace bv {

/// A menu's action, with the description that it was made from.
class BV_WIDGETS_EXPORT MenuAction : public QAction {
public:
    explicit MenuAction(QObject* parent = nullptr) : QAction(parent) {}
    explicit MenuAction(const MenuButtonCfg& config, QObject* parent = nullptr);

    void setFromConfiguration(const MenuButtonCfg& config);
    const MenuButtonCfg& getConfiguration() const { return m_config; }

    const std::string& getMenuActionName() const { return m_config.getName(); }
    // Changes the stored description alone; the text that the menu shows stays as it is.
    void setMenuActionName(const std::string& name) { m_config.setName(name); }

private:
    MenuButtonCfg m_config;
};

} // namespace bv
