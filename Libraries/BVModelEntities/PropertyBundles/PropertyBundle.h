#pragma once

#include "BVModelEntities/Export.h"

class EntityBase;

/// A group of properties that several entity classes share. A host keeps the bundle as a member, and the properties
/// in its own set. Operations throw as PropertyHelper does when the host lacks a property of the bundle.
class BV_MODEL_ENTITIES_EXPORT PropertyBundle {
public:
    virtual ~PropertyBundle() = default;

    /// Creates the properties with their defaults. The host clears the update marks afterwards.
    virtual void setProperties(EntityBase* host) = 0;

    /// Shows the properties that matter for the current values and hides the others. True when that changed anything.
    virtual bool updatePropertyVisibility(EntityBase* host) = 0;
};
