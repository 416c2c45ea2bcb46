#include "BVCADEntities/Shapes/CADEntitiesAPI.h"

void bv::CADEntitiesAPI::initialize()
{}
