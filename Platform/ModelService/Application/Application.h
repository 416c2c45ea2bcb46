#pragma once

#include "ModelService/Core/Model.h"

#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace bv::modelService {

/// Gives the model its topics, and passes the life cycle of the session on to it.
class Application : public ApplicationBase {
public:
    Application();

protected:
    void initialize() override;
    bool isConcurrentAction(const std::string& action) const override { return m_model.handles(action); }
    void uiConnected(components::UiComponent* ui) override;
    void uiDisconnected(const components::UiComponent* ui) override;
    void serviceConnected(const ServiceBase& service) override;
    void serviceDisconnected(const ServiceBase& service) override;
    void preShutdown() override { m_model.close(); }
    void shuttingDown() override { m_model.close(); }
    void addDebugInformation(JsonObject& object, JsonAllocator& allocator) override;

private:
    Model m_model;
};

} // namespace bv::modelService
