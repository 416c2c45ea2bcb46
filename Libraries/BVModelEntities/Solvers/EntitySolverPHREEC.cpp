/*
 * Registers the PHREEC solver entity, which defines no properties here.
 */
#include "BVModelEntities/Solvers/EntitySolverPHREEC.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntitySolverPHREEC);
