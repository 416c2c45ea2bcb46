/*
 * Offers an empty function as a link-time anchor for the library.
 */
#include "BVBlockEntities/Blocks/BlockEntitiesAPI.h"

void bv::BlockEntitiesAPI::initialize()
{}
