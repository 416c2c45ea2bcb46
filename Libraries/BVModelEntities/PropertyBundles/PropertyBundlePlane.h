#pragma once

#include "BVModelEntities/PropertyBundles/PropertyBundle.h"

/// The position and orientation of a cutting plane.
class BV_MODEL_ENTITIES_EXPORT PropertyBundlePlane : public PropertyBundle {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;

    /// For visualisations that use no plane. True when any of its properties was visible.
    bool hidePlane(EntityBase* host);
};
