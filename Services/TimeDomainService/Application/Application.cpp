/*
 * Connects the toolbar of the FIT-TD page with the model: its buttons create solvers, add signal
 * types, ports and monitors to them, and start runs. Which buttons are enabled follows the
 * selection, and the add actions derive the target solver from that same selection. New entities
 * are named, given properties, stored in the database and only then added to the model. Runs
 * happen one after another on a separate thread that locks the user interface for their duration
 * and reports failures as messages.
 */
#include "TimeDomainService/Application/Application.h"

#include "BVCommunication/Actions/Service.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Solvers/EntitySignalType.h"
#include "BVModelEntities/Solvers/EntitySolverFITTD.h"
#include "BVModelEntities/Solvers/EntitySolverMonitor.h"
#include "BVModelEntities/Solvers/EntitySolverPort.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "TimeDomainService/Driver/MicroServiceInterfaceFITTDSolver.h"
#include "TimeDomainService/Setup/BoundedRun.h"

#include <iostream>
#include <set>
#include <thread>

namespace bv::fittd {

namespace {

constexpr char page[] = "FIT-TD";
// Ends with the slash on purpose: runSolver uses its length as the position where a solver's own
// name begins.
constexpr char solversFolder[] = "Solvers/";
constexpr char noSolverSelected[] = "\nERROR: No solver item has been selected.\n";

// Taken for both locking and unlocking in runSolverThread, so that exactly what was locked is
// released.
constexpr LockTypes runLocks =
    LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;

// The texts serve both to create a button and to build the path by which it is found again, so
// each is written down just once.
struct Button {
    const char* group;
    const char* name;
    const char* icon;
};

constexpr Button createButton{"Solver", "Create Solver", "Default/CreateTimeDomainSolver"};
constexpr Button runButton{"Solver", "Run Solver", "Default/RunTimeDomainSolver"};
constexpr Button portButton{"Port", "Add Port", "Default/Port"};
constexpr Button monitorButton{"Monitor", "Add Monitor", "Default/Monitor"};
constexpr Button signalButton{"Signal Type", "Create Signal", "Default/Signal"};

// Joins page, group and name, as in "FIT-TD:Solver:Run Solver". The click handlers and the enabled
// state both find a button by this path, so it has to agree with the page, group and name given to
// the UI in uiConnected.
std::string pathOf(const Button& button)
{
    return std::string(page) + ":" + button.group + ":" + button.name;
}

// Hands over the entity's id and storage version, so the entity has to be stored before; each
// caller does this right ahead of the call.
void addToModel(EntityBase& entity, const std::string& description)
{
    ModelServiceAPI::addEntitiesToModel({entity.getEntityID()}, {entity.getEntityStorageVersion()}, {false}, {}, {}, {},
                                        description, true, true, true);
}

} // namespace

Application::Application()
    : ApplicationBase("TimeDomainService", "TimeDomainService", std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>())
{
    // The handlers capture this and run the member functions directly; an exception from one of
    // them goes to whoever dispatches the click.
    connectToolBarButton(pathOf(createButton), [this] { createSolver(); });
    connectToolBarButton(pathOf(runButton), [this] { runSolver(); });
    connectToolBarButton(pathOf(portButton), [this] { addPort(); });
    connectToolBarButton(pathOf(monitorButton), [this] { addMonitor(); });
    connectToolBarButton(pathOf(signalButton), [this] { addSignalType(); });
}

Application::~Application() = default;

void Application::uiConnected(components::UiComponent* ui)
{
    // Messages to the UI are queued while the page is built; the matching call at the end switches
    // this off again, so the two have to stay a pair.
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(page);
    // These names must match the group of each Button above, since the buttons are placed in their
    // group by name.
    for (const char* group : {"Solver", "Port", "Monitor", "Signal Type"})
        ui->addMenuGroup(page, group);
    for (const Button& button : {runButton, createButton, portButton, monitorButton, signalButton}) {
        ToolBarButtonCfg description(page, button.group, button.name, button.icon);
        description.setButtonLockFlags(LockType::ModelWrite);
        ui->addMenuButton(description);
    }
    // The new buttons have not followed any selection yet, so their state is set once here instead
    // of waiting for the next change.
    modelSelectionChanged();
    enableMessageQueuing(serviceNames::Ui, false);
}

// The thread started by runSolver is detached and cannot be joined here; what shutdown does about
// runs is to cancel the bounded ones.
void Application::preShutdown()
{
    cancelBoundedRuns();
}

void Application::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    // Selecting an item in the tree selects its children too: a solver comes with its signal types, ports and
    // monitors. The add buttons therefore ask for one selected item with whatever lies below it.
    const size_t selected = getSelectedEntities().size();
    // With a solver and its port selected, selected is 2 but roots is 1, so the add buttons stay
    // usable. Two solvers give two roots: running is still possible, adding is not.
    const size_t roots = selectionRoots(getSelectedEntityInfos()).size();
    // The create button is in neither list, as it does not depend on the selection.
    std::list<std::string> enabled, disabled;
    (selected >= 1 ? enabled : disabled).push_back(pathOf(runButton));
    for (const Button& button : {signalButton, monitorButton, portButton})
        (roots == 1 ? enabled : disabled).push_back(pathOf(button));
    ui->setControlsEnabledState(enabled, disabled);
}

// Counts up from first and returns the first name not taken, so gaps are filled: with FIT-TD1 and
// FIT-TD3 present the next one is FIT-TD2. The prefix includes the folder, so the taken names must
// be full paths too, or nothing would ever match.
std::string Application::chooseFreeName(const std::string& prefix, int first, const std::list<std::string>& taken)
{
    const std::set<std::string> names(taken.begin(), taken.end());
    for (int number = first;; ++number) {
        std::string name = prefix + std::to_string(number);
        if (!names.contains(name))
            return name;
    }
}

// Keeps the selected names that have no selected ancestor. The set removes duplicates and sorts,
// so the result is in alphabetical order and not in the order of selection.
std::vector<std::string> Application::selectionRoots(const std::list<EntityInformation>& selected)
{
    std::set<std::string> names;
    for (const EntityInformation& information : selected)
        names.insert(information.getEntityName());
    std::vector<std::string> roots;
    for (const std::string& name : names) {
        bool below = false;
        // Tests each ancestor path: for "Solvers/FIT-TD1/Ports/Port0" these are "Solvers",
        // "Solvers/FIT-TD1" and "Solvers/FIT-TD1/Ports". Cutting at slashes keeps FIT-TD10 from
        // passing as a child of FIT-TD1, which a plain prefix test would allow.
        for (size_t slash = name.find('/'); slash != std::string::npos && !below; slash = name.find('/', slash + 1))
            below = names.contains(name.substr(0, slash));
        if (!below)
            roots.push_back(name);
    }
    return roots;
}

// Reduces the selection to its roots and returns the first. The add buttons are enabled only for a
// single root, so normally there is no choice to make; an empty selection throws before the
// callers have created anything.
std::string Application::selectedSolverName() const
{
    std::list<EntityInformation> selected;
    ModelServiceAPI::getEntityInformation(getSelectedEntities(), selected);
    const std::vector<std::string> roots = selectionRoots(selected);
    if (roots.empty())
        throw std::runtime_error("No entity is selected.");
    return roots.front();
}

void Application::createSolver()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const std::string name =
        chooseFreeName("Solvers/FIT-TD", 1, ModelServiceAPI::getListOfFolderItems("Solvers", false));
    std::string meshFolder, meshName;
    // Start at zero, like the empty names, so that createProperties gets defined values even if
    // the call below leaves them untouched.
    UID meshFolderID = 0, meshID = 0;
    ModelServiceAPI::getAvailableMeshes(meshFolder, meshFolderID, meshName, meshID);

    EntitySolverFITTD solver(model->createEntityUID(), nullptr, nullptr, nullptr);
    solver.setName(name);
    solver.setTreeItemEditable(true);
    solver.createProperties(meshFolder, meshFolderID, meshName, meshID);
    solver.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    // Name, properties and callbacks are set before this call, so that the stored version is the
    // complete entity.
    solver.storeToDataBase();

    EntitySignalType signal(model->createEntityUID(), nullptr, nullptr, nullptr);
    // The path places the signal below its solver, in the folder where addPort looks for a signal
    // to preset. A new solver therefore has one to offer from the start.
    signal.setName(name + "/Signal Types/DefaultSignal");
    signal.setInitiallyHidden(false);
    signal.setTreeItemEditable(false);
    signal.createProperties();
    signal.storeToDataBase();
    // Both entities go in with one call, so they make up a single change of the model. The lists
    // run in parallel: the same position in each must belong to the same entity.
    ModelServiceAPI::addEntitiesToModel({solver.getEntityID(), signal.getEntityID()},
                                        {solver.getEntityStorageVersion(), signal.getEntityStorageVersion()},
                                        {false, false}, {}, {}, {}, "create solver", true, true, true);
}

void Application::addSignalType()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const std::string folder = selectedSolverName() + "/Signal Types";
    EntitySignalType signal(model->createEntityUID(), nullptr, nullptr, nullptr);
    // Numbering starts at 0 here, giving Signal0 first; DefaultSignal has no number and is never
    // in the way.
    signal.setName(chooseFreeName(folder + "/Signal", 0, ModelServiceAPI::getListOfFolderItems(folder, false)));
    signal.setInitiallyHidden(false);
    signal.createProperties();
    signal.storeToDataBase();
    addToModel(signal, "added new signal type");
}

void Application::addPort()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    // Read once and used for both folders, so the port and the signal it refers to belong to the
    // same solver.
    const std::string solver = selectedSolverName();
    const std::string folder = solver + "/Ports";
    EntitySolverPort port(model->createEntityUID(), nullptr, nullptr, nullptr);
    port.setName(chooseFreeName(folder + "/Port", 0, ModelServiceAPI::getListOfFolderItems(folder, false)));
    port.setInitiallyHidden(false);

    const std::string signalFolder = solver + "/Signal Types";
    EntityInformation folderInformation;
    std::string signalName;
    UID signalID = 0;
    // When the solver has no signal folder, the name stays empty and the id zero, and the port is
    // created all the same. Otherwise the first child listed is the preset.
    if (ModelServiceAPI::getEntityInformation(signalFolder, folderInformation)) {
        std::list<EntityInformation> children;
        ModelServiceAPI::getEntityChildInformation(folderInformation.getEntityID(), children, false);
        if (!children.empty()) {
            signalName = children.front().getEntityName();
            signalID = children.front().getEntityID();
        }
    }
    port.createProperties(signalFolder, folderInformation.getEntityID(), signalName, signalID);
    port.storeToDataBase();
    addToModel(port, "added new port");
}

void Application::addMonitor()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    // Throws when nothing is selected, before an entity id is drawn for the monitor.
    const std::string folder = selectedSolverName() + "/Monitors";
    EntitySolverMonitor monitor(model->createEntityUID(), nullptr, nullptr, nullptr);
    monitor.setName(chooseFreeName(folder + "/Monitor", 0, ModelServiceAPI::getListOfFolderItems(folder, false)));
    monitor.setInitiallyHidden(false);
    monitor.createProperties();
    monitor.storeToDataBase();
    addToModel(monitor, "added new monitor");
}

void Application::runSolver()
{
    // Used both for an empty selection and for one without a solver. The user gets a message
    // instead of an exception; only a missing UI, where no message can be shown, throws.
    const auto refuse = [this] {
        components::UiComponent* const ui = getUiComponent();
        if (!ui)
            throw std::runtime_error("UI is not connected");
        ui->displayMessage(noSolverSelected);
    };
    if (getSelectedEntities().empty())
        return refuse();
    if (!getModelComponent())
        throw std::runtime_error("Model is not connected");
    std::list<EntityInformation> selected;
    ModelServiceAPI::getEntityInformation(getSelectedEntities(), selected);
    std::set<std::string> names;
    const size_t prefix = std::char_traits<char>::length(solversFolder);
    for (const EntityInformation& information : selected) {
        const std::string& name = information.getEntityName();
        // The children selected along with a solver are dropped here by their type, so ports,
        // signal types and monitors do not start a run.
        if (information.getEntityType() != "EntitySolverFITTD" || !name.starts_with(solversFolder))
            continue;
        // The search begins behind "Solvers/", at position 8. "Solvers/FIT-TD1" has no further
        // slash and is kept whole; a longer path is cut back to the solver's folder.
        const size_t slash = name.find('/', prefix);
        names.insert(slash == std::string::npos ? name : name.substr(0, slash));
    }
    if (names.empty())
        return refuse();
    // The names are copied into a vector that the new thread owns, because the set ends with this
    // function. The set also sees to it that a solver runs once, in alphabetical order, so
    // FIT-TD10 comes before FIT-TD2.
    std::thread(&Application::runSolverThread, this, std::vector<std::string>(names.begin(), names.end())).detach();
}

void Application::runSolverThread(std::vector<std::string> names)
{
    // The UI is fetched anew before each use and checked for null, since it may be gone by the
    // time a long run ends.
    if (components::UiComponent* ui = getUiComponent())
        ui->lockUI(runLocks);
    for (const std::string& name : names) {
        // The try block lies inside the loop, so a failure ends one solver and not the list. An
        // exception that left this function would end the whole process, as nothing above it on
        // this thread catches it.
        try {
            components::UiComponent* const ui = getUiComponent();
            if (ui)
                ui->displayMessage("Start solver: " + name + "\n");
            // Database, collection, UI and model have to be set before buildSolver, and runSolver
            // needs what that call has built. The object lives for one pass of the loop, so no
            // state carries over to the next solver.
            MicroServiceInterfaceFITTDSolver solver(name, this);
            solver.setDataBaseURL(DataBase::instance().getDataBaseServerURL());
            solver.setCollectionName(DataBase::instance().getCollectionName());
            solver.setUiComponent(ui);
            solver.setModelComponent(getModelComponent());
            solver.buildSolver();
            solver.runSolver();
            solver.displayMessage(name + ": run finished.\n\n");
        } catch (const RunFailure& failure) {
            // A RunFailure is shown with its own text alone; the handler below puts the solver's
            // name in front, because an arbitrary exception may not say what it concerns.
            std::cerr << "ERROR: " << failure.what() << std::endl;
            if (components::UiComponent* ui = getUiComponent())
                ui->displayMessage(std::string("\nERROR: ") + failure.what() + "\n");
        } catch (...) {
            // Whatever stopped this solver, the next one runs and the lock is released at the end.
            const std::string reason = describeCurrentException();
            std::cerr << "Exception in " << name << ": " << reason << std::endl;
            if (components::UiComponent* ui = getUiComponent())
                ui->displayMessage("\nERROR: " + name + ": " + reason + "\n");
        }
    }
    // Reached after failed runs too, since the handlers above let the loop go on; without it the
    // user would be left with a locked model.
    if (components::UiComponent* ui = getUiComponent())
        ui->unlockUI(runLocks);
}

} // namespace bv::fittd
