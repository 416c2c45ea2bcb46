/*
 * Hands this service's Application class to the macro that defines the exports.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "PhreecRunnerService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::phreec::Application)
