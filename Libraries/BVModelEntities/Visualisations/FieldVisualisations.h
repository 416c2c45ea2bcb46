#pragma once

#include "BVModelEntities/PropertyBundles/PropertyBundleDataHandles.h"
#include "BVModelEntities/PropertyBundles/PropertyBundlePlane.h"
#include "BVModelEntities/PropertyBundles/PropertyBundleScaling.h"
#include "BVModelEntities/PropertyBundles/VisualisationBundles.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"

/// A visualisation whose settings are those of its kind's bundle and a colour scale. Kinds that can be drawn on a
/// cutting plane have the plane's settings in between, and show them while they are drawn so. `KindSettings` is the
/// handle in which the visual data service reads the kind's settings.
template <class KindBundle, class KindSettings>
class BV_MODEL_ENTITIES_EXPORT FieldVisualisation : public EntityVis2D3D {
public:
    using EntityVis2D3D::EntityVis2D3D;

    void createProperties() override
    {
        m_kind.setProperties(this);
        if constexpr (hasPlane)
            m_plane.setProperties(this);
        m_scaling.setProperties(this);
        updatePropertyVisibilities();
        getProperties().forceResetUpdateForAllProperties();
    }

    bool updatePropertyVisibilities() override
    {
        bool changed = m_kind.updatePropertyVisibility(this);
        if constexpr (hasPlane)
            changed |= m_kind.is2dType(this) ? m_plane.updatePropertyVisibility(this) : m_plane.hidePlane(this);
        changed |= m_scaling.updatePropertyVisibility(this);
        return changed;
    }

    void setGlobalRange(double min, double max) override { m_scaling.setGlobalRange(this, min, max); }

    /// What the picture's service would refuse to draw is refused where it is typed.
    void refuseUnusableProperties() override
    {
        const KindSettings settings(this);
        const PropertyBundleDataHandleScaling scaling(this);
    }

protected:
    KindBundle m_kind;

private:
    static constexpr bool hasPlane = requires { &KindBundle::is2dType; };

    PropertyBundlePlane m_plane;
    PropertyBundleScaling m_scaling;
};

/// A scalar on the surface of a mesh, as points or as a contour.
class BV_MODEL_ENTITIES_EXPORT EntityVisUnstructuredScalarSurface
    : public FieldVisualisation<PropertyBundleVisUnstructuredScalarSurface,
                                PropertyBundleDataHandleVisUnstructuredScalarSurface> {
public:
    BV_ENTITY_CLASS(EntityVisUnstructuredScalarSurface);
    using FieldVisualisation::FieldVisualisation;
};

/// A scalar in the volume of a mesh, as isosurfaces, as points or as a contour on a plane.
class BV_MODEL_ENTITIES_EXPORT EntityVisUnstructuredScalarVolume
    : public FieldVisualisation<PropertyBundleVisUnstructuredScalarVolume,
                                PropertyBundleDataHandleVisUnstructuredScalar> {
public:
    BV_ENTITY_CLASS(EntityVisUnstructuredScalarVolume);
    using FieldVisualisation::FieldVisualisation;
};

/// A vector field on the surface of a mesh, as arrows.
class BV_MODEL_ENTITIES_EXPORT EntityVisUnstructuredVectorSurface
    : public FieldVisualisation<PropertyBundleVisUnstructuredVectorSurface,
                                PropertyBundleDataHandleVisUnstructuredVectorSurface> {
public:
    BV_ENTITY_CLASS(EntityVisUnstructuredVectorSurface);
    using FieldVisualisation::FieldVisualisation;
};

/// A vector field in the volume of a mesh, as arrows or as a contour on a plane.
class BV_MODEL_ENTITIES_EXPORT EntityVisUnstructuredVectorVolume
    : public FieldVisualisation<PropertyBundleVisUnstructuredVectorVolume,
                                PropertyBundleDataHandleVisUnstructuredVector> {
public:
    BV_ENTITY_CLASS(EntityVisUnstructuredVectorVolume);
    using FieldVisualisation::FieldVisualisation;
};

/// A real quantity of the complex field in an EntityResultVtkComplex.
class BV_MODEL_ENTITIES_EXPORT EntityVisVtkVectorVolumeComplex
    : public FieldVisualisation<PropertyBundleVisVtkVectorVolumeComplex,
                                PropertyBundleDataHandleVisVectorVolumeComplex> {
public:
    BV_ENTITY_CLASS(EntityVisVtkVectorVolumeComplex);
    using FieldVisualisation::FieldVisualisation;
};

/// One step of the field in an EntityResultVtkTime.
class BV_MODEL_ENTITIES_EXPORT EntityVisVtkVectorVolumeTime
    : public FieldVisualisation<PropertyBundleVisVtkVectorVolumeTime, PropertyBundleDataHandleVisVectorVolumeTime> {
public:
    BV_ENTITY_CLASS(EntityVisVtkVectorVolumeTime);
    using FieldVisualisation::FieldVisualisation;

    /// The times to choose from. Call it after `createProperties`.
    void setTimeList(const std::list<double>& times);
};
