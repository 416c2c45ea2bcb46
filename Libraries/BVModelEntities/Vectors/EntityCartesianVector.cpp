/*
 * Describes the compressed vector's stored fields first and then adds those of the result type.
 */
#include "BVModelEntities/Vectors/EntityCartesianVector.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityCartesianVector);

void EntityCartesianVector::describeFields(StoredFields& fields)
{
    EntityCompressedVector::describeFields(fields);
    describeResultType(fields);
}
