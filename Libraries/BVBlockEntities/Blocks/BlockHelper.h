#pragma once

#include "BVBlockEntities/Export.h"
#include "BVCore/Types/UID.h"

#include <map>
#include <memory>

class EntityContainer;

namespace bv {

class EntityBlock;
class EntityBlockConnection;

/// Operations on all the blocks of a diagram.
class BV_BLOCK_ENTITIES_EXPORT BlockHelper {
public:
    /// The IDs of the connections at each block that has any. Only connections with both ends among the blocks count;
    /// one from a block to itself is listed twice.
    static std::map<UID, UIDList> buildMap(const std::map<UID, std::shared_ptr<EntityBlockConnection>>& connections,
                                           const std::map<UID, std::shared_ptr<EntityBlock>>& blocks);

    /// Fetches the positions of the scene's visible blocks in one query. Call it right before all of them are drawn.
    static void prefetchCoordinates(const EntityContainer& scene);
};

} // namespace bv
