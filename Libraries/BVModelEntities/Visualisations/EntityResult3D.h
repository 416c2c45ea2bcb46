#pragma once

#include "BVModelEntities/PropertyBundles/PropertyBundlePlane.h"
#include "BVModelEntities/PropertyBundles/PropertyBundleScaling.h"
#include "BVModelEntities/PropertyBundles/VisualisationBundles.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"

/// The vector field of an EntityResult3DData, which is its source, shown on a cutting plane.
class BV_MODEL_ENTITIES_EXPORT EntityResult3D : public EntityVis2D3D {
public:
    BV_ENTITY_CLASS(EntityResult3D);
    using EntityVis2D3D::EntityVis2D3D;

    void createProperties() override;
    bool updatePropertyVisibilities() override;
    void setGlobalRange(double min, double max) override { m_scaling.setGlobalRange(this, min, max); }

private:
    PropertyBundlePlane m_plane;
    PropertyBundleScaling m_scaling;
    PropertyBundleVis2D3D m_display;
};
