#pragma once

#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <memory>
#include <mutex>

namespace bv::scripthost {
class SubprocessManager;
}

namespace bv::scriptHostService {

/// Runs the session's script orders in a ScriptHost of its own, one order at a time.
class Application : public ApplicationBase {
public:
    Application();
    ~Application() override;

private:
    void initialize() override;
    void uiConnected(components::UiComponent* ui) override;
    void uiDisconnected(const components::UiComponent* ui) override;
    void modelConnected(components::ModelComponent* model) override;
    void modelDisconnected(const components::ModelComponent* model) override;
    void logFlagsChanged(const LogFlags& flags) override;
    void preShutdown() override;
    void shuttingDown() override;

    /// The order as it came, and ScriptHost's reply as it went.
    std::string forward(JsonDocument& request);

    std::unique_ptr<scripthost::SubprocessManager> m_link;
};

} // namespace bv::scriptHostService
