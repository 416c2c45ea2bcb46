#include "BVCADEntities/Annotations/EntityFieldMonitor.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"

EntityFieldMonitor::EntityFieldMonitor(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityFaceAnnotation(id, parent, observer, modelState)
{
    setDefaultIcons("Default/FieldDumpVisible", "Default/FieldDumpHidden");
    getProperties().updateVisibility({"Color", "Number of faces"}, false);
}

void EntityFieldMonitor::addFrequenciesProperty(const PropertyDefiner& general)
{
    general.addString("Frequencies").setToolTip("Comma separated list of dump frequencies.\nExample: 10, 12");
}

bool EntityFieldMonitor::updateFromProperties()
{
    const bool gridChanged = updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
    return gridChanged;
}
