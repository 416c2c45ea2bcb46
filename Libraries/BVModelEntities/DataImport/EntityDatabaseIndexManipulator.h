#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <list>
#include <string>

/// Describes the database indexes of a project, with one property for each indexed field. It creates none itself.
class BV_MODEL_ENTITIES_EXPORT EntityDatabaseIndexManipulator : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityDatabaseIndexManipulator);

    using TopologyEntity::TopologyEntity;

    void createProperties(const std::string& projectName);
    std::string getSelectedProjectName() const;

    /// The indexes are ascending. A name that is taken is reported and skipped.
    void createIndexes(const std::list<std::string>& fieldNames);
    void removeAllIndexes();
};
