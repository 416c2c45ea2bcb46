#pragma once

#include "BVModelEntities/Library/LibraryElementDestination.h"

#include <utility>

namespace bv {

/// Asks the shelf to let the user choose an element.
class BV_MODEL_ENTITIES_EXPORT LibraryElementSelectionCfg : public LibraryElementDestination {
public:
    /// The field names and values that an element must have to be offered.
    using Filters = std::list<std::pair<std::string, std::string>>;

    LibraryElementSelectionCfg() { m_requestingEntityID = 0; }

    const Filters& getAdditionalInfoFilters() const { return m_additionalInfoFilters; }
    void setAdditionalInfoFilters(Filters filters) { m_additionalInfoFilters = std::move(filters); }
    void addAditionalInfoFilter(const std::string& field, const std::string& value)
    {
        m_additionalInfoFilters.emplace_back(field, value);
    }

    const Filters& getMetaDataInfoFilters() const { return m_metaDataFilters; }
    void setMetaDataInfoFilters(Filters filters) { m_metaDataFilters = std::move(filters); }
    void addMetaDataInfoFilter(const std::string& field, const std::string& value)
    {
        m_metaDataFilters.emplace_back(field, value);
    }

    /// The action with which the observer passes the request on.
    const std::string& getCallBackAction() const { return m_callBackAction; }
    void setCallBackAction(std::string value) { m_callBackAction = std::move(value); }

    /// The client that shows the dialog.
    const std::string& getUIServiceUrl() const { return m_uiServiceUrl; }
    void setUIServiceUrl(std::string value) { m_uiServiceUrl = std::move(value); }

    const std::string& getAdditionalInfo() const { return m_additionalInfo; }
    void setAdditionalInfo(std::string value) { m_additionalInfo = std::move(value); }
    /// Packs callback service, entity type and folder into the additional info, which travels with the dialog.
    void serializeCallbackInfoToAdditionalInfo();

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<LibraryElementSelectionCfg>;

    Filters m_additionalInfoFilters;
    Filters m_metaDataFilters;
    std::string m_callBackAction;
    std::string m_uiServiceUrl;
    std::string m_additionalInfo;
};

} // namespace bv
