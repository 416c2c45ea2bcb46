#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Metadata/DatasetDependencyInfos.h"
#include "BVCore/Variable/Variable.h"

#include <list>
#include <string>
#include <vector>

namespace bv {
class Plot1DCfg;
class Plot1DCurveCfg;
class PlotDataset;
} // namespace bv

/// Turns the stored results that one curve description selects into plot datasets: one dataset per curve family,
/// that is per distinct quantity, series and value of every parameter but the x-axis parameter and the plot's
/// secondary parameters.
///
/// Runs on a worker thread: it touches no widget, and its datasets have no plot yet; the caller owns them.
class CurveDatasetFactory {
public:
    struct CurveData {
        bv::DatasetDependencyInfos dependencies;
        /// One entry per point, with the point's values of the secondary parameters.
        std::vector<bv::DatasetDependencyInfos> secondaryDependencies;
        std::vector<double> xValues;
        std::vector<bv::Variable> yValues;
    };

    /// Sets the plot's phase-in-degrees flag from the x-axis unit. Empty, with a note in the output window, when
    /// nothing can be shown. Throws on data that cannot be plotted, before any dataset is made.
    std::list<bv::PlotDataset*> createCurveDatasets(bv::Plot1DCfg& plot, const bv::Plot1DCurveCfg& curve);

    /// Groups the documents into families in the order of their first point. Points whose y value is not a number
    /// are left out, with one warning for all. `xAxisUnit` stays as it is when no unit is known.
    std::list<CurveData> createCurves(const bv::Plot1DCfg& plot, const bv::Plot1DCurveCfg& curve,
                                      const bv::ConstJsonArray& documents, std::string& xAxisUnit);

    /// One dataset for each family with points, in order. The x values are moved out of the families.
    std::list<bv::PlotDataset*> createDatasets(const bv::Plot1DCfg& plot, std::list<CurveData>& curves,
                                               const bv::Plot1DCurveCfg& curve, const std::string& xAxisUnit);

    /// Names the plot's x axis after the curve's decoder of the x-axis parameter: its label and, when its tuple has
    /// exactly one, its unit. Without such a decoder the axis takes the parameter's own name.
    static void labelXAxis(bv::Plot1DCfg& plot, const bv::Plot1DCurveCfg& curve);

    /// Integers and reals by value, a complex number by its real part, anything else as 0.
    static std::vector<double> convertToDoubles(const std::vector<bv::Variable>& values);
};
