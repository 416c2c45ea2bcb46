#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// An item that arranges its children side by side.
class BV_GUI_EXPORT GraphicsLayoutItemCfg : public GraphicsItemCfg {
public:
    /// Puts the item in the next free place.
    virtual void addChildItem(std::unique_ptr<GraphicsItemCfg> item) = 0;
};

} // namespace bv
