#pragma once

#include "BVModelEntities/Solvers/SettingsContainer.h"

#include <string>

/// Where the time-domain solver is excited, by which signal, and in which field component.
class BV_MODEL_ENTITIES_EXPORT EntitySolverPort : public SettingsContainer {
public:
    BV_ENTITY_CLASS(EntitySolverPort);

    static std::string GetPropertyNameSignal() { return "Signal"; }

    static std::string GetPropertyNameSelectionMethod() { return "Location selection"; }
    static std::string GetValueSelectionMethodCentre() { return "Centre of calculation domain"; }
    static std::string GetValueSelectionMethodFree() { return "Free"; }
    static std::string GetPropertyNameXCoordinate() { return "X-Coordinate"; }
    static std::string GetPropertyNameYCoordinate() { return "Y-Coordinate"; }
    static std::string GetPropertyNameZCoordinate() { return "Z-Coordinate"; }

    static std::string GetPropertyNameExcitationAxis() { return "Excitation Axis"; }
    static std::string GetValueExcitationAxisX() { return "X-Axis"; }
    static std::string GetValueExcitationAxisY() { return "Y-Axis"; }
    static std::string GetValueExcitationAxisZ() { return "Z-Axis"; }

    static std::string GetPropertyNameExcitationTarget() { return "Excitation Target"; }
    static std::string GetValueExcitationTargetE() { return "E-Field"; }
    static std::string GetValueExcitationTargetH() { return "H-Field"; }

    explicit EntitySolverPort(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                              ModelState* modelState = nullptr);

    void createProperties(const std::string& signalFolderName, bv::UID signalFolderID, const std::string& signalName,
                          bv::UID signalID);

protected:
    /// Always asks for the grid to be refreshed.
    bool adaptProperties() override;
    /// Shows the coordinates for a free location only. True when that changed anything.
    bool UpdateVisibillity();
};
