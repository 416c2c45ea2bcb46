#pragma once

#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"

namespace bv {

/// The dot at which wires meet. It is copied and stored as a plain ellipse.
class BV_GUI_EXPORT BasicGraphicsIntersectionItem : public GraphicsEllipseItemCfg {
public:
    BasicGraphicsIntersectionItem()
    {
        setBackgroundPainter(std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemBorderColor));
        setGraphicsItemFlags({Moveable, Selectable, Connectable, SnapCenter, StateHandle, StateStyle});
    }
};

} // namespace bv
