#include "BVModelEntities/Files/EntityFileRawData.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntityFileRawData);
