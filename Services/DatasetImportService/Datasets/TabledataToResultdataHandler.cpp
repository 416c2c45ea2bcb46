/*
 * Builds datasets from the table ranges marked for import. The ranges are grouped by name into one
 * campaign level and one chain for each series. Campaign fields are merged into the campaign
 * metadata first; then each chain becomes series metadata, parameters and quantities, which go to
 * ResultCollectionExtender for storage. Loaded tables are buffered from one series to the next.
 * Helpers write messages into the shared runReport(), which is shown and cleared between steps so
 * that a message appears with the step it belongs to. The marks of a series are removed last,
 * after its points are stored.
 */
#include "DatasetImportService/Datasets/TabledataToResultdataHandler.h"

#include "BVCore/Text/EntityName.h"
#include "BVCore/Variable/VariableToJSONConverter.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/ProgressUpdater.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "DatasetImportService/Refinement/CSVSchemaImporter.h"

#include <set>

namespace bv::datasetImport {

namespace {

constexpr char classificationFolder[] = "Table Content Classification";
constexpr char textFilesFolder[] = "Text Files";
constexpr char datasetFolder[] = "Dataset";
constexpr char reportsFolder[] = "Dataset/Reports";

std::string requiredList(const std::list<std::string>& names)
{
    std::string text = "\nRequired tables:\n";
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

// Decides whether a field may replace a campaign value. RapidJSON has separate types for true and
// false, so without the test for booleans a stored true could not be replaced by false.
bool sameKind(const JsonValue& a, const JsonValue& b)
{
    if (a.IsNumber() && b.IsNumber())
        return true;
    if (a.IsBool() && b.IsBool())
        return true;
    return a.GetType() == b.GetType();
}

} // namespace

void TabledataToResultdataHandler::show(const std::string& text) const
{
    if (m_ui)
        m_ui->displayMessage(text);
}

// True only if each series was stored. A series that the extender refuses or fails to store is
// passed over and the next one follows, whereas an error while the tables of a series are read
// ends the run at once; series stored before that are not taken back.
bool TabledataToResultdataHandler::createDataSetFromRangeSelection()
{
    std::string importReport;
    runReport().clear();
    // Hands the collected messages to the report and the client. Clearing comes last, or the next
    // flush would repeat them.
    const auto flush = [&] {
        importReport += runReport();
        show(runReport());
        runReport().clear();
    };

    ClassificationLevel campaign;
    SeriesLevels seriesLevels;
    collectRangeSelections(campaign, seriesLevels);
    flush();
    if (seriesLevels.empty()) {
        show("ERROR: No range selections found for creating a dataset.\n");
        return false;
    }

    ResultCollectionExtender extender(&m_application);
    extender.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
    ResultImportLogger& logger = extender.getLogger();
    logger.clearLog();
    extender.setSaveModel(false);
    bool reportDue = false;
    bool campaignChanged = false;
    bool complete = true;

    show("Start analysis of range selections.\n\n");
    show("Updating Campaign metadata\n");
    TableValueExtractor::Tables tables;
    // One level is enough here, since the campaign's selections have no parameter or quantity
    // levels below them.
    std::list<std::string> campaignTables = requiredTables(campaign, 1);
    if (campaignTables.empty()) {
        show("\nNo range selection is associated with the campaign metadata.\n\n");
    } else {
        show(requiredList(campaignTables));
        loadRequiredTables(campaignTables, tables);
        flush();
        TableValueExtractor::Fields fields;
        TableValueExtractor::extractLevelFields(fields, campaign, tables, {});
        JsonDocument object;
        addFieldsToJsonObject(object, object.GetAllocator(), fields);
        // Selections that yield no values leave the campaign metadata untouched.
        if (object.MemberCount() > 0) {
            mergeCampaignFields(extender.getMetadataCampaign().getMetadata(), object);
            campaignChanged = true;
        }
        // The logger is emptied each time its text is taken, so that the next extract holds only
        // the entries of its own step.
        importReport += logger.getLog(ResultImportLogger::Verbosity::INFO);
        logger.clearLog();
        reportDue = true;
    }

    show("Start analysis of series metadata.\n");
    for (const auto& [key, chain] : seriesLevels) {
        // The dataset takes the last component of the series' name: "Table Content
        // Classification/Camp/Run" gives "Run" below "Dataset", altered if that name is in use.
        const std::string base = key.substr(key.rfind('/') + 1);
        std::list<std::string> taken;
        const std::string datasetName = createUniqueTopologyName(datasetFolder, base, taken);
        show("Create " + datasetName + ":\n");

        TableValueExtractor::Fields seriesFields;
        std::list<DatasetDescription> datasets;
        try {
            datasets = createDatasetDescriptions(chain, tables, seriesFields);
        } catch (const std::exception& failure) {
            show("ERROR: Failed to extract data from tables. " + std::string(failure.what()) + "\n" + runReport());
            runReport().clear();
            return false;
        }
        JsonDocument seriesMetadata;
        addFieldsToJsonObject(seriesMetadata, seriesMetadata.GetAllocator(), seriesFields);

        // Each quantity field makes one dataset, so the list is empty when the series has no
        // quantity fields; metadata and parameters alone make no series.
        if (datasets.empty()) {
            show("ERROR: Skipped creation of series \"" + datasetName + "\" due to this issue:\n");
            flush();
            complete = false;
        } else {
            // A series with a value that is no finite number, or with fewer values than parameter values, is refused
            // whole before anything of it is written.
            uint64_t series = 0;
            try {
                series = extender.buildSeriesMetadata(datasets, datasetName, seriesMetadata);
            } catch (const std::exception& failure) {
                show("ERROR: The series \"" + datasetName + "\" is not stored: " + failure.what() + ".\n");
                logger.clearLog();
                complete = false;
                continue;
            }
            importReport += logger.getLog(ResultImportLogger::Verbosity::INFO);
            logger.clearLog();
            show("Storing quantity container\n");
            bool stored = true;
            {
                ProgressUpdater progress(m_ui, "Storing quantity container");
                progress.setTotalNumberOfUpdates(8, datasets.size());
                int32_t index = 0;
                try {
                    for (const DatasetDescription& dataset : datasets) {
                        extender.processDataPoints(&dataset, series);
                        const std::string log = logger.getLog(ResultImportLogger::Verbosity::INFO);
                        show(log);
                        importReport += log;
                        logger.clearLog();
                        progress.triggerUpdate(index++);
                    }
                } catch (const std::exception& failure) {
                    show("ERROR: Failed to store data points, because of following error: " +
                         std::string(failure.what()) + "\nCreation of series \"" + datasetName + "\" failed.\n");
                    // The series metadata has been built and earlier quantities may already be
                    // stored, so the series is removed as a whole instead of staying with part of
                    // its points.
                    extender.removeSeries(series);
                    stored = false;
                    complete = false;
                }
            }
            // The marks go only once the points are stored: a failed series is taken again by the next run.
            if (stored)
                unsetConsiderForImport(chain);
        }
        extender.storeCampaignChanges();
        // The cleared flag keeps the following series from storing the same campaign metadata
        // again.
        if (campaignChanged) {
            storeCampaignMetadata(extender.getMetadataCampaign().getMetadata());
            campaignChanged = false;
        }
        reportDue = true;
    }

    if (!reportDue)
        return complete;
    if (!m_model)
        throw std::runtime_error("The model service is not connected.");
    EntityResultText report(m_model->createEntityUID(), nullptr, nullptr, nullptr);
    // A numbered name lets the reports of earlier runs stay beside the new one.
    report.setName(createNumberedTopologyName(reportsFolder, "Import from Table"));
    report.setText(importReport);
    report.createProperties();
    report.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
    report.storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({report.getEntityID()}, {report.getEntityStorageVersion()}, {false},
                                        {report.getTextDataStorageId()}, {report.getTextDataStorageVersion()},
                                        {report.getEntityID()}, "Data import from table", true, true, true);
    return complete;
}

// Sorts the marked selections by name. "Table Content Classification/Camp/Load" has level 2 and
// belongs to the campaign; "Table Content Classification/Camp/Run/Load" is metadata of the series
// "Run"; with "Parameterset" or "Quantityset" in the name, the range goes one or two levels
// further down the chain of its series.
void TabledataToResultdataHandler::collectRangeSelections(ClassificationLevel& campaign, SeriesLevels& series) const
{
    const UIDList ids =
        ModelServiceAPI::getIDsOfFolderItemsOfType(classificationFolder, EntityTableSelectedRanges::className(), true);
    m_application.prefetchDocumentsFromStorage(ids);
    std::list<std::shared_ptr<EntityTableSelectedRanges>> retained;
    for (UID id : ids) {
        // Read in the version that the prefetch has just fetched.
        std::shared_ptr<EntityTableSelectedRanges> range =
            EntityAPI::read<EntityTableSelectedRanges>(id, m_application.getPrefetchedEntityVersion(id));
        if (range && range->getConsiderForImport())
            retained.push_back(std::move(range));
    }
    runReport() += "Found " + std::to_string(retained.size()) + " selection ranges considered for import.\n";

    for (auto& range : retained) {
        const std::string& name = range->getName();
        if (EntityName::getTopologyLevel(name) == 2) {
            campaign.ranges.push_back(std::move(range));
            continue;
        }
        // Classification folder, campaign, series: the series is the third component of the name.
        const size_t first = name.find('/');
        const size_t second = first == std::string::npos ? first : name.find('/', first + 1);
        if (second == std::string::npos)
            continue;
        const size_t third = name.find('/', second + 1);
        const std::string key = name.substr(0, third);
        ClassificationLevel& chain = series[key];
        // A chain gets all three levels even if the series has metadata alone, because
        // createDatasetDescriptions dereferences both next pointers without a check.
        if (!chain.next) {
            chain.next = std::make_unique<ClassificationLevel>();
            chain.next->next = std::make_unique<ClassificationLevel>();
        }
        if (name.find("Parameterset") != std::string::npos)
            chain.next->ranges.push_back(std::move(range));
        else if (name.find("Quantityset") != std::string::npos)
            chain.next->next->ranges.push_back(std::move(range));
        else
            chain.ranges.push_back(std::move(range));
    }
}

// Only neighbours are compared, so ranges in the tables A, A, B, A give A, B, A.
// loadRequiredTables copes with the repeat, as it works with a set and try_emplace. The walk ends
// after the given number of levels or with the chain, whichever comes first.
std::list<std::string> TabledataToResultdataHandler::requiredTables(const ClassificationLevel& chain, size_t levels)
{
    std::list<std::string> names;
    const ClassificationLevel* level = &chain;
    for (size_t count = 0; level && count < levels; ++count, level = level->next.get()) {
        for (const auto& range : level->ranges) {
            if (names.empty() || names.back() != range->getTableName())
                names.push_back(range->getTableName());
        }
    }
    return names;
}

// Brings the buffer in line with the list: tables no longer wanted are released, those already
// loaded are kept and only the rest is read. The list is taken by value because it is cut down to
// the missing names here.
void TabledataToResultdataHandler::loadRequiredTables(std::list<std::string> required,
                                                      TableValueExtractor::Tables& buffer) const
{
    const std::set<std::string> wanted(required.begin(), required.end());
    // Releasing before loading keeps the tables of earlier series from piling up in memory.
    std::erase_if(buffer, [&](const auto& entry) { return !wanted.contains(entry.first); });
    required.remove_if([&](const std::string& name) { return buffer.contains(name); });
    if (required.empty())
        return;
    std::list<EntityInformation> items;
    ModelServiceAPI::getEntityInformation(ModelServiceAPI::getListOfFolderItems(textFilesFolder, false), items);
    std::list<EntityInformation> chosen;
    for (const std::string& name : required) {
        for (const EntityInformation& item : items) {
            if (item.getEntityName() == name)
                chosen.push_back(item);
        }
    }
    m_application.prefetchDocumentsFromStorage(chosen);
    for (const EntityInformation& item : chosen) {
        std::shared_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(item);
        auto table = std::dynamic_pointer_cast<IVisualisationTable>(entity);
        // This also catches an entity that came back null, since casting a null pointer gives
        // null. For a series the exception is handled in createDataSetFromRangeSelection; for the
        // campaign it leaves that method.
        if (!table)
            throw std::runtime_error("\"" + item.getEntityName() + "\" is no table.");
        buffer.try_emplace(item.getEntityName(), std::move(table));
    }
}

// A field with one value becomes a plain value, one with several an array: 5 alone is stored as 5,
// but 5 and 6 as [5, 6]. A field without values makes no member. The allocator must belong to the
// document that holds the object, as it owns the memory of the new values.
void TabledataToResultdataHandler::addFieldsToJsonObject(JsonValue& object, JsonAllocator& allocator,
                                                         const TableValueExtractor::Fields& fields)
{
    if (!object.IsObject())
        object.SetObject();
    const VariableToJSONConverter converter;
    for (const auto& [name, values] : fields) {
        if (values.empty())
            continue;
        JsonValue value = values.size() == 1 ? converter(values.front(), allocator) : converter(values, allocator);
        json::addMember(object, name, std::move(value), allocator);
    }
}

// Adds new fields, and overwrites an existing one only with a value of the same kind: a text
// replaces a text, but a number leaves a stored text as it is.
void TabledataToResultdataHandler::mergeCampaignFields(JsonDocument& campaign, const JsonDocument& fields)
{
    if (!campaign.IsObject())
        campaign.SetObject();
    // Values are copied with the campaign's own allocator, because the document behind fields is a
    // local of the caller and is gone before the campaign metadata is stored.
    JsonAllocator& allocator = campaign.GetAllocator();
    for (auto member = fields.MemberBegin(); member != fields.MemberEnd(); ++member) {
        const auto existing = campaign.FindMember(member->name);
        if (existing == campaign.MemberEnd())
            json::addMember(campaign, member->name.GetString(), JsonValue(member->value, allocator), allocator);
        else if (sameKind(existing->value, member->value))
            existing->value.CopyFrom(member->value, allocator);
    }
}

// Turns a series' chain into one dataset for each quantity field, each with all parameters: two
// quantities over three parameters give two datasets that share the same three parameter
// descriptions. seriesFields is filled for the caller, which makes the series metadata from it.
std::list<DatasetDescription>
TabledataToResultdataHandler::createDatasetDescriptions(const ClassificationLevel& chain,
                                                        TableValueExtractor::Tables& buffer,
                                                        TableValueExtractor::Fields& seriesFields) const
{
    const std::list<std::string> required = requiredTables(chain, 3);
    show(requiredList(required));
    loadRequiredTables(required, buffer);
    show(runReport());
    runReport().clear();

    TableValueExtractor::Fields parameterFields, quantityFields;
    TableValueExtractor::extractLevelFields(seriesFields, chain, buffer, {});
    // Gaps are refused for the parameters alone. In a quantity, an empty cell can stand for a
    // value that was not measured, but a point without its parameter value has no place on that
    // axis.
    TableValueExtractor::extractLevelFields(parameterFields, *chain.next, buffer, {},
                                            TableValueExtractor::Gaps::Refused);
    TableValueExtractor::extractLevelFields(quantityFields, *chain.next->next, buffer, {});

    DatasetDescription::Parameters parameters;
    for (const auto& [field, values] : parameterFields) {
        // A field name can carry its unit. The two are stored apart, while the type is looked up
        // by the full field name.
        const auto [name, unit] = CSVSchemaImporter::extractUnitFromName(field);
        MetadataParameter parameter;
        parameter.parameterName = name;
        parameter.unit = unit;
        parameter.typeName = TableValueExtractor::typeNameOf(field, values);
        parameter.values = values;
        // The last argument tells whether the parameter has a single value instead of one for each
        // point.
        parameters.push_back(std::make_shared<ParameterDescription>(std::move(parameter), values.size() == 1));
    }
    std::list<DatasetDescription> datasets;
    for (const auto& [field, values] : quantityFields) {
        const auto [name, unit] = CSVSchemaImporter::extractUnitFromName(field);
        auto quantity = std::make_unique<QuantityDescriptionCurve>();
        quantity->setName(name);
        quantity->defineQuantityAsSingle(TableValueExtractor::typeNameOf(field, values), unit);
        quantity->setDataPoints(values);
        DatasetDescription& dataset = datasets.emplace_back();
        dataset.setQuantityDescription(std::move(quantity));
        dataset.addParameterDescriptions(parameters);
    }
    return datasets;
}

// Replaces the metadata of the stored campaign as a whole. The fields it had are expected in the
// document passed in, which is why the caller merges into the extender's metadata first. The first
// campaign found in the dataset folder is used, and having none is an error.
void TabledataToResultdataHandler::storeCampaignMetadata(const JsonDocument& metadata) const
{
    const UIDList campaigns =
        ModelServiceAPI::getIDsOfFolderItemsOfType(datasetFolder, EntityMetadataCampaign::className(), false);
    EntityInformation information;
    if (campaigns.empty() || !ModelServiceAPI::getEntityInformation(campaigns.front(), information))
        throw std::runtime_error("The project has no campaign in \"" + std::string(datasetFolder) + "\".");
    std::unique_ptr<EntityMetadataCampaign> entity = EntityAPI::read<EntityMetadataCampaign>(information);
    if (!entity)
        throw std::runtime_error("The campaign of the project cannot be read.");
    MetadataCampaign campaign = entity->getCampaign();
    // setMetadata is given a document to take over, so it gets a deep copy and the extender's own
    // document stays intact.
    JsonDocument copy;
    copy.CopyFrom(metadata, copy.GetAllocator());
    campaign.setMetadata(std::move(copy));
    entity->setCampaign(campaign);
    entity->storeToDataBase();
    NewModelStateInfo state;
    state.addTopologyEntity(*entity, false);
    ModelServiceAPI::addEntitiesToModel(state, "Updated campaign metadata", true, false, true);
}

// Walks the chain to its end, so that metadata, parameter and quantity ranges lose their mark
// together and reach the model as one change. A chain without ranges makes no change.
void TabledataToResultdataHandler::unsetConsiderForImport(const ClassificationLevel& chain) const
{
    NewModelStateInfo state;
    for (const ClassificationLevel* level = &chain; level; level = level->next.get()) {
        for (const auto& range : level->ranges) {
            range->setConsiderForImport(false);
            range->storeToDataBase();
            state.addTopologyEntity(*range, false);
        }
    }
    if (!state.getTopologyEntityIDs().empty())
        ModelServiceAPI::addEntitiesToModel(state, "Unset the consider for storage", true, false, true);
}

} // namespace bv::datasetImport
