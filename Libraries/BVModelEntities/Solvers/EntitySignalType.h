/*
 * Declares the settings of a signal along with the names of their properties, so that other code
 * can look them up without repeating the texts.
 */
#pragma once

#include "BVModelEntities/Solvers/SettingsContainer.h"

#include <string>

/// The shape and frequency range of a signal that excites the time-domain solver.
class BV_MODEL_ENTITIES_EXPORT EntitySignalType : public SettingsContainer {
public:
    BV_ENTITY_CLASS(EntitySignalType);

    // These texts identify the properties, so a changed text no longer matches those created under
    // the old one.
    static std::string GetPropertyNameExcitationType() { return "Excitation type"; }
    static std::string GetPropertyNameMinFrequency() { return "Minimum frequency"; }
    static std::string GetPropertyNameMaxFrequency() { return "Maximum frequency"; }
    static std::string GetValueSinGuasSignal() { return "Sinusoidal-Gauss"; }

    explicit EntitySignalType(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                              ModelState* modelState = nullptr);

    void createProperties();
    // A signal has no geometry, so the six coordinates stay untouched.
    bool getEntityBox(double&, double&, double&, double&, double&, double&) override { return false; }
};
