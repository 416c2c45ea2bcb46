#pragma once

#include "BVModelEntities/PropertyBundles/PropertyBundle.h"

/// The range, function and resolution of a colour scale.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleScaling : public PropertyBundle {
public:
    void setProperties(EntityBase* host) override;
    bool updatePropertyVisibility(EntityBase* host) override;

    /// Records the range that a solver found. Does nothing for a host that lacks these hidden properties.
    void setGlobalRange(EntityBase* host, double min, double max);
};
