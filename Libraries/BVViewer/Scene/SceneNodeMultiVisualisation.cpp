/*
 * Passes a change of visibility on to the visualisers whose view is open, after the node's own
 * state has been updated.
 */
#include "BVViewer/Scene/SceneNodeMultiVisualisation.h"

#include "BVViewer/Visualisers/Visualiser.h"

namespace bv::viewer {

void SceneNodeMultiVisualisation::setVisible(bool visible)
{
    SceneNodeBase::setVisible(visible);
    for (Visualiser* visualiser : getVisualisers()) {
        if (visualiser->getViewIsOpen())
            visualiser->nodeVisibilityChanged(visible);
    }
}

} // namespace bv::viewer
