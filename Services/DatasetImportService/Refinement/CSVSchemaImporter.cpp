/*
 * Imports CSV files as measurement series, driven by an importer entity that says which files,
 * which metadata and which classification to use. The run first checks the settings and loads the
 * classification as a chain of three levels: general, parameters, quantities. It then takes the
 * files one after the other, applies definitions from the JSON metadata, extracts the fields,
 * builds a series and stores its data points. Finished files collect in a model state that is
 * handed over in batches. The Run object carries all of this between the methods, and warnings end
 * the run early if the importer asks for it.
 */
#include "DatasetImportService/Refinement/CSVSchemaImporter.h"

#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Text/EntityName.h"
#include "BVCore/Text/RegexHelper.h"
#include "BVCore/Text/String.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Datasets/QuantityDescriptionCurve.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/ProgressUpdater.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "DatasetImportService/Extraction/TableValueExtractor.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

using Clock = std::chrono::steady_clock;
using HeaderMode = TableCfg::TableHeaderMode;

constexpr char textFilesFolder[] = "Text Files";
constexpr char datasetFolder[] = "Dataset";
// Written in lower case because member names are lowered before the comparison, so
// "$ColumnDefinitions$" in a file matches.
constexpr char columnDefinitionsKey[] = "$columndefinitions$";
constexpr char rowDefinitionsKey[] = "$rowdefinitions$";
// The number of files after which the stored results are handed to the model, so that a long run
// does not keep everything pending until its end.
constexpr size_t batchSize = 20;

constexpr int information = INFORMATION_LOG;
constexpr int warning = WARNING_LOG;
constexpr int error = ERROR_LOG;

std::string withoutExtension(const std::string& name)
{
    // Cuts at the last dot: "data.v2.csv" becomes "data.v2", and a name without a dot comes back
    // unchanged.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string lastComponent(const std::string& name)
{
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is returned.
    return name.substr(name.rfind('/') + 1);
}

// The folder stays in the name: "Text Files/run1.csv" asks for "Text Files/run1.json", so the
// metadata has to lie beside its table.
std::string metadataFileName(const std::string& csvName)
{
    return withoutExtension(csvName) + ".json";
}

/// The indices that a member name of the definitions stands for: "4", "1-3" (blanks removed), "7b" for 7.
std::optional<std::pair<uint64_t, uint64_t>> parseIndexRange(std::string name)
{
    std::erase(name, ' ');
    // Reads digits from position onwards and leaves position behind them. It gives nothing when
    // there is no digit or the number exceeds 32 bits. As value is checked after every digit, the
    // next multiplication by 10 cannot overflow the 64 bits.
    const auto readNumber = [&](size_t& position) -> std::optional<uint64_t> {
        const size_t start = position;
        uint64_t value = 0;
        while (position < name.size() && name[position] >= '0' && name[position] <= '9') {
            value = value * 10 + static_cast<uint64_t>(name[position] - '0');
            if (value > UINT32_MAX)
                return std::nullopt;
            ++position;
        }
        return position == start ? std::nullopt : std::optional(value);
    };
    size_t position = 0;
    const std::optional<uint64_t> first = readNumber(position);
    if (!first)
        return std::nullopt;
    if (position < name.size() && name[position] == '-') {
        ++position;
        const size_t afterDash = position;
        // Both numbers must be there and fill the name to its end: "1-3" gives 1 to 3. A reversed
        // range such as "3-1" is refused, because the loop over the indices counts upwards.
        if (const std::optional<uint64_t> last = readNumber(position); last && position == name.size()) {
            if (*first > *last)
                return std::nullopt;
            return std::pair(*first, *last);
        }
        // The position has not moved, so no digit follows the dash: "4-" or "4-x" stands for 4
        // alone. A second number that is too large or has text behind it, as in "1-3x", has moved
        // it and is refused.
        if (position == afterDash)
            return std::pair(*first, *first);
        return std::nullopt;
    }
    return std::pair(*first, *first);
}

// Keys are matched without regard to case, and members that are no strings are passed over. A
// value that is no object gives an empty definition, which leaves name, type and unit of the field
// as the table has them.
IndexDefinition readIndexDefinition(const JsonValue& value)
{
    IndexDefinition definition;
    if (!value.IsObject())
        return definition;
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
        if (!member->value.IsString())
            continue;
        const std::string key = String::toLower(member->name.GetString());
        const std::string text(member->value.GetString(), member->value.GetStringLength());
        if (key == "name") {
            definition.name = text;
        } else if (key == "datatype") {
            // Maps common names to the ones that TableValueExtractor knows. Another name, such as
            // "decimal", is kept, and the extraction reports it as an unknown type for the user to
            // see.
            std::string type = String::toLower(text);
            if (type == "int" || type == "integer")
                type = "int32";
            else if (type == "long")
                type = "int64";
            definition.dataType = type;
        } else if (key == "unit") {
            definition.unit = text;
        } else if (key == "classification") {
            // Lowered because it is later compared with "parameter" and "quantity".
            definition.classification = String::toLower(text);
        }
    }
    return definition;
}

// Fills target with one definition per index, counted from 0. The limit is the number of columns
// or rows of the table.
void readDefinitionObject(const JsonValue& object, std::map<uint32_t, IndexDefinition>& target, bool& present,
                          uint32_t limit)
{
    if (!object.IsObject())
        return;
    // Set before a member is looked at: the mere existence of the object counts for the check of
    // orientation in refineFiles, even if no index in it is usable.
    present = true;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        const std::optional<std::pair<uint64_t, uint64_t>> indices = parseIndexRange(member->name.GetString());
        // The test for a limit of 0 also protects the subtraction below, which would wrap around.
        if (!indices || limit == 0 || indices->first >= limit)
            continue;
        const IndexDefinition definition = readIndexDefinition(member->value);
        // A range that reaches past the table is cut: "2-10" in a table of 5 columns covers 2 to
        // 4. One file of definitions can so serve tables of different width. If two members cover
        // the same index, the later one replaces the earlier.
        const uint64_t last = std::min<uint64_t>(indices->second, limit - 1);
        for (uint64_t index = indices->first; index <= last; ++index)
            target[static_cast<uint32_t>(index)] = definition;
    }
}

// Reads an entity by its ID in the version the application noted when prefetching, so the ID has
// to be among the prefetched ones.
template <class T>
std::unique_ptr<T> readEntity(const ApplicationBase& application, UID id)
{
    return EntityAPI::read<T>(id, application.getPrefetchedEntityVersion(id));
}

// Walks all levels, the general one included. The list shares the range entities with the chain
// and does not copy them.
std::list<std::shared_ptr<EntityTableSelectedRanges>> allRanges(const ClassificationLevel& chain)
{
    std::list<std::shared_ptr<EntityTableSelectedRanges>> ranges;
    for (const ClassificationLevel* level = &chain; level; level = level->next.get())
        ranges.insert(ranges.end(), level->ranges.begin(), level->ranges.end());
    return ranges;
}

std::string filesDescription(size_t from, size_t to, size_t total)
{
    if (total <= batchSize)
        return "Refined csv data.";
    return "Refined csv data. Files: " + std::to_string(from) + "-" + std::to_string(to);
}

} // namespace

// The state of one execution. It is created anew for each call, so nothing carries over from an
// earlier import.
struct CSVSchemaImporter::Run {
    std::unique_ptr<EntityDatasetImporterCSV> importer;
    // Files still to be handled, with the current one in front. Removing it from the list frees
    // it.
    Files files;
    // Kept apart because files shrinks while the run proceeds; progress and batch descriptions
    // need the original number.
    size_t total = 0;
    MetadataFiles metadataFiles;
    // Stays as loaded for the whole run, since the definitions of one file may not affect the
    // next.
    ClassificationLevel chain;
    std::list<std::string> datasetItems;
    std::unique_ptr<ResultCollectionExtender> extender;
    std::unique_ptr<ProgressUpdater> progress;
    // CSV files that are stored but not yet part of the model. handOver passes them on and starts
    // a new state.
    NewModelStateInfo state;
    /// The counter of the last file that reached the model service.
    size_t handedOverUpTo = 0;
    // The number of the current file, counted from 1 so that a full batch shows as a multiple of
    // batchSize.
    size_t counter = 1;
    // Holds until run reads the importer's setting.
    bool interrupt = true;
    Clock::time_point start;
};

void CSVSchemaImporter::report(const std::string& text, int flag) const
{
    LogDispatcher::instance().dispatchUserLog(text, "CSVSchemaImporter::execute", static_cast<LogFlags>(flag));
}

void CSVSchemaImporter::execute(const std::list<EntityInformation>& selection)
{
    // The report still has the lines of the last run, which would otherwise show up in this one's
    // refinement report.
    runReport().clear();
    Run state;
    state.start = Clock::now();
    try {
        run(state, selection);
    } catch (const std::exception& failure) {
        report(std::string("Execution failed due to error: ") + failure.what(), error);
    }
}

// Checks everything that does not depend on a single file. A return or exception up to the call of
// refineFiles leaves the model as it was, since nothing has been stored by then.
void CSVSchemaImporter::run(Run& run, const std::list<EntityInformation>& selection)
{
    run.importer = findSelectedImporter(selection);
    if (!run.importer) {
        report("Running the csv dataset import requires the selection of a single importer.", error);
        return;
    }
    const EntityDatasetImporterCSV& importer = *run.importer;
    report("Performing a data refinement of csv files. Selected settings:\nMetadata files added to the datasets by the "
           "chosen format of: " +
               importer.getMetadataSelectionFormatString() +
               "\nCSV files are selected by the criteria: " + importer.getCSVSelectionFormatString() +
               "\nNew datasets are named by the format of: " + importer.getNamingFormatString(),
           information);

    run.files = findCSVFiles(importer);
    if (run.files.empty()) {
        report("No csv files found that are considered for refinement and match the selected format.", error);
        return;
    }
    report("Number of considered csv files: " + std::to_string(run.files.size()), information);

    const std::string classification = importer.getSelectedSeriesClassification();
    if (classification.empty()) {
        report("No series classification selected.", error);
        return;
    }
    report("Using classification: " + classification, information);

    // Has to follow the search for CSV files, as the metadata files are looked up by their names.
    run.metadataFiles = findMetadataFiles(run.files, importer);
    run.interrupt = importer.interruptAtWarnings();
    // The counts differ when a CSV file has no JSON file beside it. If the importer does not stop
    // at warnings, createSeriesMetadata gives such a file an empty document.
    if (importer.getMetadataSelectionFormat() == EntityDatasetImporterCSV::MetadataSelectionFormat::SameNameAsTable &&
        run.metadataFiles.size() != run.files.size()) {
        report("Failed to find a metadata file for every csv file.", warning);
        if (run.interrupt)
            return;
    }

    run.chain = loadClassification(classification);
    std::set<std::string> tables, partial;
    // Starts at the second level, because the ranges of the general level are not extracted. The
    // sets drop repeated names and put the rest in order for the messages.
    for (const ClassificationLevel* level = run.chain.next.get(); level; level = level->next.get()) {
        for (const auto& range : level->ranges) {
            tables.insert(range->getTableName());
            if (!range->getSelectEntireColumn() && !range->getSelectEntireRow())
                partial.insert(range->getName());
        }
    }
    // The extraction applies every range to every CSV file, whatever table it was made on. Ranges
    // from two tables would describe two layouts, of which no single file could satisfy both.
    if (tables.size() > 1) {
        report("Table ranges reference different tables: " +
                   String::join(std::list<std::string>(tables.begin(), tables.end()), ", "),
               error);
        return;
    }
    // A warning and no error: fixed bounds work as long as the file is large enough, but rows
    // beyond them are not read.
    if (!partial.empty()) {
        report("Range(s) detected that does not select an entire column/row. If a explicit range is applied to a table "
               "that does not fit the range, it may lead to unexpected behaviour. Detected ranges: " +
                   String::join(std::list<std::string>(partial.begin(), partial.end()), ", "),
               warning);
    }
    report("Preprocessing took: " + TimeFormatter::formatDuration(Clock::now() - run.start), information);

    run.datasetItems = ModelServiceAPI::getListOfFolderItems(datasetFolder, false);
    run.extender = std::make_unique<ResultCollectionExtender>(&m_application);
    // Taken before refineFiles starts to remove files from the list.
    run.total = run.files.size();
    run.progress = std::make_unique<ProgressUpdater>(m_application.getUiComponent(), "Importing data from csv files");
    run.progress->setTotalNumberOfSteps(run.total);
    report("Refining data from csv file(s)", information);
    const Clock::time_point processingStart = Clock::now();

    refineFiles(run);
    report("Processing took: " + TimeFormatter::formatDuration(Clock::now() - processingStart), information);
}

void CSVSchemaImporter::refineFiles(Run& run)
{
    const EntityDatasetImporterCSV& importer = *run.importer;
    // However the run ends, what was stored reaches the model, or the next run would import it a second time.
    const auto endEarly = [&](bool withReport) {
        // Without a report this handover has to save the model itself. With one, saving is left to
        // writeRefinementReport, which hands over last.
        handOver(run, filesDescription(run.handedOverUpTo, run.counter - 1, run.total), true, !withReport);
        if (withReport) {
            NewModelStateInfo reportState;
            writeRefinementReport(importer, reportState);
        }
    };
    const auto skipFile = [&] {
        // Frees the current file, so a reference to it must not be used after this call. The
        // progress is given the number of the file just finished, before the counter moves on.
        run.files.pop_front();
        run.progress->triggerUpdate(static_cast<int32_t>(run.counter));
        ++run.counter;
    };

    const std::list<std::shared_ptr<EntityTableSelectedRanges>> chainRanges = allRanges(run.chain);
    while (!run.files.empty()) {
        EntityFileCSV& file = *run.files.front();
        // Fetched once per file and used for the definitions as well as for both extractions.
        const GenericDataStructMatrix table = file.getTable();
        const uint32_t rows = table.getNumberOfRows(), columns = table.getNumberOfColumns();

        // Empty when a metadata file exists but is no readable JSON. A file without metadata gets
        // an empty document instead, so the two cases stay apart for the check further down.
        std::optional<JsonDocument> metadata = createSeriesMetadata(importer, run.metadataFiles, file);
        TableDefinitions definitions;
        if (metadata) {
            // The definitions are read and then taken out, because the rest of the document
            // becomes the metadata of the series and they describe the table only.
            readDefinitions(*metadata, definitions, rows, columns);
            removeDefinitions(*metadata);
        }

        // Looks at the ranges of the loaded classification. Ranges made from definitions do not
        // count, as their orientation always matches.
        const auto hasMode = [&](HeaderMode mode) {
            return std::ranges::any_of(chainRanges,
                                       [&](const auto& range) { return range->getTableHeaderMode() == mode; });
        };
        // Column definitions are looked up only for ranges with the header in the first row. For a
        // range with the header in the first column they would have no effect, which the user is
        // warned about.
        if (definitions.hasColumnDefinitions && hasMode(HeaderMode::FirstColumn)) {
            report("JSON metadata contains $ColumnDefinitions$ but table selection uses Row orientation (Vertical).",
                   warning);
            if (run.interrupt)
                return endEarly(false);
        }
        if (definitions.hasRowDefinitions && hasMode(HeaderMode::FirstRow)) {
            report("JSON metadata contains $RowDefinitions$ but table selection uses Column orientation (Horizontal).",
                   warning);
            if (run.interrupt)
                return endEarly(false);
        }

        // Both levels exist even if they hold no ranges, because loadClassification creates them
        // in any case.
        const ClassificationLevel& parameterLevel = *run.chain.next;
        const ClassificationLevel& quantityLevel = *run.chain.next->next;
        const bool parametersDefined =
            definitions.hasClassification("parameter", true) || definitions.hasClassification("parameter", false);
        const bool quantitiesDefined =
            definitions.hasClassification("quantity", true) || definitions.hasClassification("quantity", false);
        // A kind counts as present if the classification or the JSON definitions supply it.
        // Quantities without parameters have no axis, and parameters without quantities have no
        // values to store.
        const bool hasParameters = !parameterLevel.ranges.empty() || parametersDefined;
        const bool hasQuantities = !quantityLevel.ranges.empty() || quantitiesDefined;
        if (!hasParameters || !hasQuantities) {
            const std::string kind = !hasParameters && !hasQuantities ? "Parameter and quantity"
                                     : !hasParameters                 ? "Parameter"
                                                                      : "Quantity";
            report(kind + " classification(s) without table ranges or JSON classification.", error);
            skipFile();
            if (run.interrupt)
                return endEarly(true);
            continue;
        }

        // A copy per file, because the definitions below clear and add ranges. It must have levels
        // of its own, or those edits would reach run.chain and with it the next file.
        ClassificationLevel chain = run.chain;
        ClassificationLevel& parameters = *chain.next;
        ClassificationLevel& quantities = *chain.next->next;
        // Definitions replace the ranges of their kind completely. If the JSON classifies column 2
        // as a parameter, the loaded parameter ranges are not used for this file, while its
        // quantity ranges stay unless quantities are defined too.
        if (parametersDefined)
            parameters.ranges.clear();
        if (quantitiesDefined)
            quantities.ranges.clear();
        addDefinitionRanges(definitions.columnDefinitions, true, file, rows, columns, parameters, quantities);
        addDefinitionRanges(definitions.rowDefinitions, false, file, rows, columns, parameters, quantities);

        // Declared outside the try block because storing the data points and its error message
        // need both.
        std::string seriesName;
        uint64_t seriesIndex = 0;
        std::list<DatasetDescription> datasets;
        try {
            // Extraction comes before the series is built. A table with a wrong cell throws here,
            // and no series has been set up for it.
            datasets = createDatasetDescriptions(chain, file, table, definitions);
            seriesName = createSeriesName(file.getName(), run.datasetItems, importer);
            // Unreadable metadata counts as a warning: it ends the run if the importer asks for
            // that, otherwise the series gets an empty document.
            if (!metadata && run.interrupt)
                return endEarly(false);
            seriesIndex =
                run.extender->buildSeriesMetadata(datasets, seriesName, metadata ? *metadata : JsonDocument());
        } catch (const std::exception& failure) {
            report(std::string("Failed to create series metadata, because of following error: ") + failure.what() +
                       "\nCreation of series for csv file \"" + file.getName() + "\" failed.",
                   error);
            // The file keeps its mark for refinement, so a later run that considers all marked
            // files picks it up again once it has been corrected.
            skipFile();
            if (run.interrupt)
                return endEarly(true);
            continue;
        }
        try {
            for (const DatasetDescription& dataset : datasets)
                run.extender->processDataPoints(&dataset, seriesIndex);
        } catch (const std::exception& failure) {
            // Ends the run regardless of the interrupt setting. The series was already added to
            // the extender and is removed again, so that handing over the results of the earlier
            // files does not include one with incomplete data.
            report(std::string("Failed to store data points, because of following error: ") + failure.what() +
                       "\nCreation of series \"" + seriesName + "\" failed.",
                   error);
            run.extender->removeSeries(seriesIndex);
            return endEarly(true);
        }

        // Cleared only after all data points went through. The change is stored at once and joins
        // the pending state, so file and results reach the model in the same handover.
        file.setConsiderForRefinement(false);
        file.storeToDataBase();
        run.state.addTopologyEntity(file, false);
        // With 45 files this happens at 20 and 40, described as "0-20" and "20-40"; the rest
        // follows after the loop.
        if (run.counter % batchSize == 0)
            handOver(run, filesDescription(run.counter - batchSize, run.counter, run.total), true, true);
        skipFile();
    }

    // Hands over what the last full batch left: for 45 files 45 / 20 * 20 is 40, so the
    // description reads "40-45". A run of at most 20 files is handed over here for the first time,
    // without asking for a branch or saving, since the report right below does both.
    if (run.total > batchSize)
        handOver(run, filesDescription(run.total / batchSize * batchSize, run.total, run.total), true, true);
    else
        handOver(run, filesDescription(0, run.total, run.total), false, false);
    NewModelStateInfo reportState;
    writeRefinementReport(importer, reportState);
    report("Refinement finished.", information);
}

// Passes the results so far to the model, first the series from the extender, then the CSV files.
void CSVSchemaImporter::handOver(Run& run, const std::string& description, bool askForBranch, bool saveModel) const
{
    if (run.extender) {
        // Keeps the extender from saving the model by itself, so that the caller decides about it
        // through saveModel.
        run.extender->setSaveModel(false);
        run.extender->storeCampaignChanges();
    }
    if (!run.state.getTopologyEntityIDs().empty())
        ModelServiceAPI::addEntitiesToModel(run.state, description, askForBranch, saveModel, true);
    // A fresh state keeps files that are in the model already from being added a second time with
    // the next batch.
    run.state = NewModelStateInfo();
    run.handedOverUpTo = run.counter;
}

// Stores the run report as a text entity beside the importer: for an importer "A/Importer" it is
// "A/Refinement report". This is the last handover of a run and saves the model.
void CSVSchemaImporter::writeRefinementReport(const EntityDatasetImporterCSV& importer, NewModelStateInfo& state) const
{
    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected.");
    const std::unique_ptr<EntityResultText> text =
        model->addResultTextEntity(EntityName::getParentPath(importer.getName()) + "/Refinement report", runReport());
    // The text itself lies in a data entity of its own. Both have to be registered, or the model
    // would show a report whose content it does not know.
    state.addTopologyEntity(*text, false);
    state.addDataEntity(text->getEntityID(), text->getTextDataStorageId(), text->getTextDataStorageVersion());
    ModelServiceAPI::addEntitiesToModel(state, "Added run report", true, true, true);
}

std::unique_ptr<EntityDatasetImporterCSV>
CSVSchemaImporter::findSelectedImporter(const std::list<EntityInformation>& selection)
{
    std::list<EntityInformation> importers;
    for (const EntityInformation& entity : selection) {
        if (entity.getEntityType() == EntityDatasetImporterCSV::className())
            importers.push_back(entity);
    }
    // None and several are treated alike, because with several importers it would be unclear whose
    // settings apply.
    if (importers.size() != 1)
        return nullptr;
    return EntityAPI::read<EntityDatasetImporterCSV>(importers.front());
}

// Gives the files to import according to the importer's selection. Files that cannot be read are
// left out.
CSVSchemaImporter::Files CSVSchemaImporter::findCSVFiles(const EntityDatasetImporterCSV& importer) const
{
    Files files;
    switch (importer.getCSVSelectionFormat()) {
    case EntityDatasetImporterCSV::CSVSelectionFormat::All: {
        const UIDList ids =
            ModelServiceAPI::getIDsOfFolderItemsOfType(textFilesFolder, EntityFileCSV::className(), false);
        // One request for all documents; the reads in the loop need the versions it determined.
        m_application.prefetchDocumentsFromStorage(ids);
        for (UID id : ids) {
            std::unique_ptr<EntityFileCSV> file = readEntity<EntityFileCSV>(m_application, id);
            if (file && file->getConsiderForRefinement())
                files.push_back(std::move(file));
        }
        break;
    }
    case EntityDatasetImporterCSV::CSVSelectionFormat::Regex: {
        std::list<EntityInformation> items;
        ModelServiceAPI::getEntityInformation(ModelServiceAPI::getListOfFolderItems(textFilesFolder, false), items);
        // The expression is applied to the bare file names without folders, so a pattern such as
        // "^run" can match from the start of the name.
        std::list<std::string> names;
        for (const EntityInformation& item : items) {
            if (item.getEntityType() == EntityFileCSV::className())
                names.push_back(lastComponent(item.getEntityName()));
        }
        RegexHelper::applyRegexFilter(names, importer.getCSVSelectionRegex());
        const std::set<std::string> matching(names.begin(), names.end());
        std::list<EntityInformation> chosen;
        // The filter works on names alone, so the matching entities have to be found again. The
        // documents are prefetched after that, which saves loading files that were filtered out.
        for (const EntityInformation& item : items) {
            if (item.getEntityType() == EntityFileCSV::className() &&
                matching.contains(lastComponent(item.getEntityName())))
                chosen.push_back(item);
        }
        m_application.prefetchDocumentsFromStorage(chosen);
        for (const EntityInformation& item : chosen) {
            if (std::unique_ptr<EntityFileCSV> file = EntityAPI::read<EntityFileCSV>(item))
                files.push_back(std::move(file));
        }
        break;
    }
    }
    return files;
}

// Returns the metadata files by entity name. A name with no entity is simply missing from the
// result, which run notices by comparing the counts.
CSVSchemaImporter::MetadataFiles CSVSchemaImporter::findMetadataFiles(const Files& files,
                                                                      const EntityDatasetImporterCSV& importer) const
{
    MetadataFiles found;
    if (importer.getMetadataSelectionFormat() != EntityDatasetImporterCSV::MetadataSelectionFormat::SameNameAsTable)
        return found;
    std::list<std::string> names;
    for (const auto& file : files)
        names.push_back(metadataFileName(file->getName()));
    std::list<EntityInformation> entities;
    ModelServiceAPI::getEntityInformation(names, entities);
    m_application.prefetchDocumentsFromStorage(entities);
    for (const EntityInformation& entity : entities) {
        if (std::unique_ptr<EntityFileText> text = EntityAPI::read<EntityFileText>(entity))
            found.try_emplace(entity.getEntityName(), std::move(text));
    }
    return found;
}

// Three outcomes: an empty document when no metadata is wanted or found, the parsed one, or
// nothing when the file is no valid JSON. The last is a warning to the caller, the first is not.
std::optional<JsonDocument> CSVSchemaImporter::createSeriesMetadata(const EntityDatasetImporterCSV& importer,
                                                                    const MetadataFiles& metadataFiles,
                                                                    const EntityFileCSV& file)
{
    JsonDocument empty;
    if (importer.getMetadataSelectionFormat() != EntityDatasetImporterCSV::MetadataSelectionFormat::SameNameAsTable)
        return empty;
    // Must be formed in the same way as in findMetadataFiles, whose result is keyed by it.
    const std::string name = metadataFileName(file.getName());
    const auto found = metadataFiles.find(name);
    if (found == metadataFiles.end())
        return empty;
    JsonDocument document;
    if (document.fromJson(found->second->getText()))
        return document;
    LogDispatcher::instance().dispatchUserLog("Failed to create a json document from: " + name,
                                              "CSVSchemaImporter::createSeriesMetadata", WARNING_LOG);
    return std::nullopt;
}

// Column definitions are limited by the number of columns and row definitions by the number of
// rows, so indices outside the table do not get into the result.
void CSVSchemaImporter::readDefinitions(const JsonDocument& document, TableDefinitions& definitions, uint32_t rows,
                                        uint32_t columns)
{
    if (!document.IsObject())
        return;
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const std::string name = String::toLower(member->name.GetString());
        if (name == columnDefinitionsKey)
            readDefinitionObject(member->value, definitions.columnDefinitions, definitions.hasColumnDefinitions,
                                 columns);
        else if (name == rowDefinitionsKey)
            readDefinitionObject(member->value, definitions.rowDefinitions, definitions.hasRowDefinitions, rows);
    }
}

void CSVSchemaImporter::removeDefinitions(JsonDocument& document)
{
    if (!document.IsObject())
        return;
    // EraseMember returns the iterator to continue from. Moving on after an erase as well would
    // skip a member or run past the end.
    for (auto member = document.MemberBegin(); member != document.MemberEnd();) {
        const std::string name = String::toLower(member->name.GetString());
        if (name == columnDefinitionsKey || name == rowDefinitionsKey)
            member = document.EraseMember(member);
        else
            ++member;
    }
}

// Makes a range for each definition with a known classification, so the extraction can treat JSON
// classifications like ones drawn by hand.
void CSVSchemaImporter::addDefinitionRanges(const std::map<uint32_t, IndexDefinition>& definitions, bool columns,
                                            const EntityFileCSV& file, uint32_t rows, uint32_t columnCount,
                                            ClassificationLevel& parameters, ClassificationLevel& quantities) const
{
    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected.");
    for (const auto& [index, definition] : definitions) {
        // A definition without a classification makes no range but is not lost: collectRangeValues
        // still uses its name, unit and type when another range covers the index.
        if (!definition.classification)
            continue;
        ClassificationLevel* const level = *definition.classification == "parameter"  ? &parameters
                                           : *definition.classification == "quantity" ? &quantities
                                                                                      : nullptr;
        if (!level)
            continue;
        auto range = std::make_shared<EntityTableSelectedRanges>(model->createEntityUID(), nullptr, nullptr, nullptr);
        // Text is the default type. A data type in the definition replaces it during the
        // collection, so it is not set here.
        range->createProperties("", 0, "", 0, "string");
        range->setTableProperties(file.getName(), file.getEntityID(),
                                  TableCfg::toString(columns ? HeaderMode::FirstRow : HeaderMode::FirstColumn));
        range->setName("JSON_Generated_" + *definition.classification + "_" + std::to_string(index));
        // Definitions count from 0, ranges as the user does from 1: index 2 becomes column 3, and
        // in a table of 10 rows the range runs from row 1, column 3 to row 10, column 3.
        const int position = static_cast<int>(index) + 1;
        if (columns) {
            // With the entire column selected, the extraction takes the rows from the table and
            // leaves out the header, although the range includes row 1.
            range->setSelectEntireColumn(true);
            range->setRange(TableRange(1, position, static_cast<int>(rows), position));
        } else {
            range->setSelectEntireRow(true);
            range->setRange(TableRange(position, 1, position, static_cast<int>(columnCount)));
        }
        level->ranges.push_back(std::move(range));
    }
}

// Loads the ranges below a classification and sorts them into the levels by the path of their
// names.
ClassificationLevel CSVSchemaImporter::loadClassification(const std::string& classificationName) const
{
    std::list<std::string> names = ModelServiceAPI::getListOfFolderItems(classificationName, true);
    names.push_back(classificationName);
    std::list<EntityInformation> entities;
    ModelServiceAPI::getEntityInformation(names, entities);
    m_application.prefetchDocumentsFromStorage(entities);

    ClassificationLevel chain;
    // Both further levels are created up front, even if they stay empty, because other methods
    // follow the chain without checking for null.
    chain.next = std::make_unique<ClassificationLevel>();
    chain.next->next = std::make_unique<ClassificationLevel>();
    for (const EntityInformation& entity : entities) {
        if (entity.getEntityType() != EntityTableSelectedRanges::className())
            continue;
        std::shared_ptr<EntityTableSelectedRanges> range = EntityAPI::read<EntityTableSelectedRanges>(entity);
        if (!range)
            continue;
        const std::string& name = entity.getEntityName();
        // For a classification "C", "C/Parameterset/P1" goes to the parameters, "C/Quantityset/Q1"
        // to the quantities and "C/R1" to the general level. A range deeper down that matches
        // neither word is left out.
        if (name.find("Parameterset") != std::string::npos)
            chain.next->ranges.push_back(std::move(range));
        else if (name.find("Quantityset") != std::string::npos)
            chain.next->next->ranges.push_back(std::move(range));
        else if (EntityName::getParentPath(name) == classificationName)
            chain.ranges.push_back(std::move(range));
    }
    return chain;
}

// Splits a field name into name and unit. The unit must stand at the very end, so "a[1] b" has
// none.
std::pair<std::string, std::string> CSVSchemaImporter::extractUnitFromName(const std::string& name)
{
    const size_t open = name.rfind('[');
    if (open == std::string::npos || name.empty() || name.back() != ']')
        return {name, ""};
    // For "Voltage [V]" the bracket is at 8 and the length is 11, so 11 - 8 - 2 = 1 character is
    // taken from position 9, which is "V". Searching from the end makes "I [A] [mA]" give the unit
    // "mA".
    std::string unit = name.substr(open + 1, name.size() - open - 2);
    std::string base = name.substr(0, open);
    // Only blanks stand between a name and its unit: "Voltage[V]" is "Voltage".
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    return {base, unit};
}

// Builds one dataset per quantity field, each with the full list of parameters. Values are matched
// by their position in the lists, which is why gaps keep their place during extraction.
std::list<DatasetDescription> CSVSchemaImporter::createDatasetDescriptions(const ClassificationLevel& chain,
                                                                           EntityFileCSV& file,
                                                                           const GenericDataStructMatrix& table,
                                                                           const TableDefinitions& definitions)
{
    TableValueExtractor::Fields parameterFields, quantityFields;
    const char decimal = file.getDecimalDelimiter();
    // A row without a parameter value cannot be placed on the axis and fails the file. Quantities
    // use the default below, which allows gaps.
    TableValueExtractor::extractCsvLevelFields(parameterFields, *chain.next, table, decimal, file.getName(),
                                               definitions, TableValueExtractor::Gaps::Refused);
    TableValueExtractor::extractCsvLevelFields(quantityFields, *chain.next->next, table, decimal, file.getName(),
                                               definitions);

    // Replaces the error of typeNameOf by one that names the file too, since a run covers many
    // files with the same column names.
    const auto typeOf = [&](const std::string& field, const std::list<Variable>& values) {
        try {
            return TableValueExtractor::typeNameOf(field, values);
        } catch (const std::runtime_error&) {
            throw std::runtime_error("The column \"" + field + "\" of " + file.getName() + " holds no values.");
        }
    };
    DatasetDescription::Parameters parameters;
    for (const auto& [field, values] : parameterFields) {
        const auto [name, unit] = extractUnitFromName(field);
        MetadataParameter parameter;
        parameter.parameterName = name;
        parameter.unit = unit;
        parameter.typeName = typeOf(field, values);
        parameter.values = values;
        // The flag is true for a parameter with exactly one value. The descriptions are shared
        // pointers, so the datasets below refer to the same parameters instead of copies.
        parameters.push_back(std::make_shared<ParameterDescription>(std::move(parameter), values.size() == 1));
    }
    std::list<DatasetDescription> datasets;
    for (const auto& [field, values] : quantityFields) {
        const auto [name, unit] = extractUnitFromName(field);
        auto quantity = std::make_unique<QuantityDescriptionCurve>();
        quantity->setName(name);
        // The type is that of the first measured value, so a column starting with gaps still gets
        // the right one, while a column of gaps alone throws.
        quantity->defineQuantityAsSingle(typeOf(field, values), unit);
        quantity->setDataPoints(values);
        DatasetDescription& dataset = datasets.emplace_back();
        dataset.setQuantityDescription(std::move(quantity));
        dataset.addParameterDescriptions(parameters);
    }
    return datasets;
}

std::string CSVSchemaImporter::createSeriesName(const std::string& fileName, const std::list<std::string>& takenNames,
                                                const EntityDatasetImporterCSV& importer)
{
    std::string base;
    switch (importer.getNamingFormat()) {
    // "Text Files/run1.csv" gives the base "run1": the folder goes first, then the extension.
    case EntityDatasetImporterCSV::NamingFormat::TableName: base = withoutExtension(lastComponent(fileName)); break;
    case EntityDatasetImporterCSV::NamingFormat::Custom: base = importer.getNamingBase(); break;
    default: return "";
    }
    return EntityName::createUniqueEntityName(datasetFolder, takenNames, base, {"_", false, 1});
}

} // namespace bv::datasetImport
