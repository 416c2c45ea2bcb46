/*
 * Instantiates the foundation's export macro with the CST link's Application class.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "CstLinkService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::cstLink::Application)
