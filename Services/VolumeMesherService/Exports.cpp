/*
 * Defines the library's exported entry points for the service's Application class.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "VolumeMesherService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::tetMesher::Application)
