/*
 * Declares the finite-integration solver entity together with the texts of its properties and
 * choices. They are static functions, so a reader can look a setting up without repeating its
 * spelling. Changing a returned text changes both what createProperties defines and what callers
 * look up.
 */
#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// A run of the finite-integration time-domain solver. Its ports, signals and monitors are entities below it.
class BV_MODEL_ENTITIES_EXPORT EntitySolverFITTD : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverFITTD);

    static std::string GetPropertyNameDebug() { return "Debug"; }
    static std::string GetPropertyNameMesh() { return "Mesh"; }
    static std::string GetPropertyNameTimesteps() { return "Timesteps"; }
    static std::string GetPropertyNameDimension() { return "Dimension"; }
    static std::string GetPropertyNameVolumeSelection() { return "Simulated volume"; }
    // The only dimension offered, and therefore also the default.
    static std::string GetPropertyValueDimension3D() { return "3D"; }
    static std::string GetPropertyValueVolumeFull() { return "Full"; }

    using EntitySolver::EntitySolver;

    void createProperties(const std::string& meshFolderName, bv::UID meshFolderID, const std::string& meshName,
                          bv::UID meshID);

protected:
    std::string getRunButton() const override { return "FIT-TD/Solver/Run Solver"; }
};
