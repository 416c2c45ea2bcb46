#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/Export.h"

#include <memory>
#include <string>

class EntityBase;
class EntityContainer;

/// Finds entities below a root, the root included, for all the entity lists of one operation. The tree is walked
/// when the first of them asks, and must not change while the index lives. Of namesakes, the first in pre-order counts.
class BV_MODEL_ENTITIES_EXPORT EntityTreeIndex {
public:
    /// Without a root nothing is found.
    EntityTreeIndex(EntityBase* root);
    ~EntityTreeIndex();

    bool hasRoot() const { return m_root != nullptr; }

    EntityContainer* findContainerFromID(bv::UID id) const;
    EntityContainer* findContainerFromName(const std::string& name) const;
    EntityBase* findEntityFromID(bv::UID id) const;
    EntityBase* findEntityFromName(const std::string& name) const;

private:
    struct Tables;

    const Tables& getTables() const;

    EntityBase* m_root;
    mutable std::unique_ptr<Tables> m_tables;
};
