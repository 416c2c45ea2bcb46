/*
 * Defines the end of a pipeline whose number of inputs is itself a property. createProperties sets
 * up the settings and the first connectors; updateFromProperties later compares the connectors
 * with the wanted number and rebuilds them if they differ.
 */
#include "BVBlockEntities/Pipelines/EntityBlockStorage.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <algorithm>

BV_REGISTER_ENTITY(EntityBlockStorage);

EntityBlockStorage::EntityBlockStorage(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityBlockPipelineBase(id, parent, observer, modelState,
                              {"Store in Database", getIconName(), bv::DefaultColor::Lime, "DataBase.svg"})
{}

void EntityBlockStorage::createProperties()
{
    const PropertyDefiner general(getProperties(), "General", "default");
    general.addInteger("Number of inputs", 1, 1, maxInputs);
    general.addBool("Create plot", false);
    general.addString("Plot name");
    // Must follow the properties, because the number of inputs is read from them.
    createConnectors();
}

// The caller names the group, so each parameter can have its own switch.
void EntityBlockStorage::createParameterProperties(const std::string& group)
{
    PropertyDefiner(getProperties(), group, "default").addBool("Constant for entire dataset", false);
}

void EntityBlockStorage::createConnectors()
{
    for (uint32_t index = 0; index < getNumberOfInputs(); ++index) {
        // The first input has no number: three inputs are named "Input", "Input1" and "Input2",
        // with the titles "Data Input", "Data Input 1" and "Data Input 2".
        const std::string number = index == 0 ? "" : std::to_string(index);
        addConnector({bv::ConnectorType::In, "Input" + number, index == 0 ? "Data Input" : "Data Input " + number});
    }
}

bool EntityBlockStorage::updateFromProperties()
{
    // With an equal count the connectors are left alone, so editing the plot name does not rebuild
    // the block.
    if (getConnectorCount() != getNumberOfInputs()) {
        clearConnectors();
        createConnectors();
        createBlockItem();
    }
    getProperties().forceResetUpdateForAllProperties();
    return true;
}

// The lower bound also keeps the result from wrapping: -3 gives 0 inputs.
uint32_t EntityBlockStorage::getNumberOfInputs() const
{
    // Only the grid keeps to a property's range; a script need not.
    return std::clamp(PropertyHelper::getIntegerPropertyValue(this, "Number of inputs"), 0, maxInputs);
}

std::list<std::string> EntityBlockStorage::getInputNames() const
{
    std::list<std::string> names;
    for (const auto& [name, connector] : getAllConnectors()) {
        if (name != getSeriesConnectorName())
            names.push_back(name);
    }
    return names;
}

bool EntityBlockStorage::getCreatePlot() const
{
    return PropertyHelper::getBoolPropertyValue(this, "Create plot");
}

std::string EntityBlockStorage::getPlotName() const
{
    return PropertyHelper::getStringPropertyValue(this, "Plot name");
}
