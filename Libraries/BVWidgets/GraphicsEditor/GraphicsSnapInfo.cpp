/*
 * Collects the connectors on which loose connection ends have landed and writes the resulting
 * connections into a change event. Origins and destinations are kept in separate lists, each with
 * at most one snap for a connection.
 */
#include "BVWidgets/GraphicsEditor/GraphicsSnapInfo.h"

#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVWidgets/Graphics/GraphicsItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"

#include <algorithm>

namespace bv {

void GraphicsSnapInfo::addSnap(Snap snap, bool isOrigin)
{
    // Both lists are searched, so a connector held for one end of a connection is not taken for
    // its other end too.
    const auto isSame = [&](const Snap& other) {
        return other.item == snap.item && other.connector == snap.connector && other.connection == snap.connection;
    };
    if (std::ranges::any_of(m_origins, isSame) || std::ranges::any_of(m_destinations, isSame))
        return;

    const QPointF end = isOrigin ? snap.connection->getOriginPos() : snap.connection->getDestPos();
    snap.distance = QLineF(snap.connector->getSceneCenter(), end).length();

    std::list<Snap>& snaps = isOrigin ? m_origins : m_destinations;
    // A rival at distance 4 gives way to a new snap at 3; on a tie the earlier one stays.
    if (const auto rival = std::ranges::find(snaps, snap.connection, &Snap::connection); rival != snaps.end()) {
        if (rival->distance <= snap.distance)
            return;
        snaps.erase(rival);
    }
    snaps.push_back(snap);
}

void GraphicsSnapInfo::fillEvent(GraphicsChangeEvent& event) const
{
    for (const Snap& snap : m_origins) {
        // A copy is changed, not the connection itself. If both ends snap, the event gets two
        // entries, each with one end altered.
        GraphicsConnectionCfg config = snap.connection->getConfiguration();
        config.setOriginUid(snap.item->getGraphicsItemUid());
        config.setOriginConnectable(snap.connector->getGraphicsItemName());
        event.addSnapInfo(std::move(config), true);
    }
    for (const Snap& snap : m_destinations) {
        GraphicsConnectionCfg config = snap.connection->getConfiguration();
        config.setDestinationUid(snap.item->getGraphicsItemUid());
        config.setDestinationConnectable(snap.connector->getGraphicsItemName());
        event.addSnapInfo(std::move(config), false);
    }
}

} // namespace bv
