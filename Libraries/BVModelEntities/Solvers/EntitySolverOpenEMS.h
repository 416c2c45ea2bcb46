#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// A finite-difference time-domain run of openEMS. Its frequencies are in the project's unit.
class BV_MODEL_ENTITIES_EXPORT EntitySolverOpenEMS : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverOpenEMS);

    using EntitySolver::EntitySolver;

    void createProperties(const std::string& meshFolderName, bv::UID meshFolderID, const std::string& meshName,
                          bv::UID meshID);

protected:
    std::string getRunButton() const override { return "OpenEMS/Solver/Run Solver"; }
};
