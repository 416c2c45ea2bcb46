#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// A run of Pyrit: either an electrostatic problem on a mesh, or a script of the user's.
class BV_MODEL_ENTITIES_EXPORT EntitySolverPyrit : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverPyrit);

    using EntitySolver::EntitySolver;

    void createProperties(const std::string& meshFolderName, bv::UID meshFolderID, const std::string& meshName,
                          bv::UID meshID, const std::string& scriptFolderName, bv::UID scriptFolderID,
                          const std::string& scriptName, bv::UID scriptID);

protected:
    std::string getRunButton() const override { return "Pyrit/Solver/Run Solver"; }
    bool adaptProperties() override;
};
