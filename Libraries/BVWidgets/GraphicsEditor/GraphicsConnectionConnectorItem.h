#pragma once

#include "BVWidgets/GraphicsShapes/GraphicsEllipseItem.h"

namespace bv {

/// The round marker at a loose end of a connection.
class BV_WIDGETS_EXPORT GraphicsConnectionConnectorItem : public GraphicsEllipseItem {
public:
    explicit GraphicsConnectionConnectorItem(GraphicsConnectionItem* connection);

    GraphicsConnectionItem* getConnection() const { return m_connection; }

    /// Exactly there: only the user's moves snap to the grid.
    void placeCenterAt(const QPointF& position);

    bool isInternalItem() const override { return true; }

protected:
    void graphicsElementStateChanged(const GraphicsElementStateFlags& state) override;

private:
    GraphicsConnectionItem* m_connection;
    bool m_isHovered = false;
};

} // namespace bv
