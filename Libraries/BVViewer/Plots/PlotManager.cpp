/*
 * Replaces an entity's cached dataset when a different one arrives for the same entity ID.
 */
#include "BVViewer/Plots/PlotManager.h"

#include "BVWidgets/Plots/PlotDataset.h"

namespace bv {

void PlotManager::addDatasetToCache(PlotDataset* dataset)
{
    // Without this check, adding the same dataset again would delete it before it is stored.
    if (findDatasets(dataset->getEntityID()) == std::list{dataset})
        return;
    removeFromCache(dataset->getEntityID());
    Plot::addDatasetToCache(dataset);
}

} // namespace bv
