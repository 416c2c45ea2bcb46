/*
 * Exports the service's entry points to the foundation, bound to `Application`.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "CircuitSolverService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::circuits::Application)
