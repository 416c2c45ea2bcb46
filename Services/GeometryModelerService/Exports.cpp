/*
 * Hands the geometry Application to the foundation's macro for the service's exports.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "GeometryModelerService/Application/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(bv::geometry::Application)
