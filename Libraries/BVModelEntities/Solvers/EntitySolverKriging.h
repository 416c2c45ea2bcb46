#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

/// A Kriging run. It has only the properties that its creator adds.
class BV_MODEL_ENTITIES_EXPORT EntitySolverKriging : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverKriging);

    using EntitySolver::EntitySolver;
};
