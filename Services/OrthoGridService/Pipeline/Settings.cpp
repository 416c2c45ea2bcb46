/*
 * Combines a shape's own mesh priority with that of its attached material.
 */
#include "OrthoGridService/Pipeline/Settings.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"

namespace bv::orthogrid {

CartesianMeshMaterial* getMaterial(const EntityGeometry& shape)
{
    // The cast is unchecked: the data must be null or a CartesianMeshMaterial.
    return static_cast<CartesianMeshMaterial*>(shape.getData());
}

double getMeshPriority(const EntityGeometry& shape)
{
    double priority = readDouble(shape, "Mesh priority", 0);
    // Shape 2 with material 10 gives 12; without a material, 2.
    if (const CartesianMeshMaterial* material = getMaterial(shape))
        priority += material->meshPriority;
    return priority;
}

} // namespace bv::orthogrid
