#include "BVModelEntities/Library/LibraryElementRequest.h"

#include "BVCore/Json/Json.h"

namespace bv {

void LibraryElementRequest::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("RequestingEntityID", m_requestingEntityID)
        .add("CollectionName", m_collectionName)
        .add("CallBackAction", m_callBackAction)
        .add("EntityType", m_entityType)
        .add("NewEntityFolder", m_newEntityFolder)
        .add("PropertyName", m_propertyName)
        .add("CallbackService", m_callBackService)
        .add("Value", m_value);
}

void LibraryElementRequest::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("RequestingEntityID", m_requestingEntityID)
        .read("CollectionName", m_collectionName)
        .read("CallBackAction", m_callBackAction)
        .read("EntityType", m_entityType)
        .read("NewEntityFolder", m_newEntityFolder)
        .read("PropertyName", m_propertyName)
        .read("CallbackService", m_callBackService)
        .read("Value", m_value);
}

} // namespace bv
