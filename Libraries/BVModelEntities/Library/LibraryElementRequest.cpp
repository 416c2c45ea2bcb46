/*
 * Reads and writes the request for one known element through a single field table, which covers
 * the inherited destination members and the two of its own. Nothing is reset before reading,
 * unlike in LibraryElement.
 */
#include "BVModelEntities/Library/LibraryElementRequest.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<LibraryElementRequest> {
    // JSON keys are case-sensitive: the action is "CallBackAction" here, but "CallbackAction" in
    // LibraryElementSelectionCfg, so neither spelling can be changed to match the other without
    // affecting stored or sent texts.
    static constexpr std::tuple fields{Field{"RequestingEntityID", &LibraryElementRequest::m_requestingEntityID},
                                       Field{"CollectionName", &LibraryElementRequest::m_collectionName},
                                       Field{"CallBackAction", &LibraryElementRequest::m_callBackAction},
                                       Field{"EntityType", &LibraryElementRequest::m_entityType},
                                       Field{"NewEntityFolder", &LibraryElementRequest::m_newEntityFolder},
                                       Field{"PropertyName", &LibraryElementRequest::m_propertyName},
                                       Field{"CallbackService", &LibraryElementRequest::m_callBackService},
                                       Field{"Value", &LibraryElementRequest::m_value}};
};

void LibraryElementRequest::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void LibraryElementRequest::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
