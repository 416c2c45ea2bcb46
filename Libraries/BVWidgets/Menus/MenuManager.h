#pragma once

#include "BVWidgets/Export.h"

#include <QObject>

namespace bv {

class Menu;
class MenuCfg;
class MenuManagerHandler;
class MenuRequestWidgetEvent;

/// Shows context menus, whose entries come from its handler.
class BV_WIDGETS_EXPORT MenuManager : public QObject {
public:
    explicit MenuManager(const MenuManagerHandler* handler) : m_handler(handler) {}

    /// Returns when the menu has closed. True when an entry was chosen and carried out.
    bool showMenu(const MenuRequestWidgetEvent* event);

    const MenuManagerHandler* getHandler() const { return m_handler; }

    /// For a handler that ends before the manager.
    void forgetHandler() { m_handler = nullptr; }

private:
    /// Entries that press a tool-bar button are hidden when it is missing and disabled when it is.
    void followToolBar(MenuCfg& config) const;
    /// Entries that press a tool-bar button show its picture.
    void showButtonPictures(Menu& menu) const;

    const MenuManagerHandler* m_handler;
};

} // namespace bv
