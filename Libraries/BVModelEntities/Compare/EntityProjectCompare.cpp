/*
 * Holds the two sides and the switches of a project comparison entirely in properties, with no
 * member variables behind them. `createProperties` has to run first, because the getters and
 * setters address the properties by name and group. A configuration fills in the compared side and
 * the switches, while the base side has its own setters.
 */
#include "BVModelEntities/Compare/EntityProjectCompare.h"

#include "BVCore/Project/ProjectCompareConfig.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

namespace bv {

BV_REGISTER_ENTITY(EntityProjectCompare);

EntityProjectCompare::EntityProjectCompare(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Tree/Compare");
    setDefaultIsEditable(true);
}

void EntityProjectCompare::createProperties()
{
    // The two loops make four texts, "Project" and "Version" in each of the groups "Base" and
    // "Comparison". As the names repeat, each later access must give the group as well.
    for (const char* side : {"Base", "Comparison"}) {
        for (const char* name : {"Project", "Version"})
            EntityPropertiesString::createProperty(side, name, "", "", getProperties())->setReadOnly(true);
    }
    // All three switches start as false, so a new entity compares nothing until a configuration or
    // a setter turns one on.
    for (const char* name : {"Compare Properties", "Compare Content", "Compare Results"})
        EntityPropertiesBoolean::createProperty("Settings", name, false, "", getProperties())->setReadOnly(true);
    getProperties().forceResetUpdateForAllProperties();
}

// Leaves the base project and version untouched, so the caller sets them separately. Each switch
// is overwritten, including those whose flag is missing: a configuration with only CompareData
// gives false for properties, true for content and false for results.
void EntityProjectCompare::setPropertiesFromConfig(const ProjectCompareConfig& config)
{
    setCompareProject(config.getTargetProjectName());
    setCompareVersion(config.getTargetProjectVersion());
    setCompareProperties(config.getFlags().has(ProjectCompareConfig::CompareProperties));
    // The flag for data is the one that the property calls content.
    setCompareContent(config.getFlags().has(ProjectCompareConfig::CompareData));
    setCompareResults(config.getFlags().has(ProjectCompareConfig::CompareResults));
}

// Only marks the entity as modified. No property here is shown or hidden depending on another, so
// there is nothing to adjust.
bool EntityProjectCompare::updateFromProperties()
{
    setModified();
    return false;
}

std::string EntityProjectCompare::getBaseProject() const
{
    // PropertyHelper takes the name before the group, whereas `createProperty` above takes the
    // group first. Both are plain texts, so a mix-up would still compile.
    return PropertyHelper::getStringPropertyValue(this, "Project", "Base");
}

void EntityProjectCompare::setBaseProject(const std::string& name)
{
    PropertyHelper::setStringPropertyValue(name, this, "Project", "Base");
}

std::string EntityProjectCompare::getBaseVersion() const
{
    return PropertyHelper::getStringPropertyValue(this, "Version", "Base");
}

void EntityProjectCompare::setBaseVersion(const std::string& version)
{
    PropertyHelper::setStringPropertyValue(version, this, "Version", "Base");
}

std::string EntityProjectCompare::getCompareProject() const
{
    return PropertyHelper::getStringPropertyValue(this, "Project", "Comparison");
}

void EntityProjectCompare::setCompareProject(const std::string& name)
{
    PropertyHelper::setStringPropertyValue(name, this, "Project", "Comparison");
}

std::string EntityProjectCompare::getCompareVersion() const
{
    return PropertyHelper::getStringPropertyValue(this, "Version", "Comparison");
}

void EntityProjectCompare::setCompareVersion(const std::string& version)
{
    PropertyHelper::setStringPropertyValue(version, this, "Version", "Comparison");
}

bool EntityProjectCompare::getCompareProperties() const
{
    return PropertyHelper::getBoolPropertyValue(this, "Compare Properties", "Settings");
}

void EntityProjectCompare::setCompareProperties(bool compare)
{
    PropertyHelper::setBoolPropertyValue(compare, this, "Compare Properties", "Settings");
}

bool EntityProjectCompare::getCompareContent() const
{
    return PropertyHelper::getBoolPropertyValue(this, "Compare Content", "Settings");
}

void EntityProjectCompare::setCompareContent(bool compare)
{
    PropertyHelper::setBoolPropertyValue(compare, this, "Compare Content", "Settings");
}

bool EntityProjectCompare::getCompareResults() const
{
    return PropertyHelper::getBoolPropertyValue(this, "Compare Results", "Settings");
}

void EntityProjectCompare::setCompareResults(bool compare)
{
    PropertyHelper::setBoolPropertyValue(compare, this, "Compare Results", "Settings");
}

} // namespace bv
