/*
 * Runs a context menu from the request to the chosen action. The handler supplies the entries, the
 * tool bar's state is applied to them, and the menu then blocks in its own event loop until it
 * closes. Handler and widget can vanish during the waits, so they are tested again after each one.
 */
#include "BVWidgets/Menus/MenuManager.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Menus/Menu.h"
#include "BVWidgets/Menus/MenuAction.h"
#include "BVWidgets/Menus/MenuManagerHandler.h"
#include "BVWidgets/Menus/MenuRequestWidgetEvent.h"

#include <QPointer>
#include <QScopeGuard>

namespace bv {

bool MenuManager::showMenu(const MenuRequestWidgetEvent* event)
{
    if (!m_handler) {
        BV_LOG_ERROR("Cannot show menu: No handler set.");
        return false;
    }
    // The request takes over the data. Null data means that no menu is wanted, which is no error
    // and is not logged.
    const MenuRequestEvent request(event->createRequestData(m_handler));
    if (!request.getRequestData())
        return false;

    // A service may close the widget while the handler waits for the entries, or while the menu is open.
    const QPointer<QWidget> widget = event->getWidget();
    MenuCallbackBase* callback = event->getMenuCallback();
    MenuCfg config = m_handler->getMenuConfiguration(callback, request);
    if (config.isEmpty() || widget != event->getWidget() || !m_handler)
        return false;
    // This must precede the creation of the menu, whose actions copy the entries.
    followToolBar(config);

    const QPointer<Menu> menu = new Menu(config, widget);
    showButtonPictures(*menu);
    // Covers each return below. If the widget took the menu with it as its child, the QPointer is
    // null and the delete does nothing.
    const QScopeGuard deleteMenu([&] { delete menu; });
    const QAction* chosen = menu->exec(callback->mapPositionToGlobal(event));
    // No choice means that the menu was dismissed. A vanished menu has destroyed its actions too,
    // so the chosen pointer must not be used before this test.
    if (!chosen || !menu || !m_handler)
        return false;
    if (const auto* action = dynamic_cast<const MenuAction*>(chosen))
        return callback->handleMenuActionTriggered(action, event, m_handler);
    BV_LOG_ERROR("Invalid menu selection");
    return false;
}

// Works in one direction: an entry that the configuration hides or disables stays so, even if its
// button is present and enabled.
void MenuManager::followToolBar(MenuCfg& config) const
{
    for (MenuEntryCfg* entry : config.getAllEntries()) {
        auto* button = dynamic_cast<MenuButtonCfg*>(entry);
        if (!button || button->getButtonAction() != MenuButtonCfg::TriggerButton)
            continue;
        if (!m_handler->buttonExists(button->getTriggerButton()))
            button->setHidden(true);
        else if (!m_handler->isButtonEnabled(button->getTriggerButton()))
            button->setEnabled(false);
    }
}

void MenuManager::showButtonPictures(Menu& menu) const
{
    // Such an entry does what its button does, and services give all of them the same few pictures.
    for (MenuAction* action : menu.findChildren<MenuAction*>()) {
        const MenuButtonCfg& entry = action->getConfiguration();
        if (entry.getButtonAction() != MenuButtonCfg::TriggerButton)
            continue;
        // A button without a picture leaves the entry the icon from its own configuration.
        if (const QIcon icon = m_handler->getButtonIcon(entry.getTriggerButton()); !icon.isNull())
            action->setIcon(icon);
    }
}

} // namespace bv
