#pragma once

#include "BVWidgets/Menus/MenuManager.h"
#include "BVWidgets/Menus/MenuManagerHandler.h"

class AppBase;

/// The context menus of the navigation tree. Their entries come from the services of model view events: each is asked
/// in turn, and the menu of the last usable answer is shown. Entries that stand for tool-bar buttons press them.
class UIContextMenuManager : public bv::MenuManager, public bv::MenuManagerHandler {
public:
    UIContextMenuManager() : bv::MenuManager(this) {}
    ~UIContextMenuManager() override;

    /// Connects the navigation tree's menu requests; only once.
    void initialize(AppBase& application);

    bv::BasicEntityInformation getEntityInformationFromPath(const std::string& path, bool& failed) const override;
    bv::MenuCfg getMenuConfiguration(bv::MenuCallbackBase* callback,
                                     const bv::MenuRequestEvent& request) const override;
    /// The client carries out no "Notify Owner" entries.
    bool notifyOwner(const bv::MenuAction* action, const bv::MenuRequestWidgetEvent* event) const override;
    bool triggerButton(const std::string& buttonPath) const override;
    bool buttonExists(const std::string& buttonPath) const override;
    bool isButtonEnabled(const std::string& buttonPath) const override;
    QIcon getButtonIcon(const std::string& buttonPath) const override;

private:
    AppBase* m_application = nullptr;
};
