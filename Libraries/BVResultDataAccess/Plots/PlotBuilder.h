#pragma once

#include "BVGui/Plots/Plot1DCfg.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"

/// Stores fresh datasets and shows them as plots: add the curves of one plot, build it, and go on with the next. The
/// entities get the extender's callbacks. Empty input is only logged; other failures are thrown.
class BV_RESULT_DATA_ACCESS_EXPORT PlotBuilder {
public:
    /// The extender must outlive it.
    PlotBuilder(ResultCollectionExtender& extender, bv::ApplicationBase* application);

    /// Stores the datasets as the series "Dataset/<name>", and gives the curve its query. The quantity is the record
    /// inside one of the datasets. A curve without an entity name is named by its title, below the plot.
    void addCurve(std::list<DatasetDescription>&& datasets, bv::Plot1DCurveCfg& curve, const std::string& name,
                  const MetadataQuantity& quantity);
    void addCurve(DatasetDescription&& dataset, bv::Plot1DCurveCfg& curve, const std::string& name,
                  const MetadataQuantity& quantity);

    /// Adds the new series to the model, and then the plot with its curves.
    void buildPlot(bv::Plot1DCfg& plot, bool saveModel = true);
    /// Stores the plot with its curves and returns their entities, without adding anything to the model: the caller
    /// adds them once the extender's new series are in it.
    bv::NewModelStateInfo storePlot(bv::Plot1DCfg& plot);

    size_t getNumberOfCurves() const { return m_curves.size(); }

    /// The series of the curves added from now on take the place of the earlier series of their names, as the results
    /// of a run take the place of those of the run before, rather than coming beside them with a number.
    void replaceEarlierSeries() { m_replacing = true; }

private:
    bv::NewModelStateInfo storePlotAndCurves(bv::Plot1DCfg& plot);

    ResultCollectionExtender& m_extender;
    bv::ApplicationBase* m_application;
    std::list<EntityResult1DCurve> m_curves;
    bool m_replacing = false;
};
