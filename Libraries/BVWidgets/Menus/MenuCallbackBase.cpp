/*
 * Turns a chosen menu entry into a call, according to the kind in the entry's configuration.
 * Editing kinds go to a virtual method that the widget may override, while pressing a button and
 * notifying the owner go straight to the handler. The boolean result of that call is passed back
 * unchanged to the code that showed the menu.
 */
#include "BVWidgets/Menus/MenuCallbackBase.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Menus/MenuAction.h"
#include "BVWidgets/Menus/MenuManagerHandler.h"

namespace bv {

namespace {

// The constant false lets each default method log and return in one statement. The function name
// comes from the caller's __func__, so a refused copy is logged under
// "bv::MenuCallbackBase::menuActionCopy".
bool refuseMenuAction(MenuButtonCfg::ButtonAction action, const char* function)
{
    BV_LOG_AS(std::string("bv::MenuCallbackBase::") + function, ERROR_LOG,
              "Menu action \"" + MenuButtonCfg::toString(action) + "\" is not implemented for this widget");
    return false;
}

} // namespace

bool MenuCallbackBase::handleMenuActionTriggered(const MenuAction* action, const MenuRequestWidgetEvent* event,
                                                 const MenuManagerHandler* handler)
{
    // The kind comes from the action's own copy of the description, which includes the changes
    // made just before the menu was shown.
    const MenuButtonCfg& config = action->getConfiguration();
    switch (config.getButtonAction()) {
    case MenuButtonCfg::Clear: return menuActionClear(action, event, handler);
    case MenuButtonCfg::Copy: return menuActionCopy(action, event, handler);
    case MenuButtonCfg::Cut: return menuActionCut(action, event, handler);
    case MenuButtonCfg::Paste: return menuActionPaste(action, event, handler);
    case MenuButtonCfg::Rename: return menuActionRename(action, event, handler);
    case MenuButtonCfg::Select: return menuActionSelect(action, event, handler);
    case MenuButtonCfg::SelectAll: return menuActionSelectAll(action, event, handler);
    // This case and the next use the handler without testing it, so it must not be null; showMenu
    // tests it right before the call. Only the button's path is passed on here, not the event.
    case MenuButtonCfg::TriggerButton: return handler->triggerButton(config.getTriggerButton());
    case MenuButtonCfg::NotifyOwner: return handler->notifyOwner(action, event);
    // An entry without an action is not meant to be chosen, so it ends in the same error and false
    // as a value that has no case.
    case MenuButtonCfg::NoAction: break;
    }
    BV_LOG_ERROR("Unknown menu action \"" + MenuButtonCfg::toString(config.getButtonAction()) + "\"");
    return false;
}

bool MenuCallbackBase::menuActionClear(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*)
{
    return refuseMenuAction(MenuButtonCfg::Clear, __func__);
}

bool MenuCallbackBase::menuActionCopy(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*)
{
    return refuseMenuAction(MenuButtonCfg::Copy, __func__);
}

bool MenuCallbackBase::menuActionCut(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*)
{
    return refuseMenuAction(MenuButtonCfg::Cut, __func__);
}

bool MenuCallbackBase::menuActionPaste(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*)
{
    return refuseMenuAction(MenuButtonCfg::Paste, __func__);
}

bool MenuCallbackBase::menuActionRename(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*)
{
    return refuseMenuAction(MenuButtonCfg::Rename, __func__);
}

bool MenuCallbackBase::menuActionSelect(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*)
{
    return refuseMenuAction(MenuButtonCfg::Select, __func__);
}

bool MenuCallbackBase::menuActionSelectAll(const MenuAction*, const MenuRequestWidgetEvent*, const MenuManagerHandler*)
{
    return refuseMenuAction(MenuButtonCfg::SelectAll, __func__);
}

} // namespace bv
