/*
 * A small service that exercises the foundation from the inside. The constructor connects two
 * tool-bar buttons and a set of named actions to handlers, each of which calls one area of the
 * foundation and mostly returns what it got as text or JSON. The overridden hooks print a line to
 * standard output, so the order of the life cycle can be followed from outside the process. The
 * Heal button opens a modal command, which lives in an optional of the application until it is
 * closed or the client disconnects.
 */
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVGuiAPI/Requests/DialogHandler.h"
#include "BVGuiAPI/Requests/Frontend.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Scripts/PythonServiceInterface.h"
#include "BVServiceFoundation/Transactions/TransactionEntryBuilder.h"
#include "BVServiceFoundation/Ui/ModalCommandBase.h"
#include "BVServiceFoundation/Ui/ProgressUpdater.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <BRepPrimAPI_MakeBox.hxx>

#include <iostream>

namespace sample {

using namespace bv;
using components::UiComponent;

// Joins the line into one string before writing, because background work reports too and separate
// insertions could mix with it. The flush makes the line visible at once to a process that reads
// the output.
void report(const std::string& hook)
{
    std::cout << "hook: " + hook + '\n' << std::flush;
}

// A modal command that has only a user interface: executing it does nothing, and a change of the
// selection prints the number of entities.
class HealCommand : public ModalCommandBase, public ButtonHandler {
public:
    HealCommand(ApplicationBase* application, std::function<void()> close)
        : ModalCommandBase(application, "Sample", "Sample:Work:Heal")
    {
        // The text is the full name of the Close button that initializeAndCreateUI adds, so page,
        // group and name must agree in both places.
        connectToolBarButton("Heal:Run:Close", std::move(close));
        // Comes after the connection, so the handler is in place before the button can be shown.
        setupUI();
    }

    void executeAction() override {}
    void modelSelectionChanged(const UIDList& entities) override
    {
        report("command " + std::to_string(entities.size()));
    }

private:
    std::string initializeAndCreateUI(LockTypes readLocks, LockTypes writeLocks) override
    {
        // Page, group and subgroup come before the controls that lie in them.
        addMenuPage("Heal");
        addMenuGroup("Heal", "Run");
        addMenuSubgroup("Heal", "Run", "Options");
        // Close gets the read locks, whereas the two controls that change values get the write
        // locks.
        addMenuAction("Heal", "Run", "Close", "Close", readLocks, "Close");
        addMenuCheckBox("Heal", "Run", "Options", "Sew", "Sew faces", true, writeLocks);
        addMenuLineEdit("Heal", "Run", "Options", "Gap", "0.1", "Largest gap", writeLocks);
        return "Heal";
    }
};

// Both buttons have default initialisers, so they are complete when the constructor body connects
// them. m_command is declared after them and is therefore destroyed first.
class Application : public ApplicationBase, public ButtonHandler, private BusinessLogicHandler {
public:
    Application() : ApplicationBase("SampleService")
    {
        connectToolBarButton(m_solve, this, &Application::solve);
        // Pressing the button while a command is open destroys that command before the new one is
        // built, as emplace does. The inner callback empties the optional when the command is
        // closed.
        connectToolBarButton(m_heal, [this] { m_command.emplace(this, [this] { m_command.reset(); }); });
        // Two names share one handler and differ only in isConcurrentAction, so the same wait can
        // be run as a concurrent action and as an ordinary one.
        connectAction({"Sample.Wait", "Sample.WaitBeside"}, this, &Application::waitForModel);
        connectAction("Sample.Select", this, &Application::select);
        connectAction("Sample.Requests", this, &Application::sendRequests);
        connectAction("Sample.Entities", this, &Application::handleEntities);
        connectAction("Sample.StoreText", this, &Application::storeText);
        connectAction("Sample.StoreBody", this, &Application::storeBody);
        connectAction("Sample.ReadText", this, &Application::readText);
        connectAction("Sample.Broadcast", this, &Application::broadcast);
        connectAction("Sample.Names", this, &Application::createNames);
        connectAction("Sample.Script", this, &Application::runScript);
        connectAction("Sample.Transaction", this, &Application::logTransaction);
    }

private:
    using ApplicationBase::getModelComponent;
    using ApplicationBase::getUiComponent;

    void initialize() override { report("initialize"); }
    void run() override { report("run"); }
    void preShutdown() override { report("preShutdown"); }
    void shuttingDown() override { report("shuttingDown"); }
    void serviceConnected(const ServiceBase& service) override { report("connected " + service.getServiceName()); }
    void serviceDisconnected(const ServiceBase& service) override
    {
        report("disconnected " + service.getServiceName());
    }
    void modelConnected(components::ModelComponent*) override { report("modelConnected"); }
    bool isConcurrentAction(const std::string& action) const override { return action == "Sample.WaitBeside"; }

    void uiConnected(UiComponent* ui) override
    {
        ui->addMenuPage("Sample");
        ui->addMenuGroup("Sample", "Work");
        ui->addMenuButton(m_solve);
        ui->addMenuButton(m_heal);
        // Records the state of the Solve button from the start. With nothing selected the wish is
        // false, while the button just added counts as enabled, so the next
        // sendUpdatedControlState disables it.
        modelSelectionChanged();
    }

    // The command does not outlive the client that shows its page. If none is open, the reset does
    // nothing.
    void uiDisconnected(const UiComponent*) override { m_command.reset(); }

    void modelSelectionChanged() override
    {
        // The state is kept in the client's UiComponent, so without a client there is nowhere to
        // record it. Solve is enabled only while at least one entity is selected.
        if (isUiConnected())
            getUiComponent()->setControlState(m_solve.getFullPath(), !getSelectedEntities().empty());
    }

    // Handles two names before the ordinary dispatch and leaves all others to the base class.
    std::string processAction(const std::string& action, JsonDocument& request) override
    {
        if (action == "Sample.Throw")
            throw std::runtime_error("thrown");
        // An int does not derive from std::exception, so a handler for that type does not catch
        // it, unlike the runtime_error above.
        if (action == "Sample.ThrowNumber")
            throw 1;
        return ApplicationBase::processAction(action, request);
    }

    PropertyGridCfg createSettings() const override
    {
        PropertyGridCfg settings;
        // The group and property names form the path "Solver/Threads" that settingsSynchronized
        // looks up, so they must change together.
        settings.addRootGroup("Solver")->addProperty(std::make_unique<PropertyInt>("Threads", m_threads));
        return settings;
    }

    void settingsSynchronized(const PropertyGridCfg& settings) override
    {
        // Takes the same way as a single change, so the value is read in one place only.
        settingChanged(settings.findPropertyByPath("Solver/Threads"));
    }

    bool settingChanged(const Property* property) override
    {
        // The property must not be null, and one that is not a PropertyInt throws std::bad_cast.
        // Its name is not checked, since createSettings offers just this one.
        m_threads = dynamic_cast<const PropertyInt&>(*property).getValue();
        return true;
    }

    bool fillContextMenu(const MenuRequestData*, MenuCfg::Entries&, MenuCfg::Entries& suffix) override
    {
        // Adds its entry to the suffix whatever the request contains; the other list stays as it
        // is.
        suffix.push_back(std::make_unique<MenuCfg>("Solver menu", "Solver"));
        return true;
    }

    void addDebugInformation(JsonObject& object, JsonAllocator& allocator) override
    {
        json::Writer(object, allocator).add("Threads", m_threads);
    }

    /// The model service's answer decides when the work ends, and how.
    void solve()
    {
        // The component pointer is fetched when the lambda is made, before the background work
        // starts, and not from within it.
        const auto work = [ui = getUiComponent()] {
            // The answer "throw" ends the work with an exception that is not a std::exception, so
            // neither the message nor the hook line appears. Any other answer leads to both.
            if (ModelServiceAPI::getCurrentModelVersion() == "throw")
                throw 1;
            ui->displayMessage("solved");
            report("solved");
        };
        runInBackground(work, {.progressText = "Solving"});
    }

    std::string waitForModel() { return ModelServiceAPI::getCurrentModelVersion(); }
    void select() { initiallySelectFirstChildEntityOf("Solvers"); }

    void sendRequests()
    {
        UiComponent* const ui = getUiComponent();
        {
            // The inner block limits the queuing to the messages in it: the scope ends before the
            // progress steps start.
            const MessageQueuingScope outer(*this);
            std::string reply;
            sendMessage(true, "UI", makeRequest("First"), {{1, 2}, {3, 4}}, reply);
            sendMessage(true, "UI", std::list{makeRequest("Second"), makeRequest("Third")});
            BV_LOG_WARNING("not held back");
        }
        {
            // This block ends the updater before the selection request below is sent.
            ProgressUpdater progress(ui, "Counting");
            progress.setTimeTrigger(std::chrono::hours(1));
            progress.setTotalNumberOfUpdates(2, 8);
            // The steps repeat the 4 and end on 8, the second number passed to
            // setTotalNumberOfUpdates.
            for (const int step : {0, 3, 4, 4, 5, 8})
                progress.triggerUpdate(step);
        }
        // Type and action are sent as the texts "SHAPE" and "ALIGN_LCS_EDGE". The options are
        // given out of order, but the map sorts them, so the names go out as a, b and the values
        // as 1, 2. The answer is meant for service 4.
        ui->enterEntitySelectionMode(9, UiComponent::entitySelectionType::SHAPE, true, "f",
                                     UiComponent::entitySelectionAction::ALIGN_LCS_EDGE, "pick",
                                     {{"b", "2"}, {"a", "1"}}, 4);
        Frontend::requestFileForReading("Back", "Open", "*.csv", true, false, "i");
        Frontend::writeDataToFile("Save", "a.txt", "eJw=", 5);
        Frontend::setEntitySelected(UID{42}, true, false, true);
        ui->sendMessage(DialogHandler::createDialogRequest(PropertyDialogCfg(), "Back"));
    }

    std::string handleEntities()
    {
        components::ModelComponent* const model = getModelComponent();
        JsonDocument results;
        results.add("uid", model->createEntityUID());

        model->addNewDataEntity(3, 4, 1);
        model->addNewTopologyEntity(1, 2, true);
        EntityVersions left;
        results.add("stored", model->storeNewEntities("new"));
        // Asked after the store, so the number shows how many new entities remain listed.
        model->getListOfNewEntities(left);
        results.add("left", left.size());

        EntityVersions versions{{5, 50}, {6, 60}};
        results.add("updated", model->updateEntityVersions(versions));
        // Read after updateEntityVersions, which is given the list itself, so changes that it
        // makes in place appear in the result.
        results.add("versions", UIDList{versions.front().second, versions.back().second});

        model->loadMaterialInformation();
        const EntityPropertiesEntityList material("Material", "Materials", 1, "Materials/Former name", 5);
        results.add("material", model->getCurrentMaterialName(&material));
        return results.add("meshed", model->updateTetMesh("Meshes/One")).toJson();
    }

    std::string storeText()
    {
        const auto text = getModelComponent()->addResultTextEntity("Solvers/Log", "converged");
        return EntityInformation(text.get()).toJson();
    }

    std::string storeBody()
    {
        EntityGeometry body;
        // The Open CASCADE builder for a box with the sides 1, 2 and 3 converts itself to a shape
        // here.
        body.setBrep(BRepPrimAPI_MakeBox(1, 2, 3));
        getModelComponent()->facetAndStoreGeometryEntity(&body, true);
        getModelComponent()->storeNewEntities("Added a box");
        // Built after both store calls, so it describes the body as they left it.
        return EntityInformation(&body).toJson();
    }

    std::string readText(JsonDocument& request)
    {
        const UID id = json::getUInt64(request, "EntityID");
        // The prefetch must come first, as the next line asks for the version that it found.
        prefetchDocumentsFromStorage(UIDList{id});
        const auto entity = DataBase::instance().getEntityFromEntityIDandVersion(id, getPrefetchedEntityVersion(id));
        // The entity must exist and be a result text; another kind of entity throws std::bad_cast.
        return entity->getName() + ": " + dynamic_cast<EntityResultText&>(*entity).getText();
    }

    std::string broadcast()
    {
        // The list begins with the service's own name, the one given to ApplicationBase.
        const std::list<std::string> names{"SampleService", "Absent", "Other"};
        const bool allSent = sendMessage(false, names, makeRequest("Now"));
        sendMessageAsync(true, names, makeRequest("Later"));
        // Only the first send decides the answer; the asynchronous one is started without looking
        // at its outcome.
        return allSent ? "true" : "false";
    }

    ReturnMessage createNames()
    {
        return {ReturnMessage::Ok, JsonDocument::of(createNewUniqueTopologyNames("F", "B", 3))};
    }

    ReturnMessage runScript(JsonDocument& request)
    {
        // The Python service must be connected at this point, because the result of the lookup is
        // used directly.
        PythonServiceInterface python(getConnectedServiceByName(PythonServiceInterface::serviceName)->getServiceURL());
        python.addScriptWithParameter("Scripts/a", "run");
        // The port gets pointers into the request, which therefore has to live until the order has
        // been sent; as a parameter by reference it outlives the local interface object.
        python.addPortData("in", &request["Data"], &request["Meta"]);
        python.addManifestUID(77);
        return python.sendExecutionOrder();
    }

    std::string logTransaction()
    {
        // The builder is a single shared instance that is filled step by step. It is initiated
        // once and logged twice: first after the from entity 10, then after the to entity 11 and
        // the type have been added.
        TransactionEntryBuilder& builder = TransactionEntryBuilder::INSTANCE();
        builder.initiate(getCollectionName(), getLogInUserName());
        builder.addFromEntity({10, 1});
        builder.log();
        builder.addToEntity({11, 2});
        builder.setTransactionType(TransactionType::Refinement);
        builder.log();

        using enum TransactionCollectionAccess::EdgeDirection;
        const TransactionCollectionAccess log(getCollectionName());
        const auto search = [&](EntityIdentifier entity, auto direction) {
            return log.searchEntry(TransactionType::None, entity, direction);
        };
        // The results appear in the order of the searches. The last one asks for entity 10 with
        // the second number 2, a pair that was not given to the builder.
        return JsonDocument::of(std::vector{search({10, 1}, From), search({10, 1}, To), search({11, 2}, Both),
                                            search({10, 2}, Both)})
            .toJson();
    }

    // One icon path has a folder and the other has none, so adding the two buttons runs both
    // branches of the path split in addMenuButton.
    ToolBarButtonCfg m_solve{"Sample", "Work", "Solve", "Icons/Solver/Run.png"};
    ToolBarButtonCfg m_heal{"Sample", "Work", "Heal", "Heal.png"};
    // Empty while no command is open.
    std::optional<HealCommand> m_command;
    int m_threads = 1;
};

} // namespace sample

// Stands outside the namespace, so the class is named in full.
BV_DEFINE_FOUNDATION_EXPORTS(sample::Application)
