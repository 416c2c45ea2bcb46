/*
 * Defines what a field monitor records and shows only the sampling settings that fit the chosen
 * domain and volume. createProperties adds all the settings and then applies the visibility once;
 * later changes reach the same rules through adaptProperties.
 */
#include "BVModelEntities/Solvers/EntitySolverMonitor.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntitySolverMonitor);

EntitySolverMonitor::EntitySolverMonitor(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                         ModelState* modelState)
    : SettingsContainer(id, parent, observer, modelState)
{
    setDefaultIcon("Default/Monitor");
}

void EntitySolverMonitor::createProperties()
{
    const PropertyDefiner settings(getProperties(), "Monitor settings", "Monitor");
    settings.addSelection(GetPropertyNameDomain(), {GetPropertyValueDomainFrequency(), GetPropertyValueDomainTime()},
                          GetPropertyValueDomainFrequency());
    settings.addSelection(GetPropertyNameDoF(), {GetPropertyValueDoFNode(), GetPropertyValueDoFEdge()},
                          GetPropertyValueDoFNode());
    settings.addSelection(GetPropertyNameFieldComp(),
                          {GetPropertyValueFieldCompElectr(), GetPropertyValueFieldCompMagnetic()},
                          GetPropertyValueFieldCompElectr());
    settings.addSelection(GetPropertyNameQuantity(),
                          {GetPropertyValueQuantityVector(), GetPropertyValueQuantityComponentX(),
                           GetPropertyValueQuantityComponentY(), GetPropertyValueQuantityComponentZ()},
                          GetPropertyValueQuantityVector());
    // Negative frequencies are excluded; the largest double as upper bound sets no practical
    // limit.
    settings.addDouble(GetPropertyNameObservFreq(), 0.0, 0.0, std::numeric_limits<double>::max());
    settings.addCount(GetPropertyNameMonitorFrequency(), 1, 1);
    settings.inGroup("Volume selection")
        .addSelection(GetPropertyNameVolume(), {GetPropertyValueVolumeFull(), GetPropertyValueVolumePoint()},
                      GetPropertyValueVolumeFull());
    // Unlike the sampling rate, which is at least 1, a time step may be 0.
    settings.addCount(GetPropertyNameObservedTimeStep(), 0, 0);
    // Needs all the properties above, since it reads two selections and switches three other
    // properties by name. With the defaults "Frequency" and "Full", the time step is hidden.
    updatePropertyVisibilities();
}

bool EntitySolverMonitor::updatePropertyVisibilities()
{
    const auto getChoice = [this](const std::string& name) {
        return PropertyHelper::getSelectionPropertyValue(this, name);
    };

    // The whole volume is recorded at one time step only; everything else is sampled throughout the run.
    const bool inTimeDomain = getChoice(GetPropertyNameDomain()) == GetPropertyValueDomainTime();
    // "Time" with "Full" shows only "Timestep", and "Time" with "Center-Point" only "Sampling
    // rate". "Frequency" shows "Filter frequency" and "Sampling rate", whatever the volume.
    const bool isSnapshot = inTimeDomain && getChoice(GetPropertyNameVolume()) == GetPropertyValueVolumeFull();

    bool changed = getProperties().updateVisibility({GetPropertyNameObservFreq()}, !inTimeDomain);
    // This call and the next take opposite conditions, so exactly one of sampling rate and time
    // step is visible.
    changed |= getProperties().updateVisibility({GetPropertyNameMonitorFrequency()}, !isSnapshot);
    changed |= getProperties().updateVisibility({GetPropertyNameObservedTimeStep()}, isSnapshot);
    return changed;
}
