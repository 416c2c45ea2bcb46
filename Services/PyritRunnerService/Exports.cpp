#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "PyritRunnerService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::pyrit::Application)
