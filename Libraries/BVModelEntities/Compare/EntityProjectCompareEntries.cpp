/*
 * Implements the entries that a project comparison lists for entities found on one side only. The
 * common base class keeps the type of the entity in question in a read-only property, and the two
 * derived classes differ from each other only in their class and icon. The property has to be
 * created before the type is set or read.
 */
#include "BVModelEntities/Compare/EntityProjectCompareEntries.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

namespace bv {

// Only the two concrete classes are registered. The base class has protected constructors and
// serves just to share the property.
BV_REGISTER_ENTITY(EntityProjectCompareMissingEntitiy);
BV_REGISTER_ENTITY(EntityProjectCompareNewEntity);

void EntityProjectCompareEntry::createProperties()
{
    // The name and group must match those in the getter and the setter below, which look the
    // property up by both.
    EntityPropertiesString::createProperty("General", "Entity Type", "", "", getProperties())->setReadOnly(true);
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityProjectCompareEntry::updateFromProperties()
{
    setModified();
    return false;
}

std::string EntityProjectCompareEntry::getCompareEntityType() const
{
    return PropertyHelper::getStringPropertyValue(this, "Entity Type", "General");
}

void EntityProjectCompareEntry::setCompareEntityType(const std::string& type)
{
    PropertyHelper::setStringPropertyValue(type, this, "Entity Type", "General");
}

EntityProjectCompareMissingEntitiy::EntityProjectCompareMissingEntitiy(UID id, EntityBase* parent,
                                                                       EntityObserver* observer, ModelState* modelState)
    : EntityProjectCompareEntry(id, parent, observer, modelState)
{
    setDefaultIcon("Tree/MissingFile.png");
}

EntityProjectCompareNewEntity::EntityProjectCompareNewEntity(UID id, EntityBase* parent, EntityObserver* observer,
                                                             ModelState* modelState)
    : EntityProjectCompareEntry(id, parent, observer, modelState)
{
    setDefaultIcon("Tree/NewFile.png");
}

} // namespace bv
