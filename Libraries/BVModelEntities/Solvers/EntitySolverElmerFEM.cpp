/*
 * Registers the Elmer solver entity; its settings come from FiniteElementSolver.
 */
#include "BVModelEntities/Solvers/EntitySolverElmerFEM.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntitySolverElmerFEM);
