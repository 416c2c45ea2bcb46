#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"

/// A container with settings of its own: selecting it shows its properties, and not those of its children.
class BV_MODEL_ENTITIES_EXPORT SettingsContainer : public EntityContainer {
public:
    using EntityContainer::EntityContainer;

    entityType getEntityType() const override { return Topology; }
    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }

    /// Marks the entity modified, lets the kind adapt its properties, and clears their update marks.
    bool updateFromProperties() override;

protected:
    /// Makes the properties fit each other's values. True when the grid looks different afterwards.
    virtual bool adaptProperties() { return false; }
};
