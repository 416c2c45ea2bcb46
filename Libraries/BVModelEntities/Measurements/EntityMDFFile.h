#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Measurements/MeasurementEntity.h"

namespace bv {

/// An MDF measurement file in the project tree, with its channels below it.
class BV_MODEL_ENTITIES_EXPORT EntityMDFFile : public MeasurementEntity<EntityContainer> {
public:
    BV_ENTITY_CLASS(EntityMDFFile);

    explicit EntityMDFFile(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                           ModelState* modelState = nullptr);

    entityType getEntityType() const override { return Topology; }
};

} // namespace bv
