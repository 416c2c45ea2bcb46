#pragma once

#include "BVModelEntities/Visualisations/EntityVis2D3D.h"

/// A scalar on the faces of a Cartesian mesh, shown on one plane of that mesh.
class BV_MODEL_ENTITIES_EXPORT EntityVisCartesianFaceScalar : public EntityVis2D3D {
public:
    BV_ENTITY_CLASS(EntityVisCartesianFaceScalar);
    using EntityVis2D3D::EntityVis2D3D;

    void createProperties() override;
    /// Always true.
    bool updatePropertyVisibilities() override;
};
