/*
 * Connects the toolbar, the file request and the dialogs of the data import to the handlers that
 * do the work. processAction gives each action a turn number and a detached thread; dispatch then
 * runs the actions in the order of their arrival. Work that needs an answer from the client is
 * split over several actions, with the state in between kept in m_pendingClassificationLock and
 * the handlers. Selection changes take another path: they are queued for one worker thread, which
 * shows only the newest.
 */
#include "DatasetImportService/Application/Application.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVDataStorage/GridFS/Uploads.h"
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Types/LockType.h"
#include "BVGuiAPI/Requests/Frontend.h"
#include "BVServiceFoundation/Ui/FrontendLogNotifier.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include "BVCore/Text/EntityName.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/DataImport/EntityBatchImporter.h"
#include "BVModelEntities/DataImport/EntityDatasetImporterCSV.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "DatasetImportService/Refinement/CSVSchemaImporter.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace bv::datasetImport {

namespace {

constexpr char serviceName[] = "DatasetImportService";
constexpr char page[] = "Import Parameterized Data";
constexpr char dataImportGroup[] = "Data Import";
constexpr char classificationGroup[] = "Table Selection Classification";

// The model folder in which addRefinementEngine looks for a categorisation and creates its
// importer.
constexpr char classificationFolder[] = "Table Content Classification";
constexpr char buttonPressed[] = "Button.Pressed";
// This name and the next are used twice: as the callback sent along with a request to the client,
// and in dispatch to recognise the answer. Both places have to use the same constant, or the
// answer finds no branch.
constexpr char importTouchstoneData[] = "importTouchstoneData";
constexpr char setNumberOfPorts[] = "SetNumberOfPorts";
constexpr char createSelectedRangeEntity[] = "CreateSelectedRangeEntity";

/// The dialog's answer, read whole: 2.0 is 2 ports, and 2.5, "2", 2**40 or no answer are refused as they were given,
/// never taken as another count.
int32_t readNumberOfPorts(const JsonDocument& answer)
{
    constexpr char property[] = "Number of Ports";
    std::optional<int32_t> ports;
    // An unreadable value is not reported here. It leaves ports empty, so that the check below
    // covers unreadable, missing and too small answers with one message.
    try {
        ports = json::readWholeInt32(answer, "Value", property);
    } catch (const json::UnreadableValue&) {
    }
    if (!ports || *ports < 1)
        throw std::runtime_error(std::string("The value of \"") + property +
                                 "\" must be a whole number of at least 1; " +
                                 json::detail::describeValue(json::find(answer, "Value")) + " is not one.");
    return *ports;
}

/// The notifiers of this service: the foundation's behaviour, unchanged.
class ModelNotifier : public AbstractModelNotifier {};
class UiNotifier : public AbstractUiNotifier {};

} // namespace

// The first call constructs the application and with it starts the selection worker; later calls
// return the same object.
Application& Application::instance()
{
    // Detached actions may still run while the process ends, so the application is never destroyed.
    static Application* const application = new Application;
    return *application;
}

Application::Application()
    : ApplicationBase(serviceName, serviceName, std::make_unique<UiNotifier>(), std::make_unique<ModelNotifier>()),
      m_classificationHandler(*this), m_datasetHandler(*this), m_metadataExtender(*this), m_rangeDisplay(*this),
      m_batchHandler(*this)
{
    // Started in the body, when all members are constructed. The worker uses the queue, both
    // mutexes and m_rangeDisplay at once, and a start from the initialiser list could reach
    // members that do not exist yet.
    m_selectionWorker = std::thread(&Application::selectionWorker, this);
}

Application::~Application()
{
    {
        // The flag changes under the mutex of the wait. Otherwise the worker could test it, miss
        // the change and the notification, and then sleep for good while join() waits for it.
        const std::lock_guard lock(m_queueMutex);
        m_workerRunning = false;
    }
    m_selectionArrived.notify_all();
    m_selectionWorker.join();
}

// Runs on its own thread until the destructor clears m_workerRunning. Showing a selection may take
// longer than the user needs for the next click, so intermediate selections are skipped.
void Application::selectionWorker()
{
    while (true) {
        UIDList newest;
        {
            std::unique_lock lock(m_queueMutex);
            // The predicate is tested before sleeping too, so a selection queued while the last
            // one was being shown is not lost.
            m_selectionArrived.wait(lock, [this] { return !m_selectionQueue.empty() || !m_workerRunning; });
            // Stopping goes before work: selections still in the queue are dropped.
            if (!m_workerRunning)
                return;
            // With A, B and C in the queue, C is taken and A and B are thrown away unseen.
            newest = std::move(m_selectionQueue.back());
            m_selectionQueue.clear();
        }
        // Taken only after the queue's lock has been released, so modelSelectionChanged can go on
        // queuing while a selection is shown or waits here.
        const std::lock_guard action(m_actionMutex);
        // An exception that left the thread's function would end the whole process, so it is shown
        // and the loop goes on.
        try {
            m_rangeDisplay.selectRange(newest);
        } catch (...) {
            if (components::UiComponent* ui = getUiComponent())
                ui->displayMessage("Changed selection caused exception: " + describeCurrentException() + "\n");
        }
    }
}

// Gives an empty text for a button that uiConnected has not registered yet.
std::string Application::fullPath(Button button) const
{
    const auto found = m_buttons.find(button);
    return found == m_buttons.end() ? std::string() : found->second.getFullPath();
}

void Application::uiConnected(components::UiComponent* ui)
{
    // Queuing is switched on for the whole set-up and off again after the last call. The two calls
    // form a pair, so a return added in between would leave it on.
    enableMessageQueuing(serviceNames::Ui, true);
    m_tableHandler.setUIComponent(ui);
    m_classificationHandler.setUIComponent(ui);
    m_datasetHandler.setUIComponent(ui);
    m_batchHandler.setUIComponent(ui);
    m_touchstoneHandler.setUIComponent(ui);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, dataImportGroup);
    ui->addMenuGroup(page, classificationGroup);

    // The table ties each enum value to its group, label and icon. A button needs a row here and a
    // case in pressButton.
    const struct {
        Button button;
        const char *group, *label, *icon;
    } buttons[] = {
        {Button::ImportTouchstone, dataImportGroup, "Import Touchstone", "Default/regional-indicator-symbol-letter-s"},
        {Button::ExecuteBatch, classificationGroup, "Execute Batch classification",
         "Default/ExecuteBatchClassification"},
        {Button::AddBatchClassifier, classificationGroup, "Add Batch Classifier", "Default/AddBatchClassifier"},
        {Button::TurnIntoDatasets, dataImportGroup, "Turn Classifications into Datasets", "Button/AddDataset"},
        {Button::CampaignMetadata, classificationGroup, "Campaign Metadata", "Default/SelectionRMD"},
        {Button::SeriesMetadata, classificationGroup, "Series Metadata", "Default/SelectionMSMD"},
        {Button::Parameter, classificationGroup, "Parameter", "Default/SelectionParameter"},
        {Button::Quantity, classificationGroup, "Quantity", "Default/SelectionQuantity"},
        {Button::LockClassification, classificationGroup, "Lock Data Classification", "Default/Lock"},
        {Button::UnlockClassification, classificationGroup, "Unlock Data Classification", "Default/Unlock"},
        {Button::MetadataMerge, dataImportGroup, "Metadata Merge", "Default/MetadataMerge"},
        {Button::AddRefinementEngine, dataImportGroup, "Add CSV Refinement Engine", "Default/AddRefinementEngine"},
        {Button::ExecuteRefinementEngine, dataImportGroup, "Execute CSV Refinement Engine",
         "Default/ExecuteRefinementEngine"},
    };
    for (const auto& [button, group, label, icon] : buttons) {
        ToolBarButtonCfg description(page, group, label, icon);
        // ModelWrite is also the lock type that classify, createDatasets and the import take on
        // the client.
        description.setButtonLockFlags(LockType::ModelWrite);
        ui->addMenuButton(description);
        // Moved only after addMenuButton has used the description. The stored copy supplies the
        // full path by which pressButton recognises the button; a second connection replaces the
        // entries.
        m_buttons.insert_or_assign(button, std::move(description));
    }
    // These wait for a selected importer or categorisation, even one that is already selected.
    ui->setControlsEnabledState({}, {fullPath(Button::ExecuteBatch), fullPath(Button::LockClassification),
                                     fullPath(Button::UnlockClassification)});
    enableMessageQueuing(serviceNames::Ui, false);
}

void Application::modelConnected(components::ModelComponent* model)
{
    m_tableHandler.setModelComponent(model);
    m_classificationHandler.setModelComponent(model);
    m_datasetHandler.setModelComponent(model);
    m_batchHandler.setModelComponent(model);
    m_touchstoneHandler.setModelComponent(model);
}

// Updates the buttons at once on the calling thread and leaves the display of the ranges to the
// worker.
void Application::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    // Before uiConnected has filled m_buttons, fullPath would give only empty names.
    if (!ui || m_buttons.empty())
        return;
    const std::list<EntityInformation> selected = getSelectedEntityInfos();
    const bool categorisation = std::ranges::any_of(selected, [](const EntityInformation& entity) {
        return entity.getEntityType() == EntityParameterizedDataCategorization::className();
    });
    const bool importer = std::ranges::any_of(selected, [](const EntityInformation& entity) {
        return entity.getEntityType() == EntityBatchImporter::className();
    });
    // Each of the three buttons goes into exactly one list, so the client is told its state
    // whether it changed or not. With only an importer selected, the batch button is enabled and
    // both lock buttons are disabled.
    std::list<std::string> enabled, disabled;
    (importer ? enabled : disabled).push_back(fullPath(Button::ExecuteBatch));
    for (Button button : {Button::LockClassification, Button::UnlockClassification})
        (categorisation ? enabled : disabled).push_back(fullPath(button));
    ui->setControlsEnabledState(enabled, disabled);
    {
        // The block ends before the notification, so the woken worker does not run straight into a
        // mutex that is still held.
        const std::lock_guard lock(m_queueMutex);
        m_selectionQueue.push_back(getSelectedEntities());
    }
    // One is enough, because the selection worker is the only thread that waits here.
    m_selectionArrived.notify_one();
}

// Returns before the action has run, so "OK" only says that it was received; a failure is told
// later through showFailure.
std::string Application::processAction(const std::string& action, JsonDocument& document)
{
    // The selection and the turn number are taken here, on the receiving thread. Taken inside the
    // new thread, the selection could already be a later one and the numbers would follow the
    // start of the threads, not the arrival of the actions.
    std::thread(&Application::processActionDetached, this, action, std::move(document), getSelectedEntities(),
                m_actionTurns.arrive())
        .detach();
    return "OK";
}

void Application::processActionDetached(const std::string& action, JsonDocument document, UIDList selection,
                                        uint64_t turn)
{
    // Declared first and therefore destroyed last: the next action starts only after a failure has
    // been shown and the pending lock released.
    const ActionTurns::Turn ownTurn(m_actionTurns, turn);
    try {
        dispatch(action, document, selection);
        // Success must skip the reset below, because the lock that classify has just stored has to
        // last until the ranges arrive in a later action.
        return;
    } catch (...) {
        // A file name such as "filter.txt" raises std::invalid_argument; no failure may end the service.
        showFailure(action, describeCurrentException());
    }
    // Reached only after a failure. The answer that would release the lock may never come then,
    // and the client would stay locked.
    m_pendingClassificationLock.reset();
}

// The log entry is written even when no UI is connected; the message needs one.
void Application::showFailure(const std::string& action, const std::string& text) const
{
    logShownText("Application::ProcessActionDetached", ERROR_LOG, "Failed to execute action " + action + ": " + text);
    if (components::UiComponent* ui = getUiComponent())
        ui->displayMessage("ERROR: Failed to execute action " + action + " due to runtime error: " + text + "\n");
}

// An action of an unknown name is passed over without a message. A press without a name becomes an
// empty text, which pressButton reports as unknown.
void Application::dispatch(const std::string& action, const JsonDocument& document, const UIDList& selection)
{
    if (action == buttonPressed)
        pressButton(json::getString(document, keys::ui::Name, std::string()), selection);
    else if (action == importTouchstoneData)
        receiveTouchstoneFile(document);
    else if (action == setNumberOfPorts)
        importTouchstoneFile(document);
    else if (action == createSelectedRangeEntity)
        storeRanges(document);
}

void Application::pressButton(const std::string& name, const UIDList& selection)
{
    using Category = EntityParameterizedDataCategorization::DataCategorie;
    // The client sends the full path of the button, not its enum value, so the path is searched
    // among the registered ones. An empty name is ruled out first and matches nothing.
    const auto pressed = std::ranges::find_if(
        m_buttons, [&](const auto& entry) { return !name.empty() && entry.second.getFullPath() == name; });
    if (pressed == m_buttons.end()) {
        BV_USER_LOG_AS("Application::ProcessActionDetached", ::bv::WARNING_LOG, "ERROR: Unknown action");
        return;
    }
    // Stays empty when nothing was selected at the press; the handlers then receive an empty list,
    // and the model service is not asked.
    std::list<EntityInformation> selected;
    if (!selection.empty())
        ModelServiceAPI::getEntityInformation(selection, selected);
    switch (pressed->first) {
    case Button::ImportTouchstone: return requestTouchstoneFile();
    case Button::ExecuteBatch:
        // The run takes its own lock of the client and leaves the other actions free meanwhile.
        std::thread([this, selection] { m_batchHandler.createNewScriptDescribedMSMD(selection); }).detach();
        // The lambda holds its own copy of the selection, since the reference is gone once this
        // action's thread ends.
        return;
    case Button::AddBatchClassifier: return m_batchHandler.addBatchImporter();
    case Button::TurnIntoDatasets: return createDatasets();
    case Button::CampaignMetadata: return classify(Category::ResearchMetadata, selected);
    case Button::SeriesMetadata: return classify(Category::MeasurementSeriesMetadata, selected);
    case Button::Parameter: return classify(Category::Parameter, selected);
    case Button::Quantity: return classify(Category::Quantity, selected);
    case Button::LockClassification: return m_classificationHandler.setCategorisationLock(selected, true);
    case Button::UnlockClassification: return m_classificationHandler.setCategorisationLock(selected, false);
    case Button::MetadataMerge: return m_metadataExtender.extendWithJsonFile(selected);
    case Button::AddRefinementEngine: return addRefinementEngine();
    case Button::ExecuteRefinementEngine: return executeRefinementEngine(selected);
    }
}

void Application::classify(EntityParameterizedDataCategorization::DataCategorie kind,
                           const std::list<EntityInformation>& selection)
{
    // The lock is taken before the request can be answered, and released when the answer has been stored.
    auto lock = std::make_unique<UILockWrapper>(getUiComponent(), LockType::ModelWrite);
    // True means that an answer with the ranges is to come, so the lock moves into the member and
    // outlives this action. Otherwise the local pointer releases it on return, and the handler
    // forgets the request.
    if (m_classificationHandler.markSelectionForStorage(selection, kind))
        m_pendingClassificationLock = std::move(lock);
    else
        m_classificationHandler.resetPendingClassification();
}

// Second half of a classification: takes the ranges that the client sends after classify has asked
// for them, and ends the lock that classify left behind.
void Application::storeRanges(const JsonDocument& document)
{
    if (components::UiComponent* ui = getUiComponent())
        ui->displayMessage("Storing table range classifications\n.");
    try {
        std::list<TableRange> ranges;
        // A missing "Ranges", or one that is no array, leaves the list empty, and the handler is
        // still called with it.
        if (const JsonValue* found = json::find(document, "Ranges"); found && found->IsArray()) {
            for (const JsonValue& entry : found->GetArray()) {
                // All entries are read before the handler is called, so one bad entry means that
                // none of the ranges is stored.
                if (!entry.IsObject())
                    throw std::runtime_error("A table range is no object.");
                TableRange range;
                range.setFromJsonObject(entry.GetObject());
                ranges.push_back(range);
            }
        }
        m_classificationHandler.storeSelectionRanges(ranges);
    } catch (const std::exception&) {
        const std::string text = "Failed to store selection range: " + describeCurrentException();
        logShownText("Application::ProcessActionDetached", ERROR_LOG, text);
        if (components::UiComponent* ui = getUiComponent())
            ui->displayMessage("ERROR: " + text + "\n");
    }
    // Reached after success and after a failure caught above, so the client is unlocked in both
    // cases.
    m_pendingClassificationLock.reset();
}

// First of three steps. It only asks for the file; the file arrives as the action
// importTouchstoneData in receiveTouchstoneFile, and the number of ports as SetNumberOfPorts in
// importTouchstoneFile.
void Application::requestTouchstoneFile()
{
    if (!Frontend::requestFileForReading(importTouchstoneData, "Import Touchstone File", "Touchstone files (*.s*p)",
                                         true, false))
        throw std::runtime_error("The desktop client cannot be asked for a file.");
}

void Application::receiveTouchstoneFile(const JsonDocument& document)
{
    const std::string fileName = json::getString(document, keys::ui::FileName);
    const GridFSFileInfo upload(json::getObject(document, keys::ui::FileContent));
    // Only the client of this session uploads into the project's own bucket; no other bucket is read or emptied.
    if (upload.getCollectionName().empty() || upload.getCollectionName() != getCollectionName())
        throw std::runtime_error("The uploaded file does not lie in the store of this project.");

    // The content is kept as it was stored, so its uncompressed size has to go along to both calls
    // that receive it.
    std::string content = uploads::takeUploadAsStored(upload);
    // The proposal reads the content and must come before setFile, which takes it over by move.
    const int32_t proposedPorts =
        TouchstoneToResultdata::proposeNumberOfPorts(fileName, content, upload.getUncompressedSize());
    m_touchstoneHandler.setFile(fileName, std::move(content), upload.getUncompressedSize());

    // One port is the smallest network that the format holds (".s1p").
    auto ports = std::make_unique<PropertyInt>("Number of Ports:", proposedPorts, 1, std::numeric_limits<int>::max(),
                                               PropertyBase::AllowCustomValues);
    OnePropertyDialogCfg dialog(std::move(ports));
    dialog.setTitle("Select the number of ports");
    dialog.setName("Select the number of ports");

    JsonDocument request;
    request.add(keys::Action, "UI.OnePropertyDialog");
    request.getWriter().addMembersOf(getBasicServiceInformation());
    // The answer comes back under this callback name and leads to importTouchstoneFile; until then
    // m_touchstoneHandler keeps the file.
    request.add(keys::ui::CallbackAction, setNumberOfPorts).add(keys::ui::Config, dialog);
    if (components::UiComponent* ui = getUiComponent())
        ui->sendMessage(request);
}

void Application::importTouchstoneFile(const JsonDocument& document)
{
    const UILockWrapper lock(getUiComponent(), LockType::ModelWrite);
    // A refused file or answer is the user's to mend: its reason is told once, as it stands.
    try {
        // The answer is read before the handler is entered, so a refused number of ports starts no
        // import.
        m_touchstoneHandler.importTouchstoneFile(readNumberOfPorts(document), *this);
    } catch (const std::exception& refusal) {
        if (components::UiComponent* ui = getUiComponent())
            ui->displayMessage("ERROR: " + std::string(refusal.what()) + "\n");
    }
}

void Application::addRefinementEngine()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected.");
    // Names of what is already in the folder, needed below to give the new importer a name of its
    // own.
    const std::list<std::string> items = ModelServiceAPI::getListOfFolderItems(classificationFolder, false);
    const UIDList categorisations = ModelServiceAPI::getIDsOfFolderItemsOfType(
        classificationFolder, EntityParameterizedDataCategorization::className(), false);
    std::list<EntityInformation> found;
    ModelServiceAPI::getEntityInformation(categorisations, found);
    // The first categorisation found supplies the name and ID for the importer's properties, and
    // front() on an empty list would be undefined.
    if (found.empty())
        throw std::runtime_error("A refinement engine needs a campaign classification in \"" +
                                 std::string(classificationFolder) + "\", and there is none.");

    EntityDatasetImporterCSV importer(model->createEntityUID(), nullptr, nullptr, nullptr);
    importer.setName(
        EntityName::createUniqueEntityName(classificationFolder, items, "Import by Schema", {"_", false, 1}));
    importer.createProperties(found.front().getEntityName(), found.front().getEntityID());
    importer.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    // Stored before it is added to the model's state, so the model does not name an entity that
    // the database lacks.
    importer.storeToDataBase();
    NewModelStateInfo state;
    state.addTopologyEntity(importer, false);
    ModelServiceAPI::addEntitiesToModel(state, "Added new csv data converter.", true, true, true);
}

void Application::createDatasets()
{
    const UILockWrapper lock(getUiComponent(), LockType::ModelWrite);
    // May be null. The datasets are created all the same and only the messages are left out, which
    // is why the creation stands before the test of ui in the condition below.
    components::UiComponent* const ui = getUiComponent();
    const std::string separator = std::string(75, '=') + "\n";
    if (ui)
        ui->displayMessage(separator + "Start creation of dataset\n");
    // After a failure its error stays the last line, and nothing says that the creation finished.
    if (m_datasetHandler.createDataSetFromRangeSelection() && ui)
        ui->displayMessage("Creation of dataset finished\n" + separator + "\n");
}

void Application::executeRefinementEngine(const std::list<EntityInformation>& selection)
{
    const UILockWrapper lock(getUiComponent(), LockType::ModelWrite);
    // The importer lives for this one call only, so a run finds nothing in it from the run before.
    CSVSchemaImporter(*this).execute(selection);
}

} // namespace bv::datasetImport
