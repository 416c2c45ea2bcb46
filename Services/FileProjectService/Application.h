#pragma once

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace fileProject {

/// Offers the commands of the client's file-manager connector, which does all the work. The service keeps no content.
class Application : public bv::ApplicationBase, public bv::ButtonHandler {
public:
    static Application& instance();

private:
    Application();

    void uiConnected(bv::components::UiComponent* ui) override;
    /// The commands do not depend on the selection, so the client is told to change none of them.
    void modelSelectionChanged() override;

    void handleInitializeProject();
    void handleCommit();
    void handleCheckout();
    void sendToConnector(const char* action, const char* origin);

    bv::ToolBarButtonCfg m_initialize;
    bv::ToolBarButtonCfg m_commit;
    bv::ToolBarButtonCfg m_checkout;
};

} // namespace fileProject
