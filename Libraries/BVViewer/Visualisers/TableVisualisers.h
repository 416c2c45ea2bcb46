#pragma once

#include "BVViewer/Visualisers/Visualiser.h"

namespace bv::viewer {

/// Opens a table that the user has selected alone.
class TableVisualiser : public Visualiser {
public:
    explicit TableVisualiser(SceneNodeBase& node) : Visualiser(node, ViewType::Table) {}

    bool requestVisualization(const VisualiserState& state, HandledVisualisers& handled) override;
    std::string getVisualiserTypeName() const override { return "Table"; }
};

/// A range of a table. The service that owns the range opens the table, so there is nothing to send.
class RangeVisualiser : public Visualiser {
public:
    explicit RangeVisualiser(SceneNodeBase& node) : Visualiser(node, ViewType::Table) {}

    bool requestVisualization(const VisualiserState&, HandledVisualisers&) override { return true; }
    std::string getVisualiserTypeName() const override { return "Range"; }
};

} // namespace bv::viewer
