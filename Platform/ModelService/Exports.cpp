/*
 * Defines the library's foundation exports for this service's `Application` class.
 */
#include "ModelService/Application/Application.h"

#include "BVServiceFoundation/Lifecycle/Foundation.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::modelService::Application)
