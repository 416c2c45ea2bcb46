/*
 * Answers the box query of a mesh face from its stored bounding box, and names the two fields that
 * are stored.
 */
#include "BVModelEntities/Meshes/MeshFace.h"

#include "BVModelEntities/Entity/StoredFields.h"

bool MeshFace::getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax)
{
    return m_boundingBox.getBounds(xmin, xmax, ymin, ymax, zmin, zmax);
}

void MeshFace::describeFields(StoredFields& fields)
{
    fields.optional("SurfaceId", m_surfaceId).required("BoundingBox", m_boundingBox);
}
