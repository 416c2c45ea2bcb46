/*
 * Instantiates the foundation's export macro for the solver service's Application class.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "FdtdSolverService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::fdtd::Application)
