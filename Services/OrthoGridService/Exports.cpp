/*
 * Binds the Cartesian mesher's application class to the foundation's export macro.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "OrthoGridService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::orthogrid::Application)
