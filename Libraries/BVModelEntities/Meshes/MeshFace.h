/*
 * Holds the surface number and bounding box of a mesh face; the setters go through changeField,
 * and describeFields names what is stored.
 */
#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Geometry/BoundingBox.h"

/// One surface of a mesh.
class BV_MODEL_ENTITIES_EXPORT MeshFace : public DataEntity {
public:
    using DataEntity::DataEntity;

    int getSurfaceId() const { return m_surfaceId; }
    void setSurfaceId(int id) { changeField(m_surfaceId, id); }

    // A change made through this reference bypasses changeField, unlike one made with
    // setBoundingBox.
    BoundingBox& getBoundingBox() { return m_boundingBox; }
    const BoundingBox& getBoundingBox() const { return m_boundingBox; }
    void setBoundingBox(const BoundingBox& box) { changeField(m_boundingBox, box); }

    bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    int m_surfaceId = 0;
    BoundingBox m_boundingBox;
};
