/*
 * Passes this service's Application class to the foundation's export macro.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "SpiceLinkService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::spiceLink::Application)
