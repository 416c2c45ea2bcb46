/*
 * Ties the foundation's service exports to the pipeline service's Application class.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "PipelineService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::pipeline::Application)
