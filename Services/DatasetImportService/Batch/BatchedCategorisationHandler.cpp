/*
 * Runs batch imports, in which classified ranges serve as templates that are copied into new
 * series and then adjusted by Python scripts. A run collects the templates and name lookups once;
 * each repetition then stores the copies in the model, has the scripts executed on them by name,
 * and reads the results back as templates for the next one. The current templates and the name
 * generator are shared between these steps and reset after every run, while the series folder, the
 * script folder's ID and the connection to the script host are kept for later runs.
 */
#include "DatasetImportService/Batch/BatchedCategorisationHandler.h"

#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Text/EntityName.h"
#include "BVCore/Text/String.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/DataImport/EntityBatchImporter.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/Files/EntityFileCSV.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Scripts/PythonServiceInterface.h"
#include "BVServiceFoundation/Ui/ProgressUpdater.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Time/DateTime.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

using Category = EntityParameterizedDataCategorization::DataCategorie;

constexpr char classificationFolder[] = "Table Content Classification";
constexpr char textFilesFolder[] = "Text Files";
constexpr char noSelection[] = "No selection is considered for batching";

// A name without an entry gives 0 instead of an error, so a copied range can keep the name of a
// script or table whose ID was not found.
UID lookUp(const std::map<std::string, UID>& ids, const std::string& name)
{
    const auto found = ids.find(name);
    return found == ids.end() ? 0 : found->second;
}

} // namespace

// The taken names are full paths, as the candidates are, so the caller has to fill the list with
// the folder's items beforehand. Each result joins the list, which keeps several series of one
// repetition apart before the model knows them.
std::string SeriesNameGenerator::nextName(const std::string& folder)
{
    const std::set<std::string> taken(takenNames.begin(), takenNames.end());
    std::string candidate = folder + "/" + nameBase;
    for (uint64_t number = 1; taken.contains(candidate); ++number)
        candidate = folder + "/" + nameBase + "_" + std::to_string(number);
    takenNames.push_back(candidate);
    return candidate;
}

std::string BatchedCategorisationHandler::nameInSeries(const std::string& rangeName, const std::string& seriesName)
{
    // The series is found by its level, not by its text, which may also occur in the folder or campaign names before
    // it ("a" lies in "Table").
    size_t cut = std::string::npos;
    // Finds the third slash. In "Table Content Classification/C/S/Parameterset/R" the slashes
    // behind the folder, C and S are passed, and "/Parameterset/R" remains to be appended. A name
    // with fewer than three slashes leaves the loop early and yields the bare series name.
    for (size_t slashes = 0, from = 0; slashes < 3; ++slashes, from = cut + 1) {
        cut = rangeName.find('/', from);
        if (cut == std::string::npos)
            break;
    }
    return seriesName + (cut == std::string::npos ? std::string() : rangeName.substr(cut));
}

BatchedCategorisationHandler::BatchedCategorisationHandler(ApplicationBase& application) : m_application(application)
{}

// Defined here because the header only declares PythonServiceInterface, and the unique_ptr needs
// the complete type to delete it.
BatchedCategorisationHandler::~BatchedCategorisationHandler() = default;

// Without a model connection this throws to the caller, unlike a batch run, which catches its
// failures itself.
void BatchedCategorisationHandler::addBatchImporter() const
{
    if (!m_model)
        throw std::runtime_error("The model service is not connected.");
    EntityBatchImporter importer(m_model->createEntityUID(), nullptr, nullptr, nullptr);
    importer.setName(createNumberedTopologyName(classificationFolder, "Batch Importer"));
    importer.createProperties();
    importer.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
    importer.storeToDataBase();
    NewModelStateInfo state;
    state.addTopologyEntity(importer, false);
    ModelServiceAPI::addEntitiesToModel(state, "Added batch importer", true, true, true);
}

void BatchedCategorisationHandler::createNewScriptDescribedMSMD(const UIDList& selectedEntities)
{
    try {
        run(selectedEntities);
    } catch (...) {
        // Stays in place when the thrown object is not a std::exception; the rethrow below serves
        // only to get at the text of one that is.
        std::string text = "an error of unknown kind";
        try {
            throw;
        } catch (const std::exception& failure) {
            text = failure.what();
        } catch (...) {
        }
        LogDispatcher::instance().dispatchUserLog("Aborted batch import due to error: " + text,
                                                  "BatchedCategorisationHandler::createNewScriptDescribedMSMD",
                                                  ERROR_LOG);
    }
    // Reached after success and failure alike, so no template or name base of this run is carried
    // into the next.
    m_batchSelections.clear();
    m_nameGenerator = SeriesNameGenerator();
}

void BatchedCategorisationHandler::run(const UIDList& selectedEntities)
{
    // Held for the whole run and released by its destructor, also when one of the exceptions below
    // leaves the function.
    const UILockWrapper lock(m_ui, LockType::ModelWrite);
    const int64_t start = DateTime::msSinceEpoch();
    // Must come before the folder's items are read, because it determines the series folder.
    prepareBatchRun();

    m_application.prefetchDocumentsFromStorage(selectedEntities);
    std::list<std::unique_ptr<EntityBatchImporter>> importers;
    // Selected entities that cannot be read as a batch importer are passed over, so the selection
    // may contain others as long as exactly one importer is among them.
    for (UID id : selectedEntities) {
        if (auto importer = EntityAPI::read<EntityBatchImporter>(id, m_application.getPrefetchedEntityVersion(id)))
            importers.push_back(std::move(importer));
    }
    const std::list<std::string> items = ModelServiceAPI::getListOfFolderItems(m_seriesFolder, false);
    if (importers.size() > 1)
        throw std::runtime_error("It is not supported to run multiple batch importer simultaniously");
    if (importers.empty())
        throw std::runtime_error("A batch run needs a selected batch importer.");

    m_nameGenerator.takenNames = items;
    m_batchSelections = collectBatchSelections();
    if (m_batchSelections.empty())
        throw std::runtime_error(noSelection);
    // Both lookups are made once and serve every repetition.
    const std::map<std::string, UID> csvFiles = getCsvFileIDs();
    const std::map<std::string, UID> scripts = getPythonScriptIDs();
    const uint32_t repetitions = importers.front()->getNumberOfRuns();
    // May be empty; copySeries then takes the name of the first series it copies.
    m_nameGenerator.nameBase = importers.front()->getNameBase();

    if (m_ui)
        m_ui->displayMessage("Executing " + std::to_string(repetitions) + " batch imports in total\n");
    ProgressUpdater progress(m_ui, "Execution of batch imports");
    progress.setTotalNumberOfSteps(repetitions);
    for (uint32_t run = 1; run <= repetitions; ++run) {
        // Each repetition replaces the templates, so the check before the loop covers only the
        // first one.
        if (m_batchSelections.empty())
            throw std::runtime_error(noSelection);
        if (m_ui)
            m_ui->displayMessage("Executing import " + std::to_string(run) + "\n");
        runBatchImport(run == repetitions, csvFiles, scripts);
        progress.triggerUpdate(static_cast<int32_t>(run));
    }
    if (m_ui)
        m_ui->displayMessage("Batch import finished (Took " +
                             DateTime::intervalToString(DateTime::msSinceEpoch() - start) + ").\n");
}

// Each part is looked up only while it is still unset, so later runs reuse what an earlier one
// found. A missing campaign or script host ends the run, whereas a missing script folder does not.
void BatchedCategorisationHandler::prepareBatchRun()
{
    if (m_seriesFolder.empty()) {
        const UIDList campaigns = ModelServiceAPI::getIDsOfFolderItemsOfType(
            classificationFolder, EntityParameterizedDataCategorization::className(), false);
        EntityInformation campaign;
        if (campaigns.empty() || !ModelServiceAPI::getEntityInformation(campaigns.front(), campaign))
            throw std::runtime_error("The project has no campaign classification in \"" +
                                     std::string(classificationFolder) + "\".");
        m_seriesFolder = campaign.getEntityName();
    }
    // UID(-1) marks the folder as not found yet; the value remains if the lookup fails, and the
    // next run tries again.
    if (m_scriptFolderID == UID(-1)) {
        EntityInformation scripts;
        if (ModelServiceAPI::getEntityInformation(sharedNames::PythonScriptsFolder, scripts))
            m_scriptFolderID = scripts.getEntityID();
    }
    if (!m_pythonInterface) {
        const ServiceBase* const scriptHost =
            m_application.getConnectedServiceByName(PythonServiceInterface::serviceName);
        if (!scriptHost)
            throw std::runtime_error("The session runs no \"" + std::string(PythonServiceInterface::serviceName) +
                                     "\", which batch classification needs for its scripts.");
        m_pythonInterface = std::make_unique<PythonServiceInterface>(scriptHost->getServiceURL());
    }
}

BatchedCategorisationHandler::Ranges BatchedCategorisationHandler::collectBatchSelections() const
{
    const UIDList ids =
        ModelServiceAPI::getIDsOfFolderItemsOfType(classificationFolder, EntityTableSelectedRanges::className(), true);
    m_application.prefetchDocumentsFromStorage(ids);
    Ranges ranges;
    for (UID id : ids) {
        std::shared_ptr<EntityTableSelectedRanges> range =
            EntityAPI::read<EntityTableSelectedRanges>(id, m_application.getPrefetchedEntityVersion(id));
        // Ranges that are not marked for batch processing never become templates, and an entity
        // that cannot be read is skipped.
        if (range && range->getConsiderForBatchprocessing())
            ranges.push_back(std::move(range));
    }
    return ranges;
}

// The keys are full entity names, so a range's script is found only if the range stores exactly
// that name.
std::map<std::string, UID> BatchedCategorisationHandler::getPythonScriptIDs() const
{
    std::list<EntityInformation> items;
    ModelServiceAPI::getEntityInformation(ModelServiceAPI::getListOfFolderItems(sharedNames::PythonScriptsFolder),
                                          items);
    std::map<std::string, UID> ids;
    for (const EntityInformation& item : items)
        ids.emplace(item.getEntityName(), item.getEntityID());
    return ids;
}

std::map<std::string, UID> BatchedCategorisationHandler::getCsvFileIDs() const
{
    std::list<EntityInformation> items;
    ModelServiceAPI::getEntityInformation(ModelServiceAPI::getListOfFolderItems(textFilesFolder), items);
    std::map<std::string, UID> ids;
    // Other files in the folder are left out, so a range on one of them gets 0 as its table ID.
    for (const EntityInformation& item : items) {
        if (item.getEntityType() == EntityFileCSV::className())
            ids.emplace(item.getEntityName(), item.getEntityID());
    }
    return ids;
}

// One repetition: group the templates by series, copy them, run the scripts on the copies and
// choose the next templates. The copies must be in the model before the scripts run, since a
// script is given only the name of its range.
void BatchedCategorisationHandler::runBatchImport(bool lastRun, const std::map<std::string, UID>& csvFiles,
                                                  const std::map<std::string, UID>& scripts)
{
    std::map<std::string, Ranges> series;
    for (const auto& range : m_batchSelections) {
        const std::optional<std::string> name = EntityName::getSubName(range->getName(), 2);
        if (!name)
            throw std::runtime_error("Failed to determine the name of the series of selection entity: " +
                                     range->getName());
        series[*name].push_back(range);
    }
    const Calls calls = copySeries(series, lastRun, csvFiles, scripts);

    std::list<std::string> newRanges;
    // Walks the map backwards so that higher priorities come first: with priorities 1 and 3, the
    // scripts of 3 are queued before those of 1. Equal priorities keep the order in which the
    // ranges were copied.
    for (auto priority = calls.rbegin(); priority != calls.rend(); ++priority) {
        for (const BatchRunCall& call : priority->second) {
            PythonParameter parameter;
            parameter.setCallingEntity(call.rangeName);
            parameter.setPythonParameterType("Generic");
            JsonDocument empty;
            parameter.setAdditionalParameter(std::move(empty));
            m_pythonInterface->addScriptWithParameter(call.scriptName, "", parameter);
            newRanges.push_back(call.rangeName);
        }
    }
    // Everything queued above is executed by this single order, and its one answer decides over
    // the whole repetition.
    const ReturnMessage answer = m_pythonInterface->sendExecutionOrder();
    // The script runner answers Ok with "<Restart>" when its interpreter had to be restarted: the scripts did not run.
    if (answer.getStatus() != ReturnMessage::Ok || answer.getWhat() == "<Restart>")
        throw std::runtime_error("Update of selection properties failed due to error in python execution: " +
                                 answer.getWhat());
    if (m_ui)
        m_ui->displayMessage("Update of selection properties succeeded.\n");
    if (lastRun) {
        m_batchSelections.clear();
        return;
    }
    // copySeries has just reset this mark on the templates: those that pass on their script drop
    // out, the others stay beside their copies. One range of the latter kind thus gives two
    // templates for the second repetition.
    Ranges next;
    for (const auto& range : m_batchSelections) {
        if (range->getConsiderForBatchprocessing())
            next.push_back(range);
    }
    // The copies are read afresh because the scripts have changed them since they were stored;
    // otherwise the next repetition would start from the unmoved ranges.
    std::list<EntityInformation> information;
    ModelServiceAPI::getEntityInformation(newRanges, information);
    m_application.prefetchDocumentsFromStorage(information);
    for (const EntityInformation& entity : information) {
        if (auto range = EntityAPI::read<EntityTableSelectedRanges>(entity))
            next.push_back(std::move(range));
    }
    m_batchSelections = std::move(next);
}

// Builds all new series of a repetition in one model state and returns the script calls by
// priority. The templates are changed and stored as well, because their batch mark may pass to the
// copy.
BatchedCategorisationHandler::Calls
BatchedCategorisationHandler::copySeries(const std::map<std::string, Ranges>& series, bool lastRun,
                                         const std::map<std::string, UID>& csvFiles,
                                         const std::map<std::string, UID>& scripts)
{
    if (!m_model)
        throw std::runtime_error("The model service is not connected.");
    NewModelStateInfo state;
    std::list<std::string> names;
    Calls calls;
    const auto addCategorisation = [&](const std::string& name, Category kind) {
        EntityParameterizedDataCategorization categorisation(m_model->createEntityUID(), nullptr, nullptr, nullptr);
        categorisation.setName(name);
        categorisation.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
        categorisation.CreateProperties(kind);
        categorisation.setTreeItemEditable(true);
        categorisation.storeToDataBase();
        state.addTopologyEntity(categorisation, false);
    };

    for (const auto& [seriesText, ranges] : series) {
        // The first series' name then remains the base for the rest of the run. With series "a"
        // and "b" and only these two names taken, the copies are called "a_1" and "a_2".
        if (m_nameGenerator.nameBase.empty())
            m_nameGenerator.nameBase = seriesText;
        const std::string seriesName = m_nameGenerator.nextName(m_seriesFolder);
        addCategorisation(seriesName, Category::MeasurementSeriesMetadata);
        names.push_back(seriesName);
        // Kept per series, so that each of the two categories is created at most once, and only if
        // a range needs it.
        bool parameterSet = false, quantitySet = false;
        for (const auto& range : ranges) {
            const std::string newName = nameInSeries(range->getName(), seriesName);
            if (!parameterSet && newName.find("Parameterset") != std::string::npos) {
                addCategorisation(seriesName + "/Parameterset", Category::Parameter);
                parameterSet = true;
            }
            if (!quantitySet && newName.find("Quantityset") != std::string::npos) {
                addCategorisation(seriesName + "/Quantityset", Category::Quantity);
                quantitySet = true;
            }
            EntityTableSelectedRanges copy(m_model->createEntityUID(), nullptr, nullptr, nullptr);
            copy.setName(newName);
            copy.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName());
            copy.createProperties(sharedNames::PythonScriptsFolder, m_scriptFolderID, range->getScriptName(),
                                  lookUp(scripts, range->getScriptName()), range->getSelectedType());
            copy.setTableProperties(range->getTableName(), lookUp(csvFiles, range->getTableName()),
                                    TableCfg::toString(range->getTableHeaderMode()));
            copy.setRange(range->getSelectedRange());
            copy.setSelectEntireColumn(range->getSelectEntireColumn());
            copy.setSelectEntireRow(range->getSelectEntireRow());
            copy.setBatchingPriority(range->getBatchingPriority());
            // Has to read the template's mark before it is overwritten below; in the reverse
            // order, the copy of a range that passes on its script would be unmarked too. Copies
            // of the last repetition are never marked, so a later batch run does not take them as
            // templates.
            copy.setConsiderForBatchprocessing(!lastRun && range->getConsiderForBatchprocessing());
            copy.setPassOnScript(range->getPassOnScript());

            // A template that passes on its script hands its role to the copy; one that does not
            // stays marked, even after the last repetition.
            range->setConsiderForBatchprocessing(!range->getPassOnScript());
            range->storeToDataBase();
            state.addTopologyEntity(*range, false);
            copy.storeToDataBase();
            state.addTopologyEntity(copy, false);
            calls[copy.getBatchingPriority()].push_back({copy.getScriptName(), newName});
        }
    }
    // Adds the categories, copies and changed templates of all series together, and before the
    // calls are returned, so that their range names exist when the scripts are started.
    ModelServiceAPI::addEntitiesToModel(state, "Automatic creation of " + String::join(names, ", "), true, true, true);
    return calls;
}

} // namespace bv::datasetImport
