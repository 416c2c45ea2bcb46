#pragma once

namespace bv::components {
class ModelComponent;
class UiComponent;
} // namespace bv::components

namespace bv::datasetImport {

/// The base of the service's handlers: the connections to the desktop client and to the model service, both null
/// until they connect.
class BusinessLogicHandler {
public:
    virtual ~BusinessLogicHandler() = default;

    void setUIComponent(components::UiComponent* ui)
    {
        m_ui = ui;
        UIComponentWasSet();
    }
    void setModelComponent(components::ModelComponent* model)
    {
        m_model = model;
        ModelComponentWasSet();
    }

protected:
    virtual void UIComponentWasSet() {}
    virtual void ModelComponentWasSet() {}

    components::UiComponent* m_ui = nullptr;
    components::ModelComponent* m_model = nullptr;
};

} // namespace bv::datasetImport
