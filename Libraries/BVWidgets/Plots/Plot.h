#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/PlotBase.h"

#include <map>

namespace bv {

/// A plot that owns its datasets, ordered by entity ID and then by age.
class BV_WIDGETS_EXPORT Plot : public PlotBase {
public:
    using PlotBase::PlotBase;

    PlotDataset* findDataset(PolarPlotCurve* curve) override;
    PlotDataset* findDataset(QwtPlotCurve* curve) override;
    std::list<PlotDataset*> findDatasets(UID entityID) override;
    std::list<PlotDataset*> getAllDatasets() const override;
    void addDatasetToCache(PlotDataset* dataset) override;

    bool hasCachedEntity(UID entityID) const { return m_cache.contains(entityID); }

    /// Whether any dataset of the entity had another version.
    bool changeCachedDatasetEntityVersion(UID entityID, UID version);

    /// Deletes the datasets of the entity.
    void removeFromCache(UID entityID) { m_cache.erase(entityID); }

protected:
    void clearCache() override { m_cache.clear(); }
    void detachAllCached() override;

private:
    std::multimap<UID, std::unique_ptr<PlotDataset>> m_cache;
};

} // namespace bv
