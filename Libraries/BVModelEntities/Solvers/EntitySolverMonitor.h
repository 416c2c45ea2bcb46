/*
 * Declares the monitor entity together with the texts of its properties and choices. The
 * definition, the visibility rules and outside readers can all use the same functions, so a
 * property is found under the text it was defined with. The visibility rules can be applied
 * directly through updatePropertyVisibilities, or as part of updateFromProperties, which calls
 * adaptProperties.
 */
#pragma once

#include "BVModelEntities/Solvers/SettingsContainer.h"

#include <string>

/// Which field the time-domain solver records, where, and how densely.
class BV_MODEL_ENTITIES_EXPORT EntitySolverMonitor : public SettingsContainer {
public:
    BV_ENTITY_CLASS(EntitySolverMonitor);

    // Together with the observed volume, this choice decides which sampling properties are shown.
    static std::string GetPropertyNameDomain() { return "Domain"; }
    static std::string GetPropertyValueDomainFrequency() { return "Frequency"; }
    static std::string GetPropertyValueDomainTime() { return "Time"; }

    // The text differs from the function's name: a lookup has to use "Geometry".
    static std::string GetPropertyNameDoF() { return "Geometry"; }
    static std::string GetPropertyValueDoFNode() { return "Node"; }
    static std::string GetPropertyValueDoFEdge() { return "Edge"; }

    static std::string GetPropertyNameFieldComp() { return "Field component"; }
    static std::string GetPropertyValueFieldCompElectr() { return "Electric"; }
    static std::string GetPropertyValueFieldCompMagnetic() { return "Magnetic"; }

    static std::string GetPropertyNameQuantity() { return "Quantity"; }
    static std::string GetPropertyValueQuantityVector() { return "Vector"; }
    static std::string GetPropertyValueQuantityComponentX() { return "X"; }
    static std::string GetPropertyValueQuantityComponentY() { return "Y"; }
    static std::string GetPropertyValueQuantityComponentZ() { return "Z"; }

    // Matters for the visibility in the time domain only, where "Full" asks for a single time step
    // and "Center-Point" for a sampling rate.
    static std::string GetPropertyNameVolume() { return "Observed Volume"; }
    static std::string GetPropertyValueVolumeFull() { return "Full"; }
    static std::string GetPropertyValueVolumePoint() { return "Center-Point"; }

    static std::string GetPropertyNameObservFreq() { return "Filter frequency"; }
    // Hidden only when the full volume is observed in the time domain; "Timestep" then takes its
    // place.
    static std::string GetPropertyNameMonitorFrequency() { return "Sampling rate"; }
    static std::string GetPropertyNameObservedTimeStep() { return "Timestep"; }

    explicit EntitySolverMonitor(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                 ModelState* modelState = nullptr);

    void createProperties();
    /// Shows the sampling properties that apply. True when that changed anything.
    bool updatePropertyVisibilities();

protected:
    // The result is passed on because it tells whether the grid looks different.
    bool adaptProperties() override { return updatePropertyVisibilities(); }
};
