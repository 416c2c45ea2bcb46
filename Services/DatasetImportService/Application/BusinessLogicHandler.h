#pragma once

#include <list>
#include <string>
#include <utility>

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

    /// The folder, "/", the base, "_" and the first number from 1 that gives a name the folder does not hold.
    static std::string createNumberedTopologyName(const std::string& folder, const std::string& base);
    /// The folder, "/" and the base, numbered like that only when taken by the folder or by `takenNames`, to which
    /// the result is added. Handing out several names in one go, pass the same list to every call.
    static std::string createUniqueTopologyName(const std::string& folder, const std::string& base,
                                                std::list<std::string>& takenNames);

protected:
    virtual void UIComponentWasSet() {}
    virtual void ModelComponentWasSet() {}

    components::UiComponent* m_ui = nullptr;
    components::ModelComponent* m_model = nullptr;
};

/// The handler of the table folder; it holds only the folder's name.
class TableHandler : public BusinessLogicHandler {
public:
    explicit TableHandler(std::string tableFolder) : m_tableFolder(std::move(tableFolder)) {}

private:
    std::string m_tableFolder;
};

} // namespace bv::datasetImport
