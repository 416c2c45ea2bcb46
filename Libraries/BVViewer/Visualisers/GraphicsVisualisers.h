#pragma once

#include "BVViewer/Visualisers/Visualiser.h"

namespace bv::viewer {

/// Opens a graphics editor, unless another one is selected too.
class GraphicsVisualiser : public Visualiser {
public:
    explicit GraphicsVisualiser(SceneNodeBase& node) : Visualiser(node, ViewType::Graphics) {}

    bool requestVisualization(const VisualiserState& state, HandledVisualisers& handled) override;
    void childAdded(SceneNodeBase* child) override;
    void setViewIsOpen(bool open) override;
    std::string getVisualiserTypeName() const override { return "Graphics"; }
};

/// Something that lies in the nearest graphics editor above it.
class GraphicsElementVisualiser : public Visualiser {
public:
    explicit GraphicsElementVisualiser(SceneNodeBase& node) : Visualiser(node, ViewType::Graphics) {}

    std::string getViewEntityName() const override;
    /// Its view is its editor's, open or not, also for an element that came after the editor opened.
    bool getViewIsOpen() const override;
};

class GraphicsItemVisualiser : public GraphicsElementVisualiser {
public:
    using GraphicsElementVisualiser::GraphicsElementVisualiser;

    bool requestVisualization(const VisualiserState& state, HandledVisualisers& handled) override;
    std::string getVisualiserTypeName() const override { return "GraphicsItem"; }
};

/// A connection comes with its editor, and is never requested alone.
class GraphicsConnectionVisualiser : public GraphicsElementVisualiser {
public:
    using GraphicsElementVisualiser::GraphicsElementVisualiser;

    bool requestVisualization(const VisualiserState&, HandledVisualisers&) override { return false; }
    std::string getVisualiserTypeName() const override { return "GraphicsConnection"; }
};

} // namespace bv::viewer
