/*
 * Adapts the common finite-element settings to GetDP by supplying just the run button and the
 * category for the property defaults.
 */
#pragma once

#include "BVModelEntities/Solvers/FiniteElementSolver.h"

#include <string>

/// An electrostatic run of GetDP.
class BV_MODEL_ENTITIES_EXPORT EntitySolverGetDP : public FiniteElementSolver {
public:
    BV_ENTITY_CLASS(EntitySolverGetDP);

    using FiniteElementSolver::FiniteElementSolver;

protected:
    std::string getRunButton() const override { return "GetDP/Solver/Run Solver"; }
    std::string getDefaultCategory() const override { return "GetDPSolver"; }
};
