#pragma once

#include "BVViewer/Export.h"
#include "BVWidgets/Plots/Plot.h"

namespace bv {

/// A plot that holds one dataset for each entity.
class BV_VIEWER_EXPORT PlotManager : public Plot {
public:
    using Plot::Plot;

    /// Deletes the dataset that the entity had before.
    void addDatasetToCache(PlotDataset* dataset) override;
};

} // namespace bv
