#pragma once

#include "BVGui/Plots/Plot1DCfg.h"
#include "BVModelEntities/Export.h"

namespace bv {

/// An entity that the client shows as a plot of its children. Callers find it with a dynamic cast.
class BV_MODEL_ENTITIES_EXPORT IVisualisationPlot1D {
public:
    virtual ~IVisualisationPlot1D() = default;

    virtual Plot1DCfg getPlot() = 0;
    virtual void setPlot(const Plot1DCfg& plot) = 0;
    virtual bool visualisePlot() { return true; }
};

} // namespace bv
