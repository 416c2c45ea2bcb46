#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// A finite-difference time-domain run, as older projects hold it. New ones are EntitySolverOpenEMS.
class BV_MODEL_ENTITIES_EXPORT EntitySolverFDTD : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverFDTD);

    using EntitySolver::EntitySolver;

    void createProperties(const std::string& meshFolderName, bv::UID meshFolderID, const std::string& meshName,
                          bv::UID meshID);

protected:
    std::string getRunButton() const override { return "FDTD/Solver/Run Solver"; }
};
