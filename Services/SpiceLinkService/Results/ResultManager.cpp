/*
 * Carries the points of a RAW file from the project's stored files into a result series with line
 * plots. importResults sets the order: it reads the steps from the log, then the RAW table, has
 * buildDatasets cut that table into one dataset per step and variable, and passes the list to
 * storeCurves. There the data points are written first, because plots and curves are configured
 * from the metadata of the finished series, and one closing call hands everything to the model.
 * The first letter of a quantity's name decides its plot, both when the plots are created and when
 * the curves are placed.
 */
#include "SpiceLinkService/Results/ResultManager.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/PainterRainbowIterator.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Plots/CurveFactory.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVToolLink/Project/FileNames.h"
#include "SpiceLinkService/RawFile/RawFileReader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace bv::spiceLink {

namespace {

constexpr char datasetFolder[] = "Dataset";
constexpr char resultsFolder[] = "1D Results";
constexpr char voltagePlot[] = "1D Results/Voltages";
constexpr char currentPlot[] = "1D Results/Currents";

enum class Family { Voltage, Current, None };

// Goes by the first letter alone, in either case: "V(out)" is a voltage, "I(R1)" and "Ix(U1)" are
// currents, "time" is neither. The variable's declared type plays no part. The empty name is
// tested first because front() on an empty string is undefined.
Family familyOf(const std::string& quantity)
{
    if (quantity.empty())
        return Family::None;
    const char first = quantity.front();
    if (first == 'V' || first == 'v')
        return Family::Voltage;
    if (first == 'I' || first == 'i')
        return Family::Current;
    return Family::None;
}

// Serves both kinds of parameter: the scale, with one value per point and `constant` false, and a
// step parameter, with a single value and `constant` true.
std::shared_ptr<ParameterDescription> parameter(const std::string& name, const std::string& unit,
                                                std::list<Variable> values, bool constant)
{
    MetadataParameter description;
    description.parameterName = name;
    description.unit = unit;
    description.typeName = "double";
    description.values = std::move(values);
    return std::make_shared<ParameterDescription>(std::move(description), constant);
}

void addPoint(QuantityDescriptionCurve& quantity, const RawDataset& dataset, uint64_t point, uint64_t column)
{
    quantity.addDatapoint(dataset.holdsComplex() ? Variable(dataset.complex(point, column))
                                                 : Variable(dataset.real(point, column)));
}

} // namespace

// The application is kept by reference and must outlive this object. The model component is
// fetched once, here; storeCurves checks it for null before it uses it.
ResultManager::ResultManager(ApplicationBase& application) : m_application(application)
{
    setModelComponent(application.getModelComponent());
    setUIComponent(application.getUiComponent());
}

// The comparison is exact and case-sensitive, so "Voltage" or an unlisted type gives an empty unit
// instead of an error.
std::string ResultManager::unitForVariableType(const std::string& type)
{
    if (type == "time")
        return "s";
    if (type == "frequency")
        return "Hz";
    if (type == "voltage")
        return "V";
    if (type == "device_current" || type == "current")
        return "A";
    return {};
}

void ResultManager::deletePreviousResults()
{
    // Set before the call, so that the flag already holds when the deletion itself throws.
    m_removedPreviousResults = true;
    ModelServiceAPI::deleteEntitiesFromModel(
        ModelServiceAPI::Names{std::string(datasetFolder) + "/" + seriesName, resultsFolder}, false);
}

std::optional<std::vector<char>> ResultManager::readFile(const std::string& name) const
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(name, information))
        return std::nullopt;
    const std::unique_ptr<EntityFile> file = EntityAPI::read<EntityFile>(information);
    if (!file)
        return std::nullopt;
    const std::shared_ptr<EntityBinaryData> data = file->getDataEntity();
    if (!data)
        return std::nullopt;
    // Returned by value, so the views that importResults makes of the bytes rest on its own vector
    // and not on the entity.
    return data->getData();
}

RawDataset ResultManager::readRawFile(const std::string& name, const std::vector<char>& bytes)
{
    try {
        return RawFileReader::read(std::string_view(bytes.data(), bytes.size()));
    } catch (const std::exception& error) {
        // The reader's exception type is replaced by std::runtime_error; its text survives behind
        // the file's name, as in "The result file filter.raw cannot be read. ...".
        throw std::runtime_error("The result file " + name + " cannot be read. " + error.what());
    }
}

void ResultManager::importResults(const std::string& simpleFileName)
{
    const std::string base = "Files/" + toolLink::fileStem(simpleFileName);
    // Stays empty when there is no log or the log has no step lines; buildDatasets then treats the
    // table as a single run.
    std::vector<StepValues> steps;
    if (const std::optional<std::vector<char>> log = readFile(base + ".log"))
        steps = readStepParameters(std::string_view(log->data(), log->size()));

    const std::optional<std::vector<char>> raw = readFile(base + ".raw");
    if (!raw) {
        deletePreviousResults();
        return;
    }
    // Reading the table and building the datasets both throw on bad input, and both come before
    // the first change to the earlier results. Keep anything that can refuse the file above the
    // deletion and the storing.
    const RawDataset dataset = readRawFile(toolLink::fileStem(simpleFileName) + ".raw", *raw);
    std::list<DatasetDescription> datasets = buildDatasets(dataset, std::move(steps));

    // A run with only its scale has nothing to show.
    if (datasets.empty())
        deletePreviousResults();
    else
        storeCurves(datasets);
}

// A table with a scale and two more variables in two steps gives 2 * 2 = 4 datasets: both
// variables of the first step, then both of the second. The table must have at least one variable,
// since the front one is taken as the scale.
std::list<DatasetDescription> ResultManager::buildDatasets(const RawDataset& dataset, std::vector<StepValues> steps)
{
    // One step without parameters stands for the unstepped run, so the loop below runs once over
    // the whole table.
    if (steps.empty())
        steps.emplace_back();
    const std::vector<std::pair<uint64_t, uint64_t>> ranges = splitSteps(dataset, steps.size());
    const RawVariable& scale = dataset.variables.front();
    const bool complex = dataset.isComplex();
    // LTspice may mark points by the sign of their time, which is never negative itself.
    const bool isTime = scale.type == "time";

    std::list<DatasetDescription> datasets;
    for (size_t step = 0; step < steps.size(); ++step) {
        const auto [first, count] = ranges[step];
        std::list<Variable> xValues;
        // Only the real part of the scale is used, also in a complex table. A time of -2e-6
        // becomes 2e-6, while a voltage sweep starting at -5 keeps its sign.
        for (uint64_t point = first; point < first + count; ++point) {
            const double value = dataset.realPart(point, 0);
            xValues.emplace_back(isTime ? std::abs(value) : value);
        }
        // Built once per step and given to the dataset of each variable in it, so all of them
        // share the same x values and step constants.
        DatasetDescription::Parameters parameters{
            parameter(scale.name, unitForVariableType(scale.type), std::move(xValues), false)};
        // Step values carry no unit: readStepParameters applies the scale letter and drops the
        // unit behind it.
        for (const auto& [name, value] : steps[step])
            parameters.push_back(parameter(name, "", {Variable(value)}, true));

        // Column 0 is the scale and already serves as a parameter. A table holding nothing else
        // gives an empty list, which importResults takes as having no results.
        for (uint64_t column = 1; column < dataset.getVariableCount(); ++column) {
            DatasetDescription& description = datasets.emplace_back();
            description.addParameterDescriptions(parameters);
            auto quantity = std::make_unique<QuantityDescriptionCurve>();
            // The store holds complex numbers without a unit or in ohms or siemens, so an AC sweep's voltages and
            // currents carry none; the series' scale "frequency" says they are phasors.
            if (complex)
                quantity->defineQuantityAsComplex(ComplexNumberFormat::Cartesian, "double", "", "");
            else
                quantity->defineQuantityAsSingle("double", unitForVariableType(dataset.variables[column].type));
            quantity->reserveDatapointSize(count);
            // Runs over the same range as the loop for the x values, so that value n of the
            // quantity belongs to x value n.
            for (uint64_t point = first; point < first + count; ++point)
                addPoint(*quantity, dataset, point, column);
            quantity->setName(dataset.variables[column].name);
            description.setQuantityDescription(std::move(quantity));
        }
    }
    return datasets;
}

std::string ResultManager::findXAxisParameter(const MetadataSeries& series, const std::string& quantityName)
{
    const auto& quantities = series.getQuantities();
    const auto quantity = std::ranges::find(quantities, quantityName, &MetadataQuantity::quantityName);
    if (quantity == quantities.end())
        return {};
    for (const MetadataParameter& candidate : series.getParameter()) {
        const bool depends = std::ranges::find(quantity->dependingParameterIds, candidate.parameterUID) !=
                             quantity->dependingParameterIds.end();
        // The name test keeps a step parameter such as "R" from becoming the axis even if the
        // quantity depends on it. A sweep over another scale, for instance a source voltage, gives
        // an empty name.
        if (depends && (candidate.parameterName == "frequency" || candidate.parameterName == "time"))
            return candidate.parameterName;
    }
    return {};
}

void ResultManager::storeCurves(std::list<DatasetDescription>& datasets)
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected");
    const std::string& service = m_application.getServiceName();

    ResultCollectionExtender collection(m_application.getCollectionName(), *model);
    collection.registerCallbacks(EntityCallbackBase::ownerCallbacks, service);
    collection.setSaveModel(false);
    const std::string name = std::string(datasetFolder) + "/" + seriesName;
    collection.replaceSeries(name);
    // Comes before the data points because they are written under the index it returns.
    const uint64_t seriesIndex = collection.buildSeriesMetadata(datasets, name, JsonDocument());
    // Every point is written before the series reaches the model, so that a failed write leaves no part of it.
    for (const DatasetDescription& dataset : datasets)
        collection.processDataPoints(&dataset, seriesIndex);
    // The series is looked up in `collection` and not owned here; the plots and curves below read
    // it while `collection` is alive.
    const MetadataSeries* const series = collection.findMetadataSeries(seriesIndex);
    if (!series)
        throw std::runtime_error("The result series " + name + " was not built");

    // One quantity per family is enough to tell whether its plot is needed and to find the x axis.
    // Later names replace earlier ones until both families have been seen: V(a), V(b), I(R1)
    // leaves V(b) and I(R1).
    std::string voltage, current;
    for (const DatasetDescription& dataset : datasets) {
        const std::string& quantity = dataset.getQuantityDescription()->getName();
        const Family family = familyOf(quantity);
        if (family == Family::Voltage)
            voltage = quantity;
        else if (family == Family::Current)
            current = quantity;
        if (!voltage.empty() && !current.empty())
            break;
    }

    NewModelStateInfo shown;
    // Writes the entity to the database and notes it in `shown`, which is handed over only by the
    // last call of this method. An entity stored without being noted would be missing from that
    // change.
    const auto store = [&](EntityBase& entity) {
        entity.storeToDataBase();
        shown.addTopologyEntity(entity);
    };
    const auto makePlot = [&](const char* path, const char* title, const std::string& quantity) {
        EntityResult1DPlot plot(model->createEntityUID());
        plot.setName(path);
        plot.registerCallbacks(EntityCallbackBase::ownerCallbacks, service);
        plot.createProperties();
        Plot1DCfg configuration;
        configuration.setTitle(title);
        configuration.setXAxisParameter(findXAxisParameter(*series, quantity));
        plot.setStaticCurveQueryOptions(configuration);
        store(plot);
    };
    // A plot is made only when its family occurs, so a run without currents gets no empty
    // "Currents" plot. The curves' names lie below the plot's path, as in "1D
    // Results/Voltages/V(out)".
    if (!voltage.empty())
        makePlot(voltagePlot, "Voltages", voltage);
    if (!current.empty())
        makePlot(currentPlot, "Currents", current);

    // One sequence of colours per plot, so the number of voltages does not shift the colours of
    // the currents.
    PainterRainbowIterator voltagePainters, currentPainters;
    // Each step brings a dataset for the same quantity, so three steps name V(out) three times but
    // get one curve. A name is entered only after its curve is stored; if that fails, the next
    // step's dataset tries again.
    std::set<std::string> curves;
    for (const DatasetDescription& dataset : datasets) {
        const std::string& quantity = dataset.getQuantityDescription()->getName();
        // A curve that fails is logged and passed over, and the rest of the import goes on. Errors
        // outside this block end the import and reach the caller.
        try {
            const Family family = familyOf(quantity);
            if (family == Family::None)
                continue;
            const std::string curveName =
                std::string(family == Family::Voltage ? voltagePlot : currentPlot) + "/" + quantity;
            if (curves.contains(curveName))
                continue;
            Plot1DCurveCfg configuration;
            // Taken after the test for duplicates, so that repeated steps use up no colours.
            configuration.setLinePenPainter(
                (family == Family::Voltage ? voltagePainters : currentPainters).getNextPainter());
            CurveFactory::addToConfig(*series, dataset.getQuantityDescription()->getMetadataQuantity(), configuration,
                                      &m_application, &collection);
            EntityResult1DCurve curve(model->createEntityUID());
            curve.setName(curveName);
            curve.registerCallbacks(EntityCallbackBase::ownerCallbacks, service);
            curve.createProperties(EntityResult1DCurve::Line);
            curve.setStaticCurveQueryOptions(configuration);
            store(curve);
            curves.insert(curveName);
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Unable to import data: " + quantity + " (" + error.what() + ")");
        }
    }

    // The series and its plots go into the model as one change, in which those of the import before give way: a
    // refusal leaves the project as it was.
    collection.storeCampaignChanges(shown, {resultsFolder});
}

} // namespace bv::spiceLink
