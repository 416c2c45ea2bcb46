/*
 * Registers the GetDP solver entity; its settings come from FiniteElementSolver.
 */
#include "BVModelEntities/Solvers/EntitySolverGetDP.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntitySolverGetDP);
