#pragma once

#include "BVGui/Menus/MenuCfg.h"

#include <string>

namespace bv {

/// Adds an entry that presses a service's tool-bar button, and a separator. The entry has the icon of its name.
inline void addTriggerEntry(MenuCfg& menu, const std::string& name, const std::string& buttonPath)
{
    menu.addButton(name, name, "ContextMenu/" + name + ".png", MenuButtonCfg::TriggerButton)
        ->setTriggerButton(buttonPath);
    menu.addSeparator();
}

} // namespace bv
