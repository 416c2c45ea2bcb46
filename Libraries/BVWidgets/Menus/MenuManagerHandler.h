#pragma once

#include "BVCore/Types/BasicEntityInformation.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVWidgets/Export.h"

#include <QIcon>

namespace bv {

class MenuAction;
class MenuCallbackBase;
class MenuRequestWidgetEvent;

/// What context menus need from the program: their entries, and the actions that their widgets cannot carry out.
class BV_WIDGETS_EXPORT MenuManagerHandler {
public:
    virtual ~MenuManagerHandler() = default;

    /// The path is the texts of tree items, joined by "/".
    virtual BasicEntityInformation getEntityInformationFromPath(const std::string& path, bool& failed) const = 0;

    /// Empty for no menu.
    virtual MenuCfg getMenuConfiguration(MenuCallbackBase* callback, const MenuRequestEvent& request) const = 0;

    /// Both tell whether the action was carried out.
    virtual bool notifyOwner(const MenuAction* action, const MenuRequestWidgetEvent* event) const = 0;
    virtual bool triggerButton(const std::string& buttonPath) const = 0;

    virtual bool buttonExists(const std::string& buttonPath) const = 0;
    virtual bool isButtonEnabled(const std::string& buttonPath) const = 0;
    /// Empty when the button has none or does not exist.
    virtual QIcon getButtonIcon(const std::string& buttonPath) const = 0;
};

} // namespace bv
