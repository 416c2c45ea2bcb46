/*
 * Keeps the datasets in a multimap from entity ID to dataset, so that one entity can have several.
 * The finders hand out plain pointers, which hold until the entry is erased; a search for a curve
 * walks over the entries and gives null where none matches.
 */
#include "BVWidgets/Plots/Plot.h"

#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"

namespace bv {

PlotDataset* Plot::findDataset(PolarPlotCurve* curve)
{
    for (const auto& [id, dataset] : m_cache) {
        if (dataset->getPolarCurve() == curve)
            return dataset.get();
    }
    return nullptr;
}

PlotDataset* Plot::findDataset(QwtPlotCurve* curve)
{
    for (const auto& [id, dataset] : m_cache) {
        if (dataset->getCartesianCurve() == curve)
            return dataset.get();
    }
    return nullptr;
}

std::list<PlotDataset*> Plot::findDatasets(UID entityID)
{
    std::list<PlotDataset*> datasets;
    for (auto [entry, end] = m_cache.equal_range(entityID); entry != end; ++entry)
        datasets.push_back(entry->second.get());
    return datasets;
}

std::list<PlotDataset*> Plot::getAllDatasets() const
{
    std::list<PlotDataset*> datasets;
    for (const auto& [id, dataset] : m_cache)
        datasets.push_back(dataset.get());
    return datasets;
}

// The key is the entity ID at this moment, and datasets with equal IDs keep the order in which
// they were added.
void Plot::addDatasetToCache(PlotDataset* dataset)
{
    m_cache.emplace(dataset->getEntityID(), dataset);
}

bool Plot::changeCachedDatasetEntityVersion(UID entityID, UID version)
{
    bool changed = false;
    for (PlotDataset* dataset : findDatasets(entityID)) {
        // The old version has to be compared before the next line overwrites it.
        changed = changed || dataset->getEntityVersion() != version;
        dataset->setEntityVersion(version);
    }
    return changed;
}

void Plot::detachAllCached()
{
    for (const auto& [id, dataset] : m_cache)
        dataset->detach();
}

} // namespace bv
