/*
 * Hands this service's application class to the macro for the exports.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "TimeDomainService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::fittd::Application)
