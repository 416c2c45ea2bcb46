#pragma once

#include "BVViewer/Visualisers/Visualiser.h"

namespace bv::viewer {

/// Opens a plot, unless the selection reaches into another one.
class PlotVisualiser : public Visualiser {
public:
    explicit PlotVisualiser(SceneNodeBase& node) : Visualiser(node, ViewType::View1D) {}

    bool requestVisualization(const VisualiserState& state, HandledVisualisers& handled) override;
    void showVisualisation(const VisualiserState& state, HandledVisualisers& handled) override;

    /// An open plot is loaded again when the client has time.
    void childAdded(SceneNodeBase* child) override;
    void setViewIsOpen(bool open) override;
    std::string getVisualiserTypeName() const override { return "Plot"; }

private:
    /// False when it is busy already.
    bool becomeBusy(HandledVisualisers& handled);

    /// Those that are this plot or one of its curves.
    std::vector<const SceneNodeBase*> getOwnNodes(SelectedNodes selection) const;
};

/// A curve in the nearest plot above it. It is dimmed while it is not selected.
class CurveVisualiser : public Visualiser {
public:
    explicit CurveVisualiser(SceneNodeBase& node) : Visualiser(node, ViewType::View1D) {}

    bool requestVisualization(const VisualiserState& state, HandledVisualisers& handled) override;
    void showVisualisation(const VisualiserState& state, HandledVisualisers& handled) override;
    void hideVisualisation(const VisualiserState& state, HandledVisualisers& handled) override;
    void nodeVisibilityChanged(bool visible) override;
    std::string getViewEntityName() const override;
    void setViewIsOpen(bool open) override;
    std::string getVisualiserTypeName() const override { return "Curve"; }

    /// Null for a curve outside a plot.
    PlotVisualiser* findPlot() const;

private:
    void setDimmed(bool dimmed) const;
};

} // namespace bv::viewer
