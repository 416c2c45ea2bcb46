/*
 * Asks the model service for a graphics editor or an added item, and passes the editor's open
 * state down to the elements below it. An element takes its view's name and state from the nearest
 * editor above it, so nested nodes act on one view.
 */
#include "BVViewer/Visualisers/GraphicsVisualisers.h"

#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVViewer/Visualisers/VisualiserSearch.h"

#include <algorithm>

namespace bv::viewer {

bool GraphicsVisualiser::requestVisualization(const VisualiserState& state, HandledVisualisers&)
{
    const auto isEditor = [](const SceneNodeBase* node) {
        return findVisualiser<GraphicsVisualiser>(*node) != nullptr;
    };
    // An editor selected together with its own items still counts as one and goes ahead; with two
    // editors selected, each of them declines.
    if (!state.singleItemSelected && std::ranges::count_if(state.selectedNodes, isEditor) > 1)
        return false;
    sendRequest(createVisualisationCfg(state, &getNode()), actions::graphics::CreateEditor);
    return true;
}

void GraphicsVisualiser::childAdded(SceneNodeBase* child)
{
    // This reaches the nodes below the child, not the child's own visualiser, whose getViewIsOpen
    // asks the editor anyway.
    if (getViewIsOpen())
        setViewIsOpenBelow<GraphicsElementVisualiser>(*child, true);
}

void GraphicsVisualiser::setViewIsOpen(bool open)
{
    Visualiser::setViewIsOpen(open);
    setViewIsOpenBelow<GraphicsElementVisualiser>(getNode(), open);
}

std::string GraphicsElementVisualiser::getViewEntityName() const
{
    const GraphicsVisualiser* const editor = findEnclosingVisualiser<GraphicsVisualiser>(getNode());
    return editor ? editor->getViewEntityName() : std::string();
}

bool GraphicsElementVisualiser::getViewIsOpen() const
{
    // Without an editor, only the element's own flag can say.
    const GraphicsVisualiser* const editor = findEnclosingVisualiser<GraphicsVisualiser>(getNode());
    return editor ? editor->getViewIsOpen() : Visualiser::getViewIsOpen();
}

bool GraphicsItemVisualiser::requestVisualization(const VisualiserState& state, HandledVisualisers&)
{
    sendRequest(createVisualisationCfg(state, &getNode()), actions::graphics::AddItem);
    return true;
}

} // namespace bv::viewer
