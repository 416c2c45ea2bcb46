#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// A run of PHREEC. Its service adds the properties.
class BV_MODEL_ENTITIES_EXPORT EntitySolverPHREEC : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverPHREEC);

    using EntitySolver::EntitySolver;

protected:
    std::string getRunButton() const override { return "PHREEC/Solver/Run Solver"; }
};
