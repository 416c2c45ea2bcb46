#pragma once

#include "BVModelEntities/Results/EntityResultBase.h"
#include "BVModelEntities/Vectors/EntityCompressedVector.h"

/// The values of a field or of a diagonal matrix on a Cartesian mesh, in the layout of EntityMeshCartesianData.
class BV_MODEL_ENTITIES_EXPORT EntityCartesianVector : public EntityCompressedVector, public EntityResultBase {
public:
    BV_ENTITY_CLASS(EntityCartesianVector);
    using EntityCompressedVector::EntityCompressedVector;

protected:
    void describeFields(StoredFields& fields) override;
};
