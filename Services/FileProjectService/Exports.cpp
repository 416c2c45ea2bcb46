/*
 * Defines the service's exports through the foundation macro, around fileProject::Application.
 */
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "FileProjectService/Application.h"

BV_DEFINE_FOUNDATION_EXPORTS(fileProject::Application)
