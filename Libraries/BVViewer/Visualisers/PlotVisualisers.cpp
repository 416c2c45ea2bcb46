/*
 * Turns the selection of plots and curves into requests to the model service and into updates of a
 * plot view that is already open. A curve has no view of its own: it finds the plot above it and
 * hands requests over, while dimming and visibility go straight to the client under the plot's
 * view name. The busy flag, recorded in the shared handled list, lets a plot act once although
 * several of its curves report the same selection.
 */
#include "BVViewer/Visualisers/PlotVisualisers.h"

#include "BVCommunication/Actions/ResultViews.h"
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Requests/RequestVisIfNeededRequest.h"
#include "BVViewer/Visualisers/VisualiserSearch.h"
#include "BVViewer/Widget/Viewer.h"

#include <algorithm>

namespace bv::viewer {

namespace {

/// The plot that a visualiser is, or is a curve of; null for the other kinds.
const PlotVisualiser* getPlotOf(const Visualiser* visualiser)
{
    const auto* const curve = dynamic_cast<const CurveVisualiser*>(visualiser);
    return curve ? curve->findPlot() : dynamic_cast<const PlotVisualiser*>(visualiser);
}

/// Whether nothing but the first plot and its curves follows that plot in the selection.
bool namesOnePlot(SelectedNodes selection)
{
    // Visualisers of other kinds are passed over while no plot has been named. After that,
    // anything else ends the search: plot A and a curve of A give true, but A and then a table
    // give false, because the table yields null, which is not A.
    const PlotVisualiser* named = nullptr;
    for (const SceneNodeBase* node : selection) {
        for (const Visualiser* visualiser : node->getVisualisers()) {
            if (named && getPlotOf(visualiser) != named)
                return false;
            named = getPlotOf(visualiser);
        }
    }
    return true;
}

} // namespace

bool PlotVisualiser::becomeBusy(HandledVisualisers& handled)
{
    if (isBusy())
        return false;
    // Nothing here clears the flag again. The entry in handled records which plots have set it.
    setBusy(true);
    handled.push_back(this);
    return true;
}

std::vector<const SceneNodeBase*> PlotVisualiser::getOwnNodes(SelectedNodes selection) const
{
    std::vector<const SceneNodeBase*> nodes;
    for (const SceneNodeBase* node : selection) {
        // The projection maps each visualiser to its plot before it is compared, so the node of
        // the plot and the nodes of its curves all match.
        if (std::ranges::find(node->getVisualisers(), this, getPlotOf) != node->getVisualisers().end())
            nodes.push_back(node);
    }
    return nodes;
}

bool PlotVisualiser::requestVisualization(const VisualiserState& state, HandledVisualisers& handled)
{
    // The plot becomes busy before the selection is examined, so that after a refusal, too, its
    // other selected curves are turned away without another look.
    if (!becomeBusy(handled) || (!state.singleItemSelected && !namesOnePlot(state.selectedNodes)))
        return false;

    VisualisationCfg config = createVisualisationCfg(state, nullptr);
    // Without a filter the configuration names the entities of the whole selection. They are
    // replaced by those of this plot and its curves.
    config.setVisualisingEntities({});
    for (const SceneNodeBase* node : getOwnNodes(state.selectedNodes))
        config.addVisualisingEntity(node->getModelEntityID());
    sendRequest(std::move(config), actions::resultViews::SetupPlot);
    return true;
}

void PlotVisualiser::showVisualisation(const VisualiserState& state, HandledVisualisers& handled)
{
    if (!becomeBusy(handled))
        return;

    SceneNodeBase& plot = getNode();
    // The old entries are cleared before the first one is added. The flag on the node keeps a
    // later call from clearing what has been added since.
    if (!plot.getSelectionHandled()) {
        plot.setSelectionHandled(true);
        FrontendAPI::client().clearVisualizingEntitesFromView(plot.getName(), getViewType());
    }
    for (const SceneNodeBase* node : getOwnNodes(state.selectedNodes))
        FrontendAPI::client().addVisualizingEntityToView(node->getTreeItemID(), plot.getName(), getViewType());
}

void PlotVisualiser::childAdded(SceneNodeBase*)
{
    const Model* const model = getNode().getModel();
    // The request goes through the model's first viewer, so without a viewer nothing is asked.
    if (getViewIsOpen() && model && !model->getViewers().empty())
        RequestVisIfNeededRequest::makeRequest(model->getViewers().front()->getViewerID(), getEntityID(),
                                               "PlotVisualiser");
}

void PlotVisualiser::setViewIsOpen(bool open)
{
    Visualiser::setViewIsOpen(open);
    setViewIsOpenBelow<CurveVisualiser>(getNode(), open);
}

PlotVisualiser* CurveVisualiser::findPlot() const
{
    return findEnclosingVisualiser<PlotVisualiser>(getNode());
}

std::string CurveVisualiser::getViewEntityName() const
{
    const PlotVisualiser* const plot = findPlot();
    return plot ? plot->getViewEntityName() : std::string();
}

bool CurveVisualiser::requestVisualization(const VisualiserState& state, HandledVisualisers& handled)
{
    PlotVisualiser* const plot = findPlot();
    // With three curves of one plot selected, the first call sends the request for all of them,
    // and the other two get false from the busy plot.
    return plot && plot->requestVisualization(state, handled);
}

void CurveVisualiser::showVisualisation(const VisualiserState& state, HandledVisualisers& handled)
{
    // Each curve undims itself, even when the plot is busy already and skips its own part.
    setDimmed(false);
    if (PlotVisualiser* const plot = findPlot())
        plot->showVisualisation(state, handled);
}

void CurveVisualiser::hideVisualisation(const VisualiserState&, HandledVisualisers&)
{
    setDimmed(true);
}

void CurveVisualiser::setDimmed(bool dimmed) const
{
    // While the plot is closed nothing is sent; setViewIsOpen passes on the state of the selection
    // when it opens.
    if (const PlotVisualiser* const plot = findPlot(); plot && plot->getViewIsOpen())
        FrontendAPI::client().setCurveDimmed(getViewEntityName(), getEntityID(), dimmed, false);
}

void CurveVisualiser::nodeVisibilityChanged(bool visible)
{
    if (findPlot())
        FrontendAPI::client().setCurveVisible(getViewEntityName(), getEntityID(), visible, false);
    else
        BV_LOG_ERROR("Plot node not found for curve visualiser");
}

void CurveVisualiser::setViewIsOpen(bool open)
{
    Visualiser::setViewIsOpen(open);
    if (!open || !findPlot())
        return;

    // The view has no curves yet, so these wait in the client's queue.
    FrontendAPI::client().setCurveDimmed(getViewEntityName(), getEntityID(), !getNode().isSelected(), true);
    FrontendAPI::client().setCurveVisible(getViewEntityName(), getEntityID(), getNode().isVisible(), true);
}

} // namespace bv::viewer
