/*
 * Adapts the common finite-element settings to Elmer by supplying just the run button and the
 * category for the property defaults.
 */
#pragma once

#include "BVModelEntities/Solvers/FiniteElementSolver.h"

#include <string>

/// An electrostatic run of Elmer.
class BV_MODEL_ENTITIES_EXPORT EntitySolverElmerFEM : public FiniteElementSolver {
public:
    BV_ENTITY_CLASS(EntitySolverElmerFEM);

    using FiniteElementSolver::FiniteElementSolver;

protected:
    std::string getRunButton() const override { return "ElmerFEM/Solver/Run Solver"; }
    std::string getDefaultCategory() const override { return "ElmerFEMSolver"; }
};
