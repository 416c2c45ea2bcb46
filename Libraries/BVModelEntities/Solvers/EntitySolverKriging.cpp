/*
 * Registers the Kriging solver entity, which adds no behaviour here.
 */
#include "BVModelEntities/Solvers/EntitySolverKriging.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntitySolverKriging);
