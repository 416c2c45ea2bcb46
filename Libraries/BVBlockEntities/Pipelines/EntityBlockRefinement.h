#pragma once

#include "BVBlockEntities/Pipelines/EntityBlockPipelineBase.h"

/// Offers the entities of one zone of the data lake.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockRefinement : public bv::EntityBlockPipelineBase {
public:
    BV_ENTITY_CLASS(EntityBlockRefinement);
    explicit EntityBlockRefinement(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                   ModelState* modelState = nullptr);

    static std::string getIconName() { return "Database_access.svg"; }
    static std::string getOutputConnectorName() { return "Entities in zone"; }

    /// A text of ZoneTagConverter.
    std::string getSelectedZone() const;

    void createProperties() override;
};
