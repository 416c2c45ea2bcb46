/*
 * Adds the class name to the basic information about an entity and carries both to and from JSON.
 * A single field table serves writing and reading, so a field added there takes part in both.
 */
#include "BVModelEntities/Entity/EntityInformation.h"

#include "BVCore/Json/Json.h"
#include "BVModelEntities/Entity/EntityBase.h"

namespace bv {

// The entity is dereferenced at once, so it must not be null.
EntityInformation::EntityInformation(const EntityBase* entity)
    : BasicEntityInformation(entity->getBasicEntityInformation()), m_entityType(entity->getClassName())
{}

template <>
struct json::FieldTable<EntityInformation> {
    static constexpr std::tuple fields{BaseFields<BasicEntityInformation>{},
                                       Field{"EntityType", &EntityInformation::m_entityType}};
};

void EntityInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void EntityInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
