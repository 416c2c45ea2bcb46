/*
 * Checks the vectors of a run and turns them into one stored series with a voltage plot, a current
 * plot and a curve for each vector. Check and storage both get the sweep from the same table of
 * analyses, so they agree on which vector is the axis. For storage the axis is taken out of the
 * map and becomes a parameter shared by all datasets; the other vectors follow as datasets,
 * voltages before currents. Plots and curves are then written one by one and gathered in a list,
 * which goes to the model with the series in a single last step.
 */
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Plots/CurveFactory.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "CircuitSolverService/Editor/BlockEntityHandler.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bv::circuits {

namespace {

/// The sweep of an analysis, and how its results are named.
struct Axis {
    // The key of the axis in the map of vectors, which has to match in case too.
    const char* vector;
    // Ends the quantity names and begins the plot names: "out-TRAN" lies in "TRAN-Voltage".
    const char* tag;
    const char* parameter;
    const char* unit;
};

/// ngspice names the axis of a DC sweep after what it sweeps: a source's voltage, or a resistor's resistance.
std::optional<Axis> axisOf(const std::string& simulationType, const std::map<std::string, std::vector<double>>& vectors)
{
    // The type keeps its leading dot: ".TRAN" is known, "TRAN" is not.
    const std::string type = ElementNamingRegistry::toLower(simulationType);
    // With both sweeps present the voltage is the axis. With neither, "v-sweep" is still returned,
    // and the callers find it absent from the map and report that.
    if (type == ".dc" && vectors.contains("res-sweep") && !vectors.contains("v-sweep"))
        return Axis{"res-sweep", "DC", "sweep", "Ohm"};
    if (type == ".dc")
        return Axis{"v-sweep", "DC", "sweep", "V"};
    if (type == ".tran")
        return Axis{"time", "TRAN", "time", "s"};
    if (type == ".ac")
        return Axis{"frequency", "AC", "frequency", "Hz"};
    return std::nullopt;
}

} // namespace

// Returns the first problem met, in a fixed order: unknown analysis, no points, nothing but the
// axis, then the vectors in the order of the map. The later tests rely on the earlier ones, as the
// number of points is taken from the axis.
std::string BlockEntityHandler::checkResultVectors(const std::map<std::string, std::vector<double>>& vectors,
                                                   const std::string& simulationType,
                                                   const std::map<std::string, std::string>& elementNames)
{
    const std::optional<Axis> axis = axisOf(simulationType, vectors);
    if (!axis)
        return "The simulation type \"" + simulationType + "\" is unknown.";
    const auto sweep = vectors.find(axis->vector);
    if (sweep == vectors.end() || sweep->second.empty())
        return "ngspice computed no point of the analysis.";
    // The axis is itself an entry of the map, so a usable result has at least two.
    if (vectors.size() < 2)
        return "ngspice computed no vector beside the " + std::string(axis->parameter) + ".";
    for (const auto& [name, values] : vectors) {
        // The axis passes through this loop as well. Its length always agrees with itself, but its
        // values must be finite like all others.
        const std::string quantity =
            name == axis->vector ? std::string("the ") + axis->parameter : describeVector(name, elementNames);
        // With 100 values of "V(out)" for 101 time points the text reads: "ngspice computed 100
        // values of the voltage at node out for 101 points of the time."
        if (values.size() != sweep->second.size())
            return "ngspice computed " + std::to_string(values.size()) + " values of " + quantity + " for " +
                   std::to_string(sweep->second.size()) + " points of the " + axis->parameter + ".";
        if (!std::ranges::all_of(values, [](double value) { return std::isfinite(value); }))
            return "ngspice computed values of " + quantity + " that are not finite numbers.";
    }
    return {};
}

// Takes the vectors by value because it removes the axis from them. Lengths and finite values are
// not tested here; that is the work of `checkResultVectors`, which this function does not call.
// Each early return logs its reason and comes before anything is written.
void BlockEntityHandler::createResultCurves(std::map<std::string, std::vector<double>> vectors,
                                            const std::string& solverName, const std::string& simulationType,
                                            const std::map<std::string, std::string>& elementNames,
                                            ApplicationBase* application)
{
    BV_LOG_DETAILED("=== createResultCurves START === solverName=" + solverName + ", simulationType=" + simulationType);
    if (vectors.empty()) {
        BV_LOG_ERROR("No result vectors available");
        return;
    }
    BV_LOG_DETAILED("ResultVectors size: " << vectors.size());

    const std::optional<Axis> axis = axisOf(simulationType, vectors);
    if (!axis) {
        BV_LOG_ERROR("Unknown simulation type: " + simulationType);
        return;
    }
    const auto sweep = vectors.find(axis->vector);
    if (sweep == vectors.end()) {
        BV_LOG_ERROR(std::string("No ") + axis->vector + " vector found");
        return;
    }
    // The values are moved out before `erase`, which destroys the entry and makes the iterator
    // invalid. From here on the map holds just the quantities to be drawn.
    const std::vector<double> xValues = std::move(sweep->second);
    vectors.erase(sweep);
    if (xValues.empty()) {
        BV_LOG_ERROR(std::string("X-values are empty for simulation type: ") + axis->tag);
        return;
    }

    MetadataParameter parameter;
    parameter.parameterName = axis->parameter;
    parameter.parameterLabel = axis->parameter;
    parameter.unit = axis->unit;
    parameter.typeName = "double";
    for (const double x : xValues)
        parameter.values.emplace_back(x);
    BV_LOG_DETAILED("BaseParameter created: name=" << parameter.parameterName << ", label=" << parameter.parameterLabel
                                                   << ", unit=" << parameter.unit << ", #values=" << xValues.size());
    if (vectors.empty()) {
        BV_LOG_ERROR("No result vectors remaining after extracting sweep/time/frequency axis");
        return;
    }

    const std::string folder = solverName + "/Results/";
    const std::string voltagePlot = folder + axis->tag + "-Voltage";
    const std::string currentPlot = folder + axis->tag + "-Current";

    BV_LOG_DETAILED("Starting to create curves. Total result vectors: " << vectors.size());
    // One description serves all datasets, so that every curve refers to the same axis.
    const auto sharedParameter = std::make_shared<ParameterDescription>(parameter, false);
    std::list<DatasetDescription> datasets;
    std::vector<std::string> quantityNames;
    size_t voltages = 0;
    // Two passes over the map put all voltages before all currents. The curve loop at the end
    // depends on this order: it tells the plot of a curve by comparing its index with `voltages`.
    for (const bool currents : {false, true}) {
        for (const auto& [name, values] : vectors) {
            if (values.empty() || isCurrentVector(name) != currents)
                continue;
            std::string quantityName = displayNameOf(name, elementNames);
            // The quantity name becomes the last part of the curve's entity path, where a slash
            // would open a further level. An element "amp/R1" gives "amp.R1-DC".
            std::ranges::replace(quantityName, '/', '.');
            quantityName += std::string("-") + axis->tag;

            auto quantity = std::make_unique<QuantityDescriptionCurve>();
            quantity->reserveDatapointSize(values.size());
            for (const double value : values)
                quantity->addDatapoint(Variable(value));
            quantity->setName(quantityName);
            quantity->defineQuantityAsSingle("double", currents ? "A" : "V");
            quantity->getMetadataQuantity().quantityLabel = quantityName + (currents ? " [I]" : " [V]");
            DatasetDescription& dataset = datasets.emplace_back();
            dataset.setQuantityDescription(std::move(quantity));
            dataset.addParameterDescription(sharedParameter);
            // Kept in step with `datasets`: the same index means the same curve.
            quantityNames.push_back(quantityName);
            if (!currents)
                ++voltages;
        }
    }
    if (datasets.empty()) {
        BV_LOG_ERROR("No curves generated.");
        return;
    }

    // Fetched before the first write, since the plots and curves need entity IDs from the model.
    components::ModelComponent* const model = getModelComponent();
    if (!model) {
        BV_LOG_ERROR("Model not connected");
        return;
    }
    ResultCollectionExtender extender(application);
    // "Solvers/Run1" gives "Dataset/Run1". Without a slash, `npos` plus 1 wraps to 0, and the
    // whole name is used. The name is the same for each run of a solver, which lets a new series
    // replace the last one.
    const std::string seriesName = "Dataset/" + solverName.substr(solverName.find_last_of('/') + 1);
    extender.replaceSeries(seriesName);
    const uint64_t seriesIndex = extender.buildSeriesMetadata(datasets, seriesName);
    for (const DatasetDescription& dataset : datasets)
        extender.processDataPoints(&dataset, seriesIndex);
    const MetadataSeries* series = extender.findMetadataSeries(seriesIndex);
    NewModelStateInfo plots;

    // Writes one plot entity and notes it in `plots`; the model learns of it with
    // `storeCampaignChanges` at the end.
    const auto makePlot = [&](const std::string& name, const char* title, const char* yLabel) {
        Plot1DCfg configuration;
        configuration.setEntityName(name);
        configuration.setTitle(title);
        configuration.setXAxisParameter(axis->parameter);
        configuration.setYAxisLabel(yLabel);
        configuration.setYAxisLabelAutoDetermine(false);
        EntityResult1DPlot plot(model->createEntityUID());
        plot.setCallbackData(extender);
        plot.setName(name);
        plot.createProperties();
        plot.setStaticCurveQueryOptions(configuration);
        plot.storeToDataBase();
        plots.addTopologyEntity(plot);
    };
    // A plot is made only if it gets a curve. With three datasets and two voltages, both plots are
    // made; with two datasets and two voltages, the current plot is left out.
    if (voltages > 0)
        makePlot(voltagePlot, "Voltages", "Voltage [V]");
    if (datasets.size() > voltages)
        makePlot(currentPlot, "Currents", "Current [A]");

    // One iterator runs through both plots, so the currents go on in the sequence of colours where
    // the voltages stopped.
    PainterRainbowIterator painters;
    size_t count = 0;
    for (DatasetDescription& dataset : datasets) {
        const std::string& quantityName = quantityNames[count];
        Plot1DCurveCfg configuration;
        configuration.setTitle(quantityName);
        configuration.setLinePenPainter(painters.getNextPainter());
        // With two voltages, curves 0 and 1 go below the voltage plot and curve 2 below the
        // current plot. The path has to begin with the plot's own entity name to place the curve
        // under it.
        configuration.setEntityName((count < voltages ? voltagePlot : currentPlot) + "/" + quantityName);
        // The series may not have been found; the curve is then stored without the query settings
        // that `addToConfig` would supply.
        if (series)
            CurveFactory::addToConfig(*series, dataset.getQuantityDescription()->getMetadataQuantity(), configuration,
                                      application, &extender);
        EntityResult1DCurve curve(model->createEntityUID());
        curve.setCallbackData(extender);
        curve.setName(configuration.getEntityName());
        curve.createProperties(EntityResult1DCurve::Line);
        curve.setStaticCurveQueryOptions(configuration);
        curve.storeToDataBase();
        plots.addTopologyEntity(curve);
        ++count;
    }

    // Nothing of the run reaches the model before all of it is written. The series and its plots then go in as one
    // change, in which the series and the plots of the run before give way, those of another analysis too: a
    // failure, or a refusal, leaves the project as it was.
    extender.storeCampaignChanges(plots, {solverName + "/Results"});
    BV_LOG_DETAILED("=== createResultCurves END ===");
}

} // namespace bv::circuits
