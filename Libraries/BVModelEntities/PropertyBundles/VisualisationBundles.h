#pragma once

#include "BVModelEntities/PropertyBundles/PropertyBundle.h"

#include <list>

/// The vector field of a 3D result, as arrows or as the contour of one component.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleVis2D3D : public PropertyBundle {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;
};

/// A scalar field on the surface of a mesh, as points or as a contour.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleVisUnstructuredScalarSurface : public PropertyBundle {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;
};

/// A scalar field in a volume, as isosurfaces, as points or as a contour on the cutting plane.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleVisUnstructuredScalarVolume : public PropertyBundle {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;

    /// Whether the field is drawn on the cutting plane.
    bool is2dType(const EntityBase* host) const;
};

/// A vector field on the surface of a mesh, as arrows.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleVisUnstructuredVectorSurface : public PropertyBundle {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;
};

/// A vector field in a volume, as arrows, or as arrows or a contour on the cutting plane.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleVisUnstructuredVectorVolume : public PropertyBundle {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;

    /// Whether the field is drawn on the cutting plane.
    bool is2dType(const EntityBase* host) const;
};

/// A complex vector field in a volume, with the real quantity that is derived from it.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleVisVtkVectorVolumeComplex
    : public PropertyBundleVisUnstructuredVectorVolume {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;
};

/// A vector field in a volume at one of several times.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleVisVtkVectorVolumeTime : public PropertyBundleVisUnstructuredVectorVolume {
public:
    void setProperties(EntityBase* host) override;

    /// Offers the times, with seven significant digits, and selects the first.
    void setTimeList(EntityBase* host, const std::list<double>& times);
};
