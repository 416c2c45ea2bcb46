#pragma once

#include "BVViewer/Model/NodeWalk.h"
#include "BVViewer/Visualisers/Visualiser.h"

namespace bv::viewer {

/// The node's own visualiser of that kind, or null.
template <typename Kind>
Kind* findVisualiser(const SceneNodeBase& node)
{
    for (Visualiser* visualiser : node.getVisualisers()) {
        if (auto* const found = dynamic_cast<Kind*>(visualiser))
            return found;
    }
    return nullptr;
}

/// That of the node or else of its nearest ancestor that has one, or null.
template <typename Kind>
Kind* findEnclosingVisualiser(const SceneNodeBase& start)
{
    for (const SceneNodeBase* node = &start; node; node = node->getParent()) {
        if (Kind* const found = findVisualiser<Kind>(*node))
            return found;
    }
    return nullptr;
}

/// Tells the visualisers of that kind below a node, but not the node's own, whether their view is open.
template <typename Kind>
void setViewIsOpenBelow(SceneNodeBase& top, bool open)
{
    forEachNode(&top, [&](const SceneNodeBase* node) {
        for (Visualiser* visualiser : node->getVisualisers()) {
            if (node != &top && dynamic_cast<Kind*>(visualiser))
                visualiser->setViewIsOpen(open);
        }
    });
}

} // namespace bv::viewer
