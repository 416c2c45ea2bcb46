#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

/// The settings of a categorisation that the dataset import service runs several times.
class BV_MODEL_ENTITIES_EXPORT EntityBatchImporter : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityBatchImporter);

    explicit EntityBatchImporter(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                 ModelState* modelState = nullptr);

    void createProperties();
    void addVisualizationNodes() override;

    /// What the names of the items that each run creates begin with.
    std::string getNameBase() const;
    uint32_t getNumberOfRuns() const;
};
