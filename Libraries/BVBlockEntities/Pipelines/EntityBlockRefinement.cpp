/*
 * Defines a pipeline source with one output and a single property, the zone of the data lake. The
 * choices come from ZoneTagConverter, so its list decides what the user can pick, and
 * getSelectedZone returns the chosen text.
 */
#include "BVBlockEntities/Pipelines/EntityBlockRefinement.h"

#include "BVCore/DataLake/ZoneTag.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntityBlockRefinement);

EntityBlockRefinement::EntityBlockRefinement(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                             ModelState* modelState)
    : EntityBlockPipelineBase(id, parent, observer, modelState,
                              {"Data Lake Zone Access", getIconName(), bv::DefaultColor::DarkOrange, "DataBase.svg"},
                              {{bv::ConnectorType::Out, getOutputConnectorName()}})
{}

void EntityBlockRefinement::createProperties()
{
    const std::list<std::string> zones = bv::ZoneTagConverter::getAllZoneTagStrings();
    // The first zone is the default, and front() requires that the list is not empty.
    PropertyDefiner(getProperties(), "Data lake zone", "default").addSelection("Zone tag", zones, zones.front());
}

std::string EntityBlockRefinement::getSelectedZone() const
{
    return PropertyHelper::getSelectionPropertyValue(this, "Zone tag");
}
