#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

namespace bv {

/// A finding of a project comparison: an entity that only one side has. Call `createProperties` on a new one first.
class BV_MODEL_ENTITIES_EXPORT EntityProjectCompareEntry : public TopologyEntity {
public:
    void createProperties();
    bool updateFromProperties() override;

    /// The class of the entity in question.
    std::string getCompareEntityType() const;
    void setCompareEntityType(const std::string& type);

protected:
    using TopologyEntity::TopologyEntity;
};

class BV_MODEL_ENTITIES_EXPORT EntityProjectCompareMissingEntitiy : public EntityProjectCompareEntry {
public:
    BV_ENTITY_CLASS(EntityProjectCompareMissingEntitiy);

    explicit EntityProjectCompareMissingEntitiy(UID id = invalidUID, EntityBase* parent = nullptr,
                                                EntityObserver* observer = nullptr, ModelState* modelState = nullptr);
};

class BV_MODEL_ENTITIES_EXPORT EntityProjectCompareNewEntity : public EntityProjectCompareEntry {
public:
    BV_ENTITY_CLASS(EntityProjectCompareNewEntity);

    explicit EntityProjectCompareNewEntity(UID id = invalidUID, EntityBase* parent = nullptr,
                                           EntityObserver* observer = nullptr, ModelState* modelState = nullptr);
};

} // namespace bv
