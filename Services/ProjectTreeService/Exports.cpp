/*
 * Exports the foundation's entry points for this service, bound to its Application.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "ProjectTreeService/Service/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(projectTree::Application)
