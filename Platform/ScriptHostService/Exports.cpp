/*
 * Names the class from which the foundation's library exports are made.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "ScriptHostService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::scriptHostService::Application)
