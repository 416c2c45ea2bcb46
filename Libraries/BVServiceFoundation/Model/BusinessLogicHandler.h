#pragma once

#include "BVServiceFoundation/Export.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace bv::components {
class ModelComponent;
class UiComponent;
} // namespace bv::components

/// A base for the classes in which a service does its work: it holds both components, and names new entities.
class BV_SERVICE_FOUNDATION_EXPORT BusinessLogicHandler {
public:
    BusinessLogicHandler() = default;
    BusinessLogicHandler(const BusinessLogicHandler&) = default;
    BusinessLogicHandler& operator=(const BusinessLogicHandler&) = default;
    virtual ~BusinessLogicHandler() = default;

    void setUIComponent(bv::components::UiComponent* ui);
    void setModelComponent(bv::components::ModelComponent* model);

protected:
    /// Called by the setters, also for null.
    virtual void UIComponentWasSet() {}
    virtual void ModelComponentWasSet() {}

    /// Null until they are set.
    bv::components::UiComponent* getUiComponent() const { return m_uiComponent; }
    bv::components::ModelComponent* getModelComponent() const { return m_modelComponent; }

    /// "<folder>/<name>" if that is free and no number is demanded, or else with the first free "_<number>" from the
    /// start number on. Both throw std::runtime_error when the model cannot list the folder.
    static std::string createNewUniqueTopologyName(const std::string& folder, const std::string& name,
                                                   int startNumber = 1, bool alwaysNumbered = false);
    static std::vector<std::string> createNewUniqueTopologyNames(const std::string& folder, const std::string& name,
                                                                 uint64_t count, int startNumber = 1,
                                                                 bool alwaysNumbered = false);

    /// For a folder whose full names the caller has. The new ones are appended to them.
    static std::vector<std::string> createNewUniqueTopologyNames(std::list<std::string>& folderContent,
                                                                 const std::string& folder, const std::string& name,
                                                                 uint64_t count, int startNumber = 1,
                                                                 bool alwaysNumbered = false);

private:
    bv::components::UiComponent* m_uiComponent = nullptr;
    bv::components::ModelComponent* m_modelComponent = nullptr;
};
