#include "BVModelEntities/Entity/EntityInformation.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVModelEntities/Entity/EntityBase.h"

namespace bv {

EntityInformation::EntityInformation(const EntityBase* entity)
    : BasicEntityInformation(entity->getBasicEntityInformation()), m_entityType(entity->getClassName())
{}

void EntityInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    BasicEntityInformation::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("EntityType", m_entityType);
}

void EntityInformation::setFromJsonObject(const ConstJsonObject& object)
{
    BasicEntityInformation::setFromJsonObject(object);
    m_entityType = json::getString(object, "EntityType");
}

} // namespace bv
