/*
 * Keeps the ID of the shelf element in a text property of the entity, which is created on the
 * first set and updated afterwards. Both methods look the property up twice, first as a text and
 * then as any type, to tell a missing property from one of the wrong type.
 */
#include "BVModelEntities/Library/LibraryEntityInterface.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"

namespace bv {

namespace {

constexpr char c_elementIdProperty[] = "LibraryElementID";
constexpr char c_elementIdMistyped[] = "LibraryElementID property is not of type string";

} // namespace

void LibraryEntityInterface::setLibraryElementID(UID id, EntityBase* entity)
{
    EntityProperties& properties = entity->getProperties();
    if (auto* property = properties.getProperty<EntityPropertiesString>(c_elementIdProperty)) {
        property->setValue(std::to_string(id));
    } else if (properties.getProperty(c_elementIdProperty)) {
        // A property of another type is left as it is, and the ID is not stored.
        BV_LOG_ERROR(c_elementIdMistyped);
    } else {
        EntityPropertiesString::createProperty("LibraryElement", c_elementIdProperty, std::to_string(id), "",
                                               properties)
            ->setVisible(false);
        entity->setModified();
    }
}

std::string LibraryEntityInterface::getLibraryElementID(EntityBase* entity)
{
    const EntityProperties& properties = entity->getProperties();
    if (const auto* property = properties.getProperty<EntityPropertiesString>(c_elementIdProperty))
        return property->getValue();
    if (!properties.getProperty(c_elementIdProperty))
        return std::to_string(invalidUID);
    // The empty result marks a property of the wrong type; a missing one has returned the text of
    // invalidUID above.
    BV_LOG_ERROR(c_elementIdMistyped);
    return {};
}

} // namespace bv
