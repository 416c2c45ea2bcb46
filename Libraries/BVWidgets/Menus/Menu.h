#pragma once

#include "BVWidgets/Export.h"

#include <QMenu>

#include <string>

namespace bv {

class MenuCfg;

/// A menu built from a description.
class BV_WIDGETS_EXPORT Menu : public QMenu {
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr) : QMenu(parent) {}
    explicit Menu(const MenuCfg& config, QWidget* parent = nullptr);

    /// Replaces all entries.
    void setFromConfiguration(const MenuCfg& config);

    const std::string& getMenuName() const { return m_name; }
    void setMenuName(const std::string& name) { m_name = name; }

Q_SIGNALS:
    /// Also for the actions of sub-menus.
    void actionTriggered(const std::string& name);

private:
    std::string m_name;
};

} // namespace bv
