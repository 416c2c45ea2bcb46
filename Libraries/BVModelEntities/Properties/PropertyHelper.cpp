/*
 * Sets a selection by text or by new options, and tells whether a property exists, on top of the
 * header's typed getters.
 */
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <algorithm>
#include <stdexcept>

void PropertyHelper::setSelectionPropertyValue(const std::string& value, EntityBase* entity, Text name, Text group)
{
    EntityPropertiesSelection* selection = getSelectionProperty(entity, name, group);
    // The test comes before the change, so a refused text leaves the selection as it was.
    if (!selection->hasOption(value))
        throw std::runtime_error("Tried to set a value that is not an option in the selection entity.");
    selection->setValue(value);
}

void PropertyHelper::setSelectionPropertyValue(const EntityPropertiesSelection::Texts& options, EntityBase* entity,
                                               Text name, Text group)
{
    getSelectionProperty(entity, name, group)->resetOptions(options);
}

bool PropertyHelper::hasProperty(const EntityBase* entity, Text name, Text group)
{
    const EntityProperties& properties = entity->getProperties();
    // With a group, or with a name that is no key, the set itself does the lookup. Otherwise a
    // property of that name counts whatever its group.
    if (!group.empty() || !EntityProperties::isKey(name))
        return properties.propertyExists(name, group);

    // The set would take such a name for a key.
    return std::ranges::any_of(properties.getListOfAllProperties(),
                               [name](const EntityPropertiesBase* property) { return property->getName() == name; });
}
