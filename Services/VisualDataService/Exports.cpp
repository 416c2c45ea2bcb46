/*
 * Applies the foundation's export macro to this service's Application class.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "VisualDataService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::visual::Application)
