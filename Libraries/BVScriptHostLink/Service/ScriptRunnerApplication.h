#pragma once

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVScriptHostLink/Export.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <memory>
#include <string>
#include <vector>

namespace bv::scripthost {

class SubprocessManager;
struct LinkOptions;

/// A session service whose solvers run as scripts in ScriptHost. It shows its buttons on a menu page of its own, and
/// keeps its link to ScriptHost told of the session's UI, model and log flags. The second button runs the selected
/// solvers, so it is enabled only while something is selected.
class BV_SCRIPT_HOST_LINK_EXPORT ScriptRunnerApplication : public ApplicationBase, public ButtonHandler {
public:
    ~ScriptRunnerApplication() override;

    void modelSelectionChanged() override;
    void run() override;
    void uiConnected(components::UiComponent* ui) override;
    void uiDisconnected(const components::UiComponent* ui) override;
    void modelConnected(components::ModelComponent* model) override;
    void modelDisconnected(const components::ModelComponent* model) override;
    void logFlagsChanged(const LogFlags& flags) override;
    void preShutdown() override;
    void shuttingDown() override;

protected:
    /// `groups` are those of the menu page, in their order; `packageEnvironment` is what ScriptHost records.
    ScriptRunnerApplication(const std::string& serviceName, std::string page, std::vector<std::string> groups,
                            std::string packageEnvironment);

    /// Before the link starts, a service may add what only it needs, such as an observer of the captured output.
    virtual void completeLinkOptions(LinkOptions&) {}

    const std::string& getPage() const { return m_page; }

    std::vector<ToolBarButtonCfg> m_buttons;
    std::unique_ptr<SubprocessManager> m_link;

private:
    std::string m_page;
    std::vector<std::string> m_groups;
    std::string m_packageEnvironment;
};

} // namespace bv::scripthost
