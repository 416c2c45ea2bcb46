#pragma once

#include "BVModelEntities/Export.h"

/// An entity that can be asked to show the properties that matter for its current values.
class BV_MODEL_ENTITIES_EXPORT IPropertyHandling {
public:
    virtual ~IPropertyHandling() = default;

    /// True when a property was shown or hidden.
    virtual bool updatePropertyVisibilities() = 0;
};
