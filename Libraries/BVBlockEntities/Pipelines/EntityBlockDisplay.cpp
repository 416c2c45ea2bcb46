/*
 * Defines the end of a pipeline, with one input and three properties that say what to show. The
 * class only holds these settings. The getters find the properties by the same literal names that
 * createProperties uses, so a name must be changed in both places.
 */
#include "BVBlockEntities/Pipelines/EntityBlockDisplay.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntityBlockDisplay);

EntityBlockDisplay::EntityBlockDisplay(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityBlockPipelineBase(id, parent, observer, modelState,
                              {"Display", getIconName(), bv::DefaultColor::Yellow, "Visualisation.svg"},
                              {getConnectorInput()})
{}

void EntityBlockDisplay::createProperties()
{
    const PropertyDefiner display(getProperties(), "Display", "default");
    display.addString("Description");
    // Both switches start on, so a new block asks for data and metadata.
    display.addBool("Show metadata", true);
    display.addBool("Show data", true);
}

std::string EntityBlockDisplay::getDescription() const
{
    return PropertyHelper::getStringPropertyValue(this, "Description");
}

bool EntityBlockDisplay::showData() const
{
    return PropertyHelper::getBoolPropertyValue(this, "Show data");
}

bool EntityBlockDisplay::showMetadata() const
{
    return PropertyHelper::getBoolPropertyValue(this, "Show metadata");
}
