/*
 * Reads and writes the request that lets a user choose an element. The field table uses custom
 * functions for the filters and the requesting ID, and sets its own reading order.
 * serializeCallbackInfoToAdditionalInfo has to run after the callback service, entity type and
 * folder are set and before the request is written, since it copies their values at that moment.
 */
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"

#include "BVCore/Json/Json.h"

#include <array>

namespace bv {

namespace {

using Filters = LibraryElementSelectionCfg::Filters;

// Filters are written as an array of objects, so order and repeated field names are kept: the pair
// Type, R becomes {"FieldName":"Type","Value":"R"}.
constexpr auto writeFilters = [](json::Writer& writer, const char* key, const Filters& filters) {
    writer.addObjects(key, filters, [](json::Writer& entry, const auto& filter) {
        entry.add("FieldName", filter.first).add("Value", filter.second);
    });
};

// The list is cleared before the key is looked up, so a missing key means no filters, not the
// previous ones.
constexpr auto readFilters = [](const ConstJsonObject& object, const char* key, Filters& filters) {
    filters.clear();
    if (json::exists(object, key)) {
        for (const ConstJsonObject& filter : json::getObjectList(object, key))
            filters.emplace_back(json::getString(filter, "FieldName"), json::getString(filter, "Value"));
    }
};

// The ID is stored signed, and read in either width.
constexpr auto writeSignedID = [](json::Writer& writer, const char* key, UID id) {
    writer.add(key, static_cast<int64_t>(id));
};

// A stored -1 fails the unsigned test, so it is read as signed and cast back to the ID it came
// from.
constexpr auto readSignedID = [](const ConstJsonObject& object, const char* key, UID& id) {
    id = json::isUInt64(object, key) ? json::getUInt64(object, key) : static_cast<UID>(json::getInt64(object, key));
};

} // namespace

// The filters and the requesting entity are read last.
template <>
struct json::FieldTable<LibraryElementSelectionCfg> {
    using Cfg = LibraryElementSelectionCfg;
    static constexpr std::tuple fields{
        Field{"CollectionName", &Cfg::m_collectionName},
        CustomField{"AdditionalFilters", &Cfg::m_additionalInfoFilters, writeFilters, readFilters},
        CustomField{"MetadataInfo", &Cfg::m_metaDataFilters, writeFilters, readFilters},
        Field{"CallbackService", &Cfg::m_callBackService},
        Field{"CallbackAction", &Cfg::m_callBackAction},
        Field{"EntityType", &Cfg::m_entityType},
        CustomField{"RequestingEntityID", &Cfg::m_requestingEntityID, writeSignedID, readSignedID},
        Field{"UiServiceURL", &Cfg::m_uiServiceUrl},
        Field{"AdditionalInfo", &Cfg::m_additionalInfo},
        Field{"NewEntityFolder", &Cfg::m_newEntityFolder},
        Field{"PropertyName", &Cfg::m_propertyName}};
    // These are positions in the tuple above: 6 is the requesting entity, 1 and 2 are the filters.
    // Adding or moving a field means adjusting the numbers here.
    static constexpr std::array readOrder{0, 3, 4, 5, 7, 8, 9, 10, 6, 1, 2};
};

void LibraryElementSelectionCfg::serializeCallbackInfoToAdditionalInfo()
{
    // LibraryElement::deserializeCallbackInfoFromAdditionalInfo demands exactly these three keys
    // and returns false if one is renamed here.
    m_additionalInfo = JsonDocument()
                           .add("CallbackService", m_callBackService)
                           .add("EntityType", m_entityType)
                           .add("NewEntityFolder", m_newEntityFolder)
                           .toJson();
}

void LibraryElementSelectionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void LibraryElementSelectionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
