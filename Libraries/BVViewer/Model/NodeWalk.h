#pragma once

#include "BVViewer/Scene/SceneNodeBase.h"

namespace bv::viewer {

/// Visits the nodes of that kind in a branch: each node before its children, and these in their order.
template <typename Node = SceneNodeBase, typename Visit>
void forEachNode(SceneNodeBase* branch, Visit&& visit)
{
    if (auto* const node = dynamic_cast<Node*>(branch))
        visit(node);
    for (SceneNodeBase* child : branch->getChildren())
        forEachNode<Node>(child, visit);
}

} // namespace bv::viewer
