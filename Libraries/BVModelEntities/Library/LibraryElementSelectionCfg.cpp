#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

namespace {

LibraryElementSelectionCfg::Filters readSelectionFilters(const ConstJsonObject& object, const char* key)
{
    LibraryElementSelectionCfg::Filters filters;
    if (json::exists(object, key)) {
        for (const ConstJsonObject& filter : json::getObjectList(object, key))
            filters.emplace_back(json::getString(filter, "FieldName"), json::getString(filter, "Value"));
    }
    return filters;
}

} // namespace

void LibraryElementSelectionCfg::serializeCallbackInfoToAdditionalInfo()
{
    m_additionalInfo = JsonDocument()
                           .add("CallbackService", m_callBackService)
                           .add("EntityType", m_entityType)
                           .add("NewEntityFolder", m_newEntityFolder)
                           .toJson();
}

void LibraryElementSelectionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeFilter = [](json::Writer& writer, const auto& filter) {
        writer.add("FieldName", filter.first).add("Value", filter.second);
    };
    json::Writer(object, allocator)
        .add("CollectionName", m_collectionName)
        .addObjects("AdditionalFilters", m_additionalInfoFilters, writeFilter)
        .addObjects("MetadataInfo", m_metaDataFilters, writeFilter)
        .add("CallbackService", m_callBackService)
        .add("CallbackAction", m_callBackAction)
        .add("EntityType", m_entityType)
        .add("RequestingEntityID", static_cast<int64_t>(m_requestingEntityID))
        .add("UiServiceURL", m_uiServiceUrl)
        .add("AdditionalInfo", m_additionalInfo)
        .add("NewEntityFolder", m_newEntityFolder)
        .add("PropertyName", m_propertyName);
}

void LibraryElementSelectionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("CollectionName", m_collectionName)
        .read("CallbackService", m_callBackService)
        .read("CallbackAction", m_callBackAction)
        .read("EntityType", m_entityType)
        .read("UiServiceURL", m_uiServiceUrl)
        .read("AdditionalInfo", m_additionalInfo)
        .read("NewEntityFolder", m_newEntityFolder)
        .read("PropertyName", m_propertyName);
    m_requestingEntityID = json::isUInt64(object, "RequestingEntityID")
                               ? json::getUInt64(object, "RequestingEntityID")
                               : static_cast<UID>(json::getInt64(object, "RequestingEntityID"));
    m_additionalInfoFilters = readSelectionFilters(object, "AdditionalFilters");
    m_metaDataFilters = readSelectionFilters(object, "MetadataInfo");
}

} // namespace bv
