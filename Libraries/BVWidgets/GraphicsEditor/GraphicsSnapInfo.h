#pragma once

#include "BVWidgets/Export.h"

#include <list>

namespace bv {

class GraphicsChangeEvent;
class GraphicsConnectionItem;
class GraphicsItem;

/// The loose connection ends that lie on connectors after one move. For each end, the nearest connector wins.
class BV_WIDGETS_EXPORT GraphicsSnapInfo {
public:
    void addOriginSnap(const GraphicsItem* item, const GraphicsItem* connector,
                       const GraphicsConnectionItem* connection)
    {
        addSnap({item, connector, connection}, true);
    }
    void addDestSnap(const GraphicsItem* item, const GraphicsItem* connector, const GraphicsConnectionItem* connection)
    {
        addSnap({item, connector, connection}, false);
    }

    /// Adds each connection as it would be after the snap, origins first.
    void fillEvent(GraphicsChangeEvent& event) const;

private:
    struct Snap {
        const GraphicsItem* item;
        const GraphicsItem* connector;
        const GraphicsConnectionItem* connection;
        double distance = 0.0;
    };

    void addSnap(Snap snap, bool isOrigin);

    std::list<Snap> m_origins;
    std::list<Snap> m_destinations;
};

} // namespace bv
