/*
 * Works on a diagram's elements in bulk. One function turns a list of connections into an index by
 * block; the other collects the positions needed for drawing, so that storage is asked once and
 * not per block. They share no state.
 */
#include "BVBlockEntities/Blocks/BlockHelper.h"

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Storage/EntityAPI.h"

namespace bv {

std::map<UID, UIDList> BlockHelper::buildMap(const std::map<UID, std::shared_ptr<EntityBlockConnection>>& connections,
                                             const std::map<UID, std::shared_ptr<EntityBlock>>& blocks)
{
    std::map<UID, UIDList> connectionsByBlock;
    for (const auto& [key, connection] : connections) {
        const GraphicsConnectionCfg ends = connection->getConnectionCfg();
        // A connection with a loose or unknown end is dropped whole, so its other end does not
        // list it either.
        if (ends.hasOrigin() && ends.hasDestination() && blocks.contains(ends.getOriginUid()) &&
            blocks.contains(ends.getDestinationUid())) {
            // Connection 7 from block 1 to block 2 gives 1: [7] and 2: [7]. A block without
            // connections gets no entry.
            connectionsByBlock[ends.getOriginUid()].push_back(connection->getEntityID());
            connectionsByBlock[ends.getDestinationUid()].push_back(connection->getEntityID());
        }
    }
    return connectionsByBlock;
}

void BlockHelper::prefetchCoordinates(const EntityContainer& scene)
{
    EntityVersions positions;
    for (const EntityBase* child : scene.getAllChildren()) {
        const auto* block = dynamic_cast<const EntityBlock*>(child);
        // A hidden block is drawn as a removal, which needs no position.
        if (!block || block->getHidden())
            continue;
        const UID id = block->getCoordinateEntityID();
        // A position without a current version cannot be named in the query and is left out.
        if (const UID version = block->getCurrentEntityVersion(id); version != invalidUID)
            positions.emplace_back(id, version);
    }
    EntityAPI::prefetchEntities(positions);
}

} // namespace bv
