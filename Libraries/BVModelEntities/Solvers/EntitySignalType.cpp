/*
 * Creates the settings of an excitation signal: a type, whose single option is preselected, and
 * two frequency limits.
 */
#include "BVModelEntities/Solvers/EntitySignalType.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntitySignalType);

EntitySignalType::EntitySignalType(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : SettingsContainer(id, parent, observer, modelState)
{
    setDefaultIcon("Default/Signal");
}

void EntitySignalType::createProperties()
{
    const PropertyDefiner signal(getProperties(), "Signal definition", "Signal type");
    signal.addSelection(GetPropertyNameExcitationType(), {GetValueSinGuasSignal()}, GetValueSinGuasSignal());
    // The limits start at 1 and 100, and each has a range from 0 to the largest double, which
    // rules out negative frequencies.
    signal.addDouble(GetPropertyNameMinFrequency(), 1.0, 0.0, std::numeric_limits<double>::max());
    signal.addDouble(GetPropertyNameMaxFrequency(), 100.0, 0.0, std::numeric_limits<double>::max());
}
