/*
 * Keeps a list of index descriptions as properties, next to the selection of the project they
 * belong to. Each indexed field is a text property in the group "Indexes", named after the field.
 * The project selection sits in its own group, which is how the removal of the indexes tells it
 * apart.
 */
#include "BVModelEntities/DataImport/EntityDatabaseIndexManipulator.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntityDatabaseIndexManipulator);

namespace {

constexpr char indexedProjectGroup[] = "Project";
constexpr char indexedProjectProperty[] = "Project name";
constexpr char indexesGroup[] = "Indexes";

} // namespace

void EntityDatabaseIndexManipulator::createProperties(const std::string& projectName)
{
    PropertyDefiner(getProperties(), indexedProjectGroup).addProjectList(indexedProjectProperty, projectName);
}

std::string EntityDatabaseIndexManipulator::getSelectedProjectName() const
{
    return PropertyHelper::getProjectPropertyValue(this, indexedProjectProperty, indexedProjectGroup);
}

void EntityDatabaseIndexManipulator::createIndexes(const std::list<std::string>& fieldNames)
{
    for (const std::string& name : fieldNames) {
        // The name is looked up both without a group and in the index group. As properties are
        // added during the loop, a name that appears twice in the list is created once and
        // reported the second time.
        if (getProperties().propertyExists(name) || getProperties().propertyExists(name, indexesGroup))
            BV_LOG_WARNING("Index \"" << name << "\" already exists.");
        else
            PropertyDefiner(getProperties(), indexesGroup, "default").addString(name, "Ascending");
    }
}

void EntityDatabaseIndexManipulator::removeAllIndexes()
{
    for (const EntityPropertiesBase* property : getProperties().getListOfAllProperties()) {
        // Name and group are copied first, so that they do not depend on the property being
        // deleted.
        const std::string name = property->getName();
        const std::string group = property->getGroup();
        // Both name and group must match for a property to be kept. Anything else goes, whichever
        // group it is in.
        if (name != indexedProjectProperty || group != indexedProjectGroup)
            getProperties().deleteProperty(name, group);
    }
}
