#pragma once

#include "BVWidgets/Base/SelectionData.h"

#include <span>
#include <vector>

namespace bv::viewer {

class SceneNodeBase;
class Visualiser;

/// All nodes of one selection. They share the list, which lives while the selection is applied.
using SelectedNodes = std::span<SceneNodeBase* const>;

/// The visualisers that have made themselves busy during one selection.
using HandledVisualisers = std::vector<Visualiser*>;

/// Why a node asks its visualisers to act.
struct VisualiserState {
    bool singleItemSelected = false;
    /// Whether the view that receives the data becomes the current one.
    bool setAsActiveView = true;
    /// Whether one of the node's views has been made current, or had the focus already.
    bool viewHandled = false;
    const SelectionData& selectionData;
    /// Empty when no selection is behind the request.
    SelectedNodes selectedNodes{};
};

} // namespace bv::viewer
