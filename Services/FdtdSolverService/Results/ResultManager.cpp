/*
 * Turns the text files of a solver run into one result series and the plots, curves and far-field
 * views that show it. Curves and far fields are first gathered in memory as m_datasets; nothing is
 * written until storeCurves builds the series from them, so the files must be added before that
 * call. Names tie the steps together: the part of a quantity name before its last slash picks the
 * plot of a curve, and "Farfields/" with the kind and the run label is the key by which the
 * far-field views find their data again. Points left out while reading are reported through
 * m_warnings.
 */
#include "FdtdSolverService/Results/ResultManager.h"

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/Variable/TupleDescriptionSingle.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVModelEntities/Plots/EntityResultFarfield.h"
#include "BVModelEntities/Setup/EntityParameter.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Metadata/DatasetFolder.h"
#include "BVResultDataAccess/Plots/CurveFactory.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "FdtdSolverService/Results/FarfieldTable.h"
#include "FdtdSolverService/Results/OutputReaders.h"
#include "FdtdSolverService/Run/PropertyReading.h"
#include "FdtdSolverService/Script/ScriptText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace bv::fdtd {

namespace {

constexpr EntityCallbackBase::CallbackFlags visualisationCallbacks = EntityCallbackBase::ownerCallbacks;

// Turns a missing model component into an exception, so that callers can hold a reference. The
// constructor binds m_model through it, and so no ResultManager comes into being without a model.
components::ModelComponent& requireModel(ApplicationBase& application)
{
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    return *model;
}

// The name up to its last slash: "A/B/C" gives "A/B". A name without a slash gives an empty group,
// for which storeCurves makes neither a plot nor a curve.
std::string groupOf(const std::string& quantityName)
{
    const size_t slash = quantityName.rfind('/');
    return slash == std::string::npos ? std::string() : quantityName.substr(0, slash);
}

} // namespace

// Reads the numeric value of each model parameter once, up front, so that all datasets of this
// object carry the same parameter values. Throws when there is no model.
ResultManager::ResultManager(ApplicationBase& application, std::filesystem::path workingFolder, std::string seriesName,
                             std::string resultsFolder)
    : m_application(application), m_model(requireModel(application)), m_workingFolder(std::move(workingFolder)),
      m_seriesName(std::move(seriesName)), m_resultsFolder(std::move(resultsFolder))
{
    const UIDList ids = ModelServiceAPI::getIDsOfFolderItemsOfType("Parameters", "EntityParameter", true);
    if (ids.empty())
        return;
    std::list<EntityInformation> information;
    ModelServiceAPI::getEntityInformation(ids, information);
    // Must come before the loop, which reads the entities one at a time.
    EntityAPI::prefetchEntities(information);
    for (const EntityInformation& item : information) {
        if (const std::unique_ptr<EntityParameter> parameter = EntityAPI::read<EntityParameter>(item)) {
            const std::string& name = parameter->getName();
            // The prefix "Parameters/" is 11 characters long, so "Parameters/Sub/a" is kept as
            // "Sub/a": folders below the root stay part of the name.
            m_parameters[name.starts_with("Parameters/") ? name.substr(11) : name] = parameter->getNumericValue();
        }
    }
}

ResultManager::~ResultManager() = default;

// Reads rows of numbers in one of two layouts. With a negative `column`, a row is x, the real part
// and an optional imaginary part, and nothing else. Otherwise `column` counts from zero, with x in
// column 0, and the value is real. One bad row fails the whole file; x and values then hold the
// rows before it and must not be used. A file without rows succeeds with empty vectors.
bool ResultManager::readCurveFile(const std::filesystem::path& path, int column, std::vector<double>& x,
                                  std::vector<std::complex<double>>& values, bool& isComplex,
                                  const std::filesystem::path& root)
{
    x.clear();
    values.clear();
    isComplex = false;
    const std::optional<std::string> text = outputReaders::readRunFile(path, root);
    if (!text)
        return false;
    std::istringstream file(*text);
    std::vector<double> numbers;
    for (std::string line; std::getline(file, line);) {
        // getline leaves the carriage return of a Windows line end in place; without this step a
        // blank line would not count as empty below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '%')
            continue;
        if (column < 0) {
            if (!outputReaders::readNumbers(line, numbers) || numbers.size() < 2 || numbers.size() > 3)
                return false;
            x.push_back(numbers[0]);
            values.emplace_back(numbers[1], numbers.size() == 3 ? numbers[2] : 0.0);
            // A single row of three numbers makes the whole curve complex. Its rows of two numbers
            // then count with an imaginary part of 0.
            isComplex = isComplex || numbers.size() == 3;
        } else {
            // The columns up to the value must be numbers; what follows is left alone.
            std::istringstream words(line);
            std::vector<std::string> texts;
            // The size is tested before the next word is taken, so reading stops right after the
            // wanted column. For column 2, the row "1 0.5 0.2 abc" yields "1", "0.5" and "0.2",
            // and "abc" is never looked at.
            for (std::string word; texts.size() <= static_cast<size_t>(column) && words >> word;)
                texts.push_back(word);
            if (texts.size() <= static_cast<size_t>(column))
                return false;
            std::vector<double> leading;
            for (const std::string& text : texts) {
                std::vector<double> one;
                if (!outputReaders::readNumbers(text, one) || one.size() != 1)
                    return false;
                leading.push_back(one[0]);
            }
            x.push_back(leading.front());
            // The last word read is the wanted column, since the loop above stopped there.
            values.emplace_back(leading.back(), 0.0);
        }
    }
    return true;
}

// Drops the points where x or either part of the value is not finite, and returns their x. Both
// vectors are compacted in place and in step: `kept` never runs ahead of `point`, so no entry is
// overwritten before it is read. With x = {1, 2, 3} and the second value NaN, 3 moves to slot 1,
// both vectors shrink to two entries and {2} is returned. A returned x may itself be NaN or
// infinite.
std::vector<double> ResultManager::leaveOutUndefined(std::vector<double>& x, std::vector<std::complex<double>>& values)
{
    std::vector<double> leftOut;
    size_t kept = 0;
    for (size_t point = 0; point < x.size() && point < values.size(); ++point) {
        const bool defined =
            std::isfinite(x[point]) && std::isfinite(values[point].real()) && std::isfinite(values[point].imag());
        if (!defined) {
            leftOut.push_back(x[point]);
            continue;
        }
        x[kept] = x[point];
        values[kept] = values[point];
        ++kept;
    }
    x.resize(kept);
    values.resize(kept);
    return leftOut;
}

// Words the warning for the points that leaveOutUndefined removed. `total` must be the number of
// points before the removal: it decides whether the curve is reported as not stored at all, and it
// is the count that the text gives.
std::string ResultManager::describeLeftOut(const std::string& quantityName, const std::string& undefinedWhere,
                                           const std::string& xName, const std::string& xUnit,
                                           const std::vector<double>& leftOut, size_t total)
{
    std::string lowered = xName;
    // The name stands in the middle of a sentence here. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    if (!lowered.empty())
        lowered.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered.front())));
    if (leftOut.size() >= total)
        return "WARNING: " + quantityName + " is not stored: it is undefined at every " + lowered + ", since " +
               undefinedWhere + ".";
    // A long list is cut after its first few values, with the count of the rest.
    constexpr size_t listed = 6;
    const bool cut = leftOut.size() > listed;
    std::string where;
    for (size_t index = 0; index < leftOut.size() && index < listed; ++index) {
        // A complete list ends in " and ", as in "1, 2 and 3". A cut one takes commas throughout,
        // because the count of the rest follows it: 8 points give six values and then "and 2
        // more".
        if (index > 0)
            where += index + 1 == leftOut.size() && !cut ? " and " : ", ";
        where += std::isfinite(leftOut[index]) ? scriptText::shortNumber(leftOut[index]) : "an unknown " + lowered;
    }
    where += xUnit.empty() ? "" : " " + xUnit;
    if (cut)
        where += " and " + std::to_string(leftOut.size() - listed) + " more";
    const std::string points = leftOut.size() == 1 ? "this point is"
                                                   : "these " + std::to_string(leftOut.size()) + " of " +
                                                         std::to_string(total) + " points are";
    return "WARNING: " + quantityName + " is undefined at " + where + ", since " + undefinedWhere + " there; " +
           points + " left out.";
}

// Describes an axis of a dataset. The values keep their order, which the data points of the
// quantity have to follow.
std::shared_ptr<ParameterDescription> ResultManager::makeParameter(const std::string& name, const std::string& unit,
                                                                   const std::vector<double>& values) const
{
    MetadataParameter parameter;
    parameter.parameterName = name;
    parameter.unit = unit;
    parameter.typeName = "double";
    for (const double value : values)
        parameter.values.emplace_back(value);
    return std::make_shared<ParameterDescription>(std::move(parameter), false);
}

// The model parameters as descriptions of one value each. They record the state of the model
// beside the data and add no further points to a dataset.
DatasetDescription::Parameters ResultManager::modelParameters() const
{
    DatasetDescription::Parameters parameters;
    for (const auto& [name, value] : m_parameters) {
        MetadataParameter parameter;
        parameter.parameterName = name;
        parameter.typeName = "double";
        parameter.values.emplace_back(value);
        parameters.push_back(std::make_shared<ParameterDescription>(std::move(parameter), true));
    }
    return parameters;
}

// Adds one curve to the gathered datasets. A file that does not exist is passed over in silence,
// while one that exists but cannot be read throws. `undefinedWhere` decides about values that are
// not finite: when it is empty they make the import fail, otherwise their points are left out and
// the text is given as the reason in a warning.
void ResultManager::addCurveFromFile(const std::string& quantityName, const std::string& relativePath,
                                     const std::string& unit, const std::string& xName, const std::string& xUnit,
                                     double xScale, int column, const std::string& undefinedWhere)
{
    const std::filesystem::path path = m_workingFolder / relativePath;
    if (!std::filesystem::exists(path))
        return;
    std::vector<double> x;
    std::vector<std::complex<double>> values;
    bool isComplex = false;
    if (!readCurveFile(path, column, x, values, isComplex, m_workingFolder))
        throw std::runtime_error("The solver's result file " + relativePath + " for " + quantityName +
                                 " cannot be read");
    // Scaling comes before the checks so that errors and warnings name x in xUnit. With a scale of
    // 1e9, 2.5e9 becomes 2.5.
    for (double& value : x)
        value /= xScale;
    if (undefinedWhere.empty()) {
        for (size_t point = 0; point < x.size(); ++point) {
            if (!std::isfinite(x[point]) || !std::isfinite(values[point].real()) ||
                !std::isfinite(values[point].imag()))
                throw std::runtime_error(quantityName + " is not a finite number at " + xName + " " +
                                         scriptText::shortNumber(x[point]) + (xUnit.empty() ? "" : " " + xUnit) +
                                         ", so the run has no valid results");
        }
    } else if (const size_t total = x.size(); total > 0) {
        // `total` had to be taken before this call, which shortens x.
        const std::vector<double> leftOut = leaveOutUndefined(x, values);
        if (!leftOut.empty())
            m_warnings.push_back(describeLeftOut(quantityName, undefinedWhere, xName, xUnit, leftOut, total));
        // Every point was undefined. The warning already says that the curve is not stored, so
        // neither a dataset nor a plot group is entered for it.
        if (x.empty())
            return;
    }

    DatasetDescription& dataset = m_datasets.emplace_back();
    // The data points added below follow this axis, one for each x in the same order.
    dataset.addParameterDescription(makeParameter(xName, xUnit, x));
    dataset.addParameterDescriptions(modelParameters());
    auto quantity = std::make_unique<QuantityDescriptionCurve>();
    quantity->setName(quantityName);
    // Both parts of a complex value, such as an impedance, are in the unit of the value.
    if (isComplex)
        quantity->defineQuantityAsComplex(ComplexNumberFormat::Cartesian, "double", unit, unit);
    else
        quantity->defineQuantityAsSingle("double", unit);
    quantity->reserveDatapointSize(values.size());
    for (const std::complex<double>& value : values) {
        if (isComplex)
            quantity->addDatapoint(Variable(value));
        else
            quantity->addDatapoint(Variable(value.real()));
    }
    dataset.setQuantityDescription(std::move(quantity));
    // The last curve added to a group sets the x axis of its plot, so curves that share a group
    // must share xName too.
    m_curveGroups[groupOf(quantityName)] = xName;
}

// Adds three datasets for a run, the two complex field components and the magnitude, all over the
// same axes. A table without frequencies adds nothing.
void ResultManager::importFarfieldFile(const std::filesystem::path& path, const std::string& frequencyUnit,
                                       double frequencyScale, const std::string& runLabel)
{
    const FarfieldTable table = FarfieldTable::read(path, m_workingFolder);
    if (table.frequencies.empty())
        return;
    std::vector<double> frequencies = table.frequencies;
    for (double& value : frequencies)
        value /= frequencyScale;
    // The names "Frequency", "Theta" and "Phi" and the unit "degrees" are repeated in the query
    // conditions of createFarfieldResults, so a change here has to be made there as well.
    DatasetDescription::Parameters parameters{makeParameter("Frequency", frequencyUnit, frequencies),
                                              makeParameter("Theta", "degrees", table.theta),
                                              makeParameter("Phi", "degrees", table.phi)};
    parameters.splice(parameters.end(), modelParameters());

    // The quantity name must stay in step with the one that createFarfieldResults looks up. Its
    // group is not entered in m_curveGroups, so this does not bring about a plot under "1D
    // Results".
    const auto add = [&](const std::string& kind, const auto& values, bool isComplex) {
        DatasetDescription& dataset = m_datasets.emplace_back();
        dataset.addParameterDescriptions(parameters);
        auto quantity = std::make_unique<QuantityDescriptionCurve>();
        quantity->setName("Farfields/" + kind + runLabel);
        if (isComplex)
            quantity->defineQuantityAsComplex(ComplexNumberFormat::Cartesian, "double", "", "");
        else
            quantity->defineQuantityAsSingle("double", "");
        quantity->reserveDatapointSize(values.size());
        for (const auto& value : values)
            quantity->addDatapoint(Variable(value));
        dataset.setQuantityDescription(std::move(quantity));
    };
    add("E_Theta", table.eTheta, true);
    add("E_Phi", table.ePhi, true);
    add("E_Abs", table.eAbs, false);
}

// Returns the first match, or null when no dataset has the name. The pointer leads into m_datasets
// and holds only while its dataset is there.
const MetadataQuantity* ResultManager::findQuantity(const std::string& name) const
{
    for (const DatasetDescription& dataset : m_datasets) {
        if (dataset.getQuantityDescription()->getName() == name)
            return &dataset.getQuantityDescription()->getMetadataQuantity();
    }
    return nullptr;
}

// Needs no collection, so it can be called before a series is begun. Datasets added after the call
// are not covered.
void ResultManager::checkStorable() const
{
    ResultCollectionExtender::checkStorable(m_datasets);
}

// Writes the entity before announcing it, so that the model component is never handed the ID of an
// entity that has not been stored.
void ResultManager::store(EntityBase& entity)
{
    entity.storeToDataBase();
    m_model.addNewTopologyEntity(entity.getEntityID(), entity.getEntityStorageVersion(), false);
}

std::unique_ptr<ResultCollectionExtender> ResultManager::beginSeries(ApplicationBase& application)
{
    components::ModelComponent& model = requireModel(application);
    auto collection = std::make_unique<ResultCollectionExtender>(application.getCollectionName(), model);
    collection->registerCallbacks(visualisationCallbacks, application.getServiceName());
    // The collection must not save the model by itself: the series belongs in the same commit as
    // the plots and views that refer to it.
    collection->setSaveModel(false);
    return collection;
}

// Writes the series first and the entities after it, because each curve and view is configured
// from the metadata of the finished series. `runLabels` must be the labels that the far fields
// were imported with.
void ResultManager::storeCurves(const std::vector<std::string>& runLabels,
                                const std::vector<const EntityBase*>& farfieldDumps,
                                const std::map<std::string, std::vector<std::string>>& dumpFrequencies,
                                const Structure& structure, const std::string& frequencyUnit,
                                ResultCollectionExtender& collection)
{
    const std::string label = std::string(datasetFolder) + "/" + m_seriesName;
    // Stands before the check for empty datasets, so that it also happens for a run that gathered
    // nothing.
    collection.replaceSeries(label);
    if (m_datasets.empty())
        return;
    const uint64_t seriesIndex = collection.buildSeriesMetadata(m_datasets, label, JsonDocument());
    // A dataset that fails to be written fails the series, which then never reaches the model.
    for (const DatasetDescription& dataset : m_datasets)
        collection.processDataPoints(&dataset, seriesIndex);
    const MetadataSeries* series = collection.findMetadataSeries(seriesIndex);
    if (!series)
        throw std::runtime_error("The result series " + m_seriesName + " was not built");

    // One painter for each plot: the colours start afresh in every group and advance with its
    // curves, in the order in which these were added. A group has an entry here exactly when its
    // plot was created.
    std::map<std::string, PainterRainbowIterator> painters;
    for (const auto& [group, xAxis] : m_curveGroups) {
        if (group.empty())
            continue;
        EntityResult1DPlot plot(m_model.createEntityUID());
        plot.setName(m_resultsFolder + "/1D Results/" + group);
        plot.registerCallbacks(visualisationCallbacks, m_application.getServiceName());
        plot.createProperties();
        Plot1DCfg configuration;
        configuration.setTitle("Title");
        configuration.setXAxisParameter(xAxis);
        plot.setStaticCurveQueryOptions(configuration);
        store(plot);
        painters.try_emplace(group);
    }
    for (const DatasetDescription& dataset : m_datasets) {
        const std::string& name = dataset.getQuantityDescription()->getName();
        const auto painter = painters.find(groupOf(name));
        // Passes over the quantities without a plot: those with no group, and the far fields,
        // which get their views at the end.
        if (painter == painters.end())
            continue;
        Plot1DCurveCfg curve;
        curve.setLinePenPainter(painter->second.getNextPainter());
        curve.setLinePenWidth(2.0);
        CurveFactory::addToConfig(*series, dataset.getQuantityDescription()->getMetadataQuantity(), curve,
                                  &m_application, &collection);
        EntityResult1DCurve entity(m_model.createEntityUID());
        // The quantity name contains its group, so the curve lands below the plot of that group.
        entity.setName(m_resultsFolder + "/1D Results/" + name);
        entity.registerCallbacks(visualisationCallbacks, m_application.getServiceName());
        entity.createProperties(EntityResult1DCurve::Line);
        entity.setStaticCurveQueryOptions(curve);
        store(entity);
    }
    createFarfieldResults(runLabels, farfieldDumps, dumpFrequencies, *series, collection, structure, frequencyUnit);
}

// Creates the views of each far-field dump by its type. A cut at constant phi or theta gets one
// plot for each kind, with a curve for each run; other types get a far-field view for each kind
// and run. A run without the quantity is left out.
void ResultManager::createFarfieldResults(const std::vector<std::string>& runLabels,
                                          const std::vector<const EntityBase*>& farfieldDumps,
                                          const std::map<std::string, std::vector<std::string>>& dumpFrequencies,
                                          const MetadataSeries& series, ResultCollectionExtender& collection,
                                          const Structure& structure, const std::string& frequencyUnit)
{
    static const char* const kinds[] = {"E_Abs", "E_Theta", "E_Phi"};
    for (const EntityBase* dump : farfieldDumps) {
        const EntityProperties& properties = dump->getProperties();
        const std::optional<std::string> type = findValue<EntityPropertiesSelection>(properties, "Type");
        if (!type)
            continue;
        const std::string folder = m_resultsFolder + "/Farfield Results/" + dump->getNameOnly();
        const bool phiCut = *type == "1D (Phi constant)";
        if (phiCut || *type == "1D (Theta constant)") {
            // The cut's rows hold its angle as the script was given it, which the curves are selected by exactly.
            const std::string cut = scriptText::exact(
                valueOr<EntityPropertiesDouble>(properties, phiCut ? "Phi cut (deg.)" : "Theta cut (deg.)", 0.0));
            // The angle that is held constant becomes the condition of the query and the other one
            // the x axis: a cut at constant phi is drawn over theta. Frequency is not restricted
            // here.
            const std::string comparison = phiCut ? "Phi" : "Theta";
            for (const char* kind : kinds) {
                EntityResult1DPlot plot(m_model.createEntityUID());
                plot.setName(folder + "/" + kind);
                plot.registerCallbacks(visualisationCallbacks, m_application.getServiceName());
                plot.createProperties();
                Plot1DCfg configuration;
                configuration.setTitle(dump->getNameOnly());
                configuration.setXAxisParameter(phiCut ? "Theta" : "Phi");
                plot.setStaticCurveQueryOptions(configuration);
                store(plot);
                // Starting anew for each kind gives a run the same colour in all three plots,
                // since a run's three quantities are added together.
                PainterRainbowIterator painter;
                for (const std::string& label : runLabels) {
                    const MetadataQuantity* quantity = findQuantity(std::string("Farfields/") + kind + label);
                    if (!quantity)
                        continue;
                    Plot1DCurveCfg curve;
                    curve.setLinePenPainter(painter.getNextPainter());
                    curve.setLinePenWidth(2.0);
                    const std::list<ValueComparisonDescription> conditions{
                        {comparison, "=", cut, TupleDescriptionSingle::createInstance("degrees", "double")}};
                    CurveFactory::addToConfig(series, *quantity, curve, &m_application, &collection, &conditions);
                    EntityResult1DCurve entity(m_model.createEntityUID());
                    entity.setName(folder + "/" + kind + "/" + kind + label);
                    entity.registerCallbacks(visualisationCallbacks, m_application.getServiceName());
                    entity.createProperties(EntityResult1DCurve::Line);
                    entity.setStaticCurveQueryOptions(curve);
                    store(entity);
                }
            }
            continue;
        }
        // The map is keyed by the full entity name, unlike the folder above, which takes only the
        // last part. A dump without frequencies gets no view.
        const auto frequencies = dumpFrequencies.find(dump->getName());
        if (frequencies == dumpFrequencies.end() || frequencies->second.empty())
            continue;
        for (const char* kind : kinds) {
            for (const std::string& label : runLabels) {
                const MetadataQuantity* quantity = findQuantity(std::string("Farfields/") + kind + label);
                if (!quantity)
                    continue;
                // Serves only to build the data access and query settings, which are handed to the
                // far-field entity below; no curve entity is made from it.
                Plot1DCurveCfg curve;
                // The view starts out with the first frequency of the dump, while setFrequencies
                // below gives it the whole list. The values have to be in frequencyUnit, as the
                // axis of the dataset is.
                const std::list<ValueComparisonDescription> conditions{
                    {"Frequency", "=", frequencies->second.front(),
                     TupleDescriptionSingle::createInstance(frequencyUnit, "double")}};
                CurveFactory::addToConfig(series, *quantity, curve, &m_application, &collection, &conditions);
                EntityResultFarfield entity(m_model.createEntityUID());
                entity.setName(folder + "/" + kind + "/" + kind + label);
                // Must agree with importFarfieldFile, which stores E_Abs as real numbers and the
                // two components as complex ones.
                entity.setComplex(std::string(kind) != "E_Abs");
                entity.setFrequencies({frequencies->second.begin(), frequencies->second.end()});
                entity.setThetaRange(valueOr<EntityPropertiesDouble>(properties, "Theta min (deg.)", 0.0),
                                     valueOr<EntityPropertiesDouble>(properties, "Theta max (deg.)", 180.0),
                                     valueOr<EntityPropertiesInteger>(properties, "Theta steps", 10));
                entity.setPhiRange(valueOr<EntityPropertiesDouble>(properties, "Phi min (deg.)", 0.0),
                                   valueOr<EntityPropertiesDouble>(properties, "Phi max (deg.)", 360.0),
                                   valueOr<EntityPropertiesInteger>(properties, "Phi steps", 20));
                entity.setStructureDimensions(structure.x, structure.y, structure.z, structure.diagonal);
                entity.createProperties();
                entity.setStaticQueryOptions(curve.getDataAccessConfig(), curve.getQueryCfg());
                entity.setInitiallyHidden(true);
                // These callbacks are registered for another service than those of the plots and
                // curves, which go to the service running this code.
                entity.registerCallbacks(visualisationCallbacks, "VisualDataService");
                store(entity);
            }
        }
    }
}

} // namespace bv::fdtd
