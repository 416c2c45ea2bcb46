#pragma once

#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"

namespace bv {

// What the sources of the block builders have in common.

using ItemFlag = GraphicsItemCfg::GraphicsItemFlag;
using StyleEntry = ColorStyleValueEntry;

template <typename Item, typename... Arguments>
std::unique_ptr<Item> createPart(std::string name, Arguments&&... arguments)
{
    auto item = std::make_unique<Item>(std::forward<Arguments>(arguments)...);
    item->setName(std::move(name));
    return item;
}

inline std::unique_ptr<Painter2D> createStyleRef(StyleEntry entry)
{
    return std::make_unique<StyleRefPainter2D>(entry);
}

/// A copy of the painter, or for null a reference to the entry.
inline std::unique_ptr<Painter2D> copyOr(const Painter2D* painter, StyleEntry entry)
{
    return painter ? painter->createCopy() : createStyleRef(entry);
}

} // namespace bv
