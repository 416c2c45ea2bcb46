/*
 * Turns the 1D curves of CST runs into a result series with plots and curves. extractDatasets
 * comes first and makes a dataset of each file with samples, with the run's ID and parameters as
 * constants. storeDataInResultCollection then writes the points, derives plots and curves from the
 * quantities' paths and hands them to the model in one change. m_datasets and m_origins are filled
 * side by side, so that one index leads from a dataset to its run and file. Files whose curves
 * failed are returned, and updateInformation leaves their hashes out of the record.
 */
#include "CstLinkService/Results/ParametricResult1DManager.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Units/ValueProcessingChainBuilder.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Plots/CurveFactory.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "CstLinkService/Shapes/InfoFileManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace bv::cstLink {

namespace {

constexpr char datasetFolder[] = "Dataset";
constexpr char seriesName[] = "CST Imported Results";
constexpr char runParameter[] = "Run ID";
constexpr char resultsFolder[] = "1D Results";

std::string trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::shared_ptr<ParameterDescription> makeParameter(const std::string& name, const std::string& unit,
                                                    const std::string& type, std::list<Variable> values, bool constant)
{
    MetadataParameter parameter;
    parameter.parameterName = name;
    parameter.unit = unit;
    parameter.typeName = type;
    parameter.values = std::move(values);
    return std::make_shared<ParameterDescription>(std::move(parameter), constant);
}

// A missing real part counts as 0, and a missing imaginary part makes the points real. When both
// are there they have to be equally long, since one index runs through both.
void addPoints(QuantityDescriptionCurve& quantity, const Result1DFileData& file, double factor)
{
    const size_t count = std::max(file.real.size(), file.imaginary.size());
    quantity.reserveDatapointSize(count);
    for (size_t index = 0; index < count; ++index) {
        const double real = file.real.empty() ? 0.0 : factor * file.real[index];
        quantity.addDatapoint(file.imaginary.empty()
                                  ? Variable(real)
                                  : Variable(std::complex<double>(real, factor * file.imaginary[index])));
    }
}

} // namespace

ParametricResult1DManager::ParametricResult1DManager(ApplicationBase& application) : m_application(application)
{
    setModelComponent(application.getModelComponent());
    setUIComponent(application.getUiComponent());
}

// These are the names that storeDataInResultCollection replaces when it does not append, so the
// two have to stay in step.
void ParametricResult1DManager::removeResults() const
{
    ModelServiceAPI::deleteEntitiesFromModel(ModelServiceAPI::Names{std::string(datasetFolder) + "/1D Results",
                                                                    resultsFolder,
                                                                    std::string(datasetFolder) + "/" + seriesName},
                                             false);
}

// Splits at the first slash, so that a unit may hold slashes itself: "Speed / m/s" gives "Speed"
// and "m/s". Without a slash the unit is empty.
std::pair<std::string, std::string> ParametricResult1DManager::splitLabel(const std::string& label)
{
    const size_t slash = label.find('/');
    if (slash == std::string::npos)
        return {trim(label), ""};
    return {trim(label.substr(0, slash)), trim(label.substr(slash + 1))};
}

// A real value keeps the unit of its label as written. A complex one is brought to ohms or
// siemens: "Z / kOhm" gives Ohm and the factor 1000, which addPoints applies to both parts.
ParametricResult1DManager::ValueUnit ParametricResult1DManager::valueUnit(const std::string& label, bool isComplex)
{
    if (label.find('/') == std::string::npos)
        return {};
    const std::string unit = splitLabel(label).second;
    if (!isComplex || unit.empty())
        return {unit};
    // Both parts of a complex number are scaled alike, so only a unit that is a multiple of ohms or siemens converts.
    for (const char* immittance : {"Ohm", "S"}) {
        try {
            const ValueProcessing chain = ValueProcessingChainBuilder().build(unit, immittance);
            const double factor = chain.execute(Variable(1.0)).getDouble();
            // Probing 0, 1 and 2 shows whether the conversion is a pure factor: kOhm gives 0, 1000
            // and 2000. An offset would move the 0, and a logarithmic unit would break the
            // doubling.
            if (chain.execute(Variable(0.0)).getDouble() == 0 && chain.execute(Variable(2.0)).getDouble() == 2 * factor &&
                std::isfinite(factor) && factor > 0)
                return {immittance, factor};
        } catch (const std::runtime_error&) {
        }
    }
    return {};
}

void ParametricResult1DManager::extractDatasets(const Result1DData& data)
{
    for (const auto& [runID, run] : data.runs) {
        for (const std::string& folder : run.getResultFolders())
            createDatasetDescriptions(folder, run, runID);
    }
}

void ParametricResult1DManager::createDatasetDescriptions(const std::string& folder, const Result1DRunData& run,
                                                          int32_t runID)
{
    const std::vector<std::string> files = run.getFilesInFolder(folder);
    if (files.empty())
        return;
    DatasetDescription::Parameters constants{makeParameter(runParameter, "", "int32", {Variable(runID)}, true)};
    for (const auto& [name, value] : run.parameters)
        constants.push_back(makeParameter(name, "", "double", {Variable(value)}, true));

    // The folder's files share one x parameter, unless a file has samples or a label of its own.
    const Result1DFileData& first = run.files.at(files.front());
    // Set by the first file with samples whose x matches that of the folder's first file. With
    // files A and B on the same x and C on another, A makes it, B reuses it and C gets its own.
    std::shared_ptr<ParameterDescription> sharedX;
    for (const std::string& name : files) {
        const Result1DFileData& file = run.files.at(name);
        // A file without samples gives no dataset and so cannot fail: updateInformation records
        // its hash like that of a stored one.
        if (file.real.empty() && file.imaginary.empty())
            continue;
        std::shared_ptr<ParameterDescription> x;
        if (file.x == first.x && file.xLabel == first.xLabel && sharedX) {
            x = sharedX;
        } else {
            const auto [label, unit] = splitLabel(file.xLabel);
            std::list<Variable> values;
            for (const double value : file.x)
                values.emplace_back(value);
            x = makeParameter(label, unit, "double", std::move(values), false);
            if (file.x == first.x && file.xLabel == first.xLabel)
                sharedX = x;
        }

        DatasetDescription& dataset = m_datasets.emplace_back();
        dataset.addParameterDescription(x);
        dataset.addParameterDescriptions(constants);
        auto quantity = std::make_unique<QuantityDescriptionCurve>();
        const ValueUnit unit = valueUnit(file.yLabel, !file.imaginary.empty());
        if (file.imaginary.empty())
            quantity->defineQuantityAsSingle("double", unit.name);
        else
            quantity->defineQuantityAsComplex(ComplexNumberFormat::Cartesian, "double", unit.name, unit.name);
        addPoints(*quantity, file, unit.factor);
        // "Tasks/T/S1,1" becomes "1D Results/Tasks/T/S1,1", which puts its plot below the folder
        // that a replacing import clears.
        quantity->setName(name.starts_with("Tasks/") ? "1D Results/" + name : name);
        dataset.setQuantityDescription(std::move(quantity));
        // Keeps the name as the run has it, without the prefix, since updateInformation looks for
        // it among the run's files.
        m_origins.emplace_back(runID, name);
    }
}

// Finds the nearest plot above the path: for "a/b/c/d" it tries "a/b/c", "a/b" and "a" in turn. A
// path without a slash is looked up itself. The result is empty when no plot fits.
std::string ParametricResult1DManager::findParentPlot(const std::string& path, const std::set<std::string>& plots)
{
    size_t slash = path.rfind('/');
    std::string candidate = slash == std::string::npos ? path : path.substr(0, slash);
    while (!candidate.empty()) {
        if (plots.contains(candidate))
            return candidate;
        slash = candidate.rfind('/');
        if (slash == std::string::npos)
            return {};
        candidate.resize(slash);
    }
    return {};
}

// The maps point into the series, which has to outlive the index. A parameter's position is its
// place in the series, by which getXAxisParameter chooses.
ParametricResult1DManager::SeriesIndex::SeriesIndex(const MetadataSeries& series)
{
    for (const MetadataQuantity& quantity : series.getQuantities())
        quantities.emplace(quantity.quantityName, &quantity);
    size_t position = 0;
    for (const MetadataParameter& parameter : series.getParameter())
        parameters.emplace(parameter.parameterUID, std::pair(position++, &parameter));
}

// Looks for Frequency or Time among the parameters that the quantity depends on. If both occur,
// the earlier one in the series wins, in whatever order the IDs are listed: Time at place 2 beats
// Frequency at 5. The result is empty when the quantity is unknown or has neither.
std::string ParametricResult1DManager::getXAxisParameter(const SeriesIndex& series, const std::string& quantityName)
{
    const auto quantity = series.quantities.find(quantityName);
    if (quantity == series.quantities.end())
        return {};
    const MetadataParameter* axis = nullptr;
    size_t first = 0;
    for (const uint64_t id : quantity->second->dependingParameterIds) {
        const auto parameter = series.parameters.find(id);
        if (parameter == series.parameters.end())
            continue;
        const auto& [position, candidate] = parameter->second;
        if ((candidate->parameterName == "Frequency" || candidate->parameterName == "Time") &&
            (!axis || position < first)) {
            axis = candidate;
            first = position;
        }
    }
    return axis ? axis->parameterName : std::string();
}

// Needs extractDatasets before it. Returns the run and file of the curves that could not be made;
// other errors, such as a failed write of points, are thrown before the model is changed.
std::set<ParametricResult1DManager::FileKey> ParametricResult1DManager::storeDataInResultCollection(bool append)
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected");
    const std::string& service = m_application.getServiceName();
    // Replacing with nothing means deleting the earlier results, while appending nothing leaves
    // them alone.
    if (m_datasets.empty()) {
        if (!append)
            removeResults();
        return {};
    }

    ResultCollectionExtender collection(m_application.getCollectionName(), *model);
    collection.setSaveModel(false);
    collection.registerCallbacks(EntityCallbackBase::ownerCallbacks, service);
    // Appended results come beside the earlier ones; others take their place, in the change that adds them.
    std::string label;
    std::list<std::string> replaced;
    if (append) {
        label = createNewUniqueTopologyName(datasetFolder, seriesName, 1, false);
    } else {
        label = std::string(datasetFolder) + "/" + seriesName;
        collection.replaceSeries(label);
        replaced = {resultsFolder, std::string(datasetFolder) + "/1D Results"};
    }
    const uint64_t seriesIndex = collection.buildSeriesMetadata(m_datasets, label, JsonDocument());
    // Every point is written before the series reaches the model, so that a failed write leaves no part of it.
    for (const DatasetDescription& dataset : m_datasets)
        collection.processDataPoints(&dataset, seriesIndex);
    const MetadataSeries* const series = collection.findMetadataSeries(seriesIndex);
    if (!series)
        throw std::runtime_error("The result series " + label + " was not built");
    const SeriesIndex lookup(*series);
    // With appended results the earlier plots and curves stay; names that they hold are not made again.
    std::list<std::string> existing;
    if (append)
        existing = ModelServiceAPI::getListOfFolderItems(resultsFolder, true);
    const std::set<std::string> taken(existing.begin(), existing.end());

    NewModelStateInfo shown;
    // Writes the entity to the database at once, but only notes it for the model, which gets the
    // whole set at the end.
    const auto store = [&](EntityBase& entity) {
        entity.storeToDataBase();
        shown.addTopologyEntity(entity);
    };

    // Plots, one per distinct path; a path below an earlier plot is flattened into that plot's level.
    std::set<std::string> plots;
    std::map<std::string, std::string> rewritten;
    std::map<std::string, PainterRainbowIterator> painters;
    std::vector<std::pair<std::string, std::string>> curveNames;
    for (const DatasetDescription& dataset : m_datasets) {
        const std::string& quantity = dataset.getQuantityDescription()->getName();
        const size_t slash = quantity.rfind('/');
        const std::string leaf = slash == std::string::npos ? quantity : quantity.substr(slash + 1);
        std::string path = slash == std::string::npos ? quantity : quantity.substr(0, slash);
        std::string curveLeaf = leaf;
        // Such a quantity becomes a plot itself, with a curve "S Matrix". "1D
        // Results/S-Parameters" thus shares its plot with "1D Results/S-Parameters/S1,1".
        if (leaf == "S-Parameters") {
            path = quantity;
            curveLeaf = "S Matrix";
        }
        if (const auto known = rewritten.find(path); known != rewritten.end()) {
            path = known->second;
        } else if (const std::string parent = findParentPlot(path, plots); !parent.empty()) {
            // The search starts at the slash right after the parent: below a plot "R/Power",
            // "R/Power/Port 1/Loss" becomes "R/Power - Port 1 - Loss", which stands beside the
            // parent. The step of 3 skips the inserted text.
            std::string flat = path;
            for (size_t at = flat.find('/', parent.size()); at != std::string::npos; at = flat.find('/', at + 3))
                flat.replace(at, 1, " - ");
            rewritten[path] = flat;
            path = flat;
        }
        // Added before the checks that skip a plot, since the curve loop reads one entry per
        // dataset by index.
        curveNames.emplace_back(path, curveLeaf);
        if (plots.contains(path))
            continue;
        plots.insert(path);
        // A plot kept from an earlier import needs a painter too, as new curves may join it.
        painters.try_emplace(path);
        if (taken.contains(path))
            continue;
        EntityResult1DPlot plot(model->createEntityUID());
        plot.setName(path);
        plot.registerCallbacks(EntityCallbackBase::ownerCallbacks, service);
        plot.createProperties();
        Plot1DCfg configuration;
        // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the
        // title.
        configuration.setTitle(path.substr(path.rfind('/') + 1));
        configuration.setXAxisParameter(getXAxisParameter(lookup, quantity));
        configuration.setTupleSettings("Complex", "Cartesian");
        plot.setStaticCurveQueryOptions(configuration);
        store(plot);
    }

    std::set<FileKey> failed;
    std::set<std::string> curves;
    size_t index = 0;
    for (const DatasetDescription& dataset : m_datasets) {
        const auto& [path, leaf] = curveNames[index];
        // The index moves on here, before a curve can be skipped or fail, so that it stays in step
        // with the datasets.
        const FileKey& origin = m_origins[index++];
        const std::string& quantity = dataset.getQuantityDescription()->getName();
        try {
            std::string name = path + "/" + leaf;
            // Runs with the same file give the same curve name. One curve is made for them; the
            // points of all the runs are already written to the series.
            if (curves.contains(name))
                continue;
            curves.insert(name);
            if (taken.contains(name))
                name = createNewUniqueTopologyName(path, leaf, 1, true);
            Plot1DCurveCfg configuration;
            configuration.setLinePenPainter(painters[path].getNextPainter());
            CurveFactory::addToConfig(*series, dataset.getQuantityDescription()->getMetadataQuantity(), configuration,
                                      &m_application, &collection);
            EntityResult1DCurve curve(model->createEntityUID());
            curve.setName(name);
            curve.registerCallbacks(EntityCallbackBase::ownerCallbacks, service);
            curve.createProperties(EntityResult1DCurve::Line);
            curve.setStaticCurveQueryOptions(configuration);
            store(curve);
        } catch (const std::exception& error) {
            // One curve that cannot be built does not stop the rest. Its points stay in the
            // series, but its file counts as failed.
            failed.insert(origin);
            BV_LOG_ERROR("Unable to import data: " + quantity + " (" + error.what() + ")");
        }
    }
    // The series and its plots go into the model as one change: a refusal leaves the project as it was.
    collection.storeCampaignChanges(shown, replaced);
    return failed;
}

// Takes what storeDataInResultCollection returned, so it has to come after it. If a run has files
// A and B and B failed, A's hash is recorded, but neither B's nor the run's own, which stands for
// a complete import.
void ParametricResult1DManager::updateInformation(const Result1DData& data, const std::set<FileKey>& failed,
                                                  InfoFileManager& record)
{
    for (const auto& [runID, run] : data.runs) {
        bool complete = true;
        for (const auto& [name, file] : run.files) {
            if (failed.contains({runID, name}))
                complete = false;
            else
                record.setRunFileHash(runID, name, file.hash);
        }
        if (complete)
            record.setRunMetaHash(runID, run.metaHash);
    }
}

} // namespace bv::cstLink
