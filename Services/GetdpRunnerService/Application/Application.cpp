/*
 * Lets the user create finite element solvers, give geometry and mesh items a potential, and run
 * the selected solvers. The constructor ties the buttons to their handlers, and connecting the UI
 * builds the menu that shows them. A run reads its solvers on the caller's thread, then works
 * through them on a detached thread, where each one has its mesh updated, its launcher run and its
 * output stored. The texts and the kind of solver come from the flavour given at construction.
 */
#include "GetdpRunnerService/Application/Application.h"

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/ResultTables/EntityResultTextData.h"
#include "BVModelEntities/Solvers/EntitySolverElmerFEM.h"
#include "BVModelEntities/Solvers/EntitySolverGetDP.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Solvers/SolverRuns.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "GetdpRunnerService/Run/GetDPLauncher.h"

#include <set>
#include <thread>

namespace bv::getdp {

namespace {

// The page, these groups and these button texts, joined by ":", have to equal the paths in
// SolverFlavour, such as "GetDP:Solver:Run Solver". If one side changes alone, the handlers are
// tied to paths that no button has.
constexpr char solverGroup[] = "Solver";
constexpr char sourcesGroup[] = "Sources";
constexpr char createButton[] = "Create Solver";
constexpr char runButton[] = "Run Solver";
constexpr char potentialButton[] = "Define Electrostatic Potential";

// Handed to runEach for the runs of one button press. It includes ModelWrite, the flag that the
// buttons carry as their lock.
constexpr LockTypes runLocks =
    LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;

// The class name in the flavour picks the entity; any name other than the Elmer one gives a GetDP
// solver. The caller owns the result.
std::unique_ptr<FiniteElementSolver> makeSolverEntity(const SolverFlavour& flavour, UID id)
{
    if (flavour.solverClass == "EntitySolverElmerFEM")
        return std::make_unique<EntitySolverElmerFEM>(id, nullptr, nullptr, nullptr);
    return std::make_unique<EntitySolverGetDP>(id, nullptr, nullptr, nullptr);
}

} // namespace

// Only a reference to the flavour is kept, so it must outlive the application. The two flavours
// are function-local statics and do.
Application::Application(const SolverFlavour& flavour)
    : ApplicationBase(flavour.serviceName, flavour.serviceName, std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>()),
      m_flavour(flavour)
{
    connectToolBarButton(m_flavour.createSolverPath, [this] { createSolver(); });
    connectToolBarButton(m_flavour.runSolverPath, [this] { runSolver(); });
    connectToolBarButton(m_flavour.definePotentialPath, [this] { defineElectrostaticPotential(); });
}

Application::~Application() = default;

void Application::uiConnected(components::UiComponent* ui)
{
    // Queuing stays on for the page, the groups, the buttons and the first enabled state, and is
    // switched off after the last of them.
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(m_flavour.page);
    ui->addMenuGroup(m_flavour.page, solverGroup);
    ui->addMenuGroup(m_flavour.page, sourcesGroup);
    const std::tuple<const char*, const char*, const std::string&> buttons[] = {
        {solverGroup, createButton, m_flavour.createSolverIcon},
        {solverGroup, runButton, m_flavour.runSolverIcon},
        {sourcesGroup, potentialButton, m_flavour.definePotentialIcon}};
    for (const auto& [group, name, icon] : buttons) {
        ToolBarButtonCfg button(m_flavour.page, group, name, "Default/" + icon);
        button.setButtonLockFlags(LockType::ModelWrite);
        ui->addMenuButton(button);
    }
    // Sets the run button's state from the present selection, without waiting for the next change.
    modelSelectionChanged();
    enableMessageQueuing(serviceNames::Ui, false);
}

void Application::modelSelectionChanged()
{
    // The selection can change while no UI is connected; there is no button to switch then.
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    // Any selected entity enables the button. Whether a solver of this flavour is among them is
    // decided in runSolver.
    ui->setControlsEnabled({m_flavour.runSolverPath}, !getSelectedEntities().empty());
}

// A gap is filled first: with "Solvers/GetDP1" and "Solvers/GetDP3" taken, the result is
// "Solvers/GetDP2". The list is finite, so the loop ends.
std::string Application::chooseSolverName(const std::string& prefix, const std::list<std::string>& taken)
{
    const std::set<std::string> names(taken.begin(), taken.end());
    for (int number = 1;; ++number) {
        std::string name = prefix + std::to_string(number);
        if (!names.contains(name))
            return name;
    }
}

void Application::createSolver()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const std::list<std::string> existing = ModelServiceAPI::getListOfFolderItems("Solvers", false);
    const UID id = model->createEntityUID();
    const std::string name = chooseSolverName(m_flavour.solverPrefix, existing);

    // Filled in by getAvailableMeshes as the mesh that the new solver's properties start with.
    std::string meshFolder, meshName;
    UID meshFolderID = 0, meshID = 0;
    ModelServiceAPI::getAvailableMeshes(meshFolder, meshFolderID, meshName, meshID);

    const std::unique_ptr<FiniteElementSolver> solver = makeSolverEntity(m_flavour, id);
    solver->setName(name);
    solver->setTreeItemEditable(true);
    solver->createProperties(meshFolder, meshFolderID, meshName, meshID);
    solver->registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    // Storing comes before the model is told, because the storage version passed on below has to
    // be that of the stored entity.
    solver->storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({solver->getEntityID()}, {solver->getEntityStorageVersion()}, {false}, {}, {},
                                        {}, "create solver", true, true, true);
}

void Application::defineElectrostaticPotential()
{
    std::list<EntityInformation> geometry, meshItems;
    // Geometry and mesh items are asked for separately and joined into one list, so both kinds get
    // the property in a single call.
    ModelServiceAPI::getSelectedEntityInformation(geometry, "EntityGeometry");
    ModelServiceAPI::getSelectedEntityInformation(meshItems, "EntityMeshTetItem");
    UIDList ids;
    for (const std::list<EntityInformation>* list : {&geometry, &meshItems}) {
        for (const EntityInformation& information : *list)
            ids.push_back(information.getEntityID());
    }

    EntityProperties properties;
    // The potential starts at 0.0 in the flavour's category; the property is built once here and
    // handed to the entities as a configuration.
    EntityPropertiesDouble::createProperty("Solver", "Electrostatic Potential", 0.0, m_flavour.potentialCategory,
                                           properties);
    properties.setAllPropertiesNonProtected();
    PropertyGridCfg configuration;
    properties.addToConfiguration(nullptr, false, configuration);
    ModelServiceAPI::addPropertiesToEntities(ids, configuration);
    ModelServiceAPI::modelChangeOperationCompleted("Added electrostatic potential definitions");
}

void Application::runSolver()
{
    // Solvers of another class in the selection are left out, and with none left no thread is
    // started.
    const std::list<std::string> names = SolverRuns::selectedSolvers(*this, {m_flavour.solverClass});
    if (names.empty())
        return;

    // The runs are read before the thread starts and move into it as its own copy, so a later
    // change of selection does not alter them. The thread is detached and holds a bare this, so
    // the application has to outlive the runs.
    std::thread([this, runs = SolverRuns::read(*this, names)] {
        runs.runEach(*this, runLocks, m_flavour.startMessage, [&](const EntityInformation& solver, EntityBase& entity) {
            runSingleSolver(solver, runs, entity);
        });
    }).detach();
}

// A missing UI or model throws, whereas an unusable mesh setting is shown to the user and ends
// this run without touching the stored output.
void Application::runSingleSolver(const EntityInformation& solver, const SolverRuns& runs, EntityBase& entity)
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        throw std::runtime_error("UI is not connected");
    const auto* meshProperty = entity.getProperties().getProperty<EntityPropertiesEntityList>("Mesh");
    if (!meshProperty)
        return ui->displayMessage("ERROR: Unable to read mesh information for solver.\n");
    // The mesh is looked up by ID and name together; 0 means that there is none.
    const UID meshID = runs.findMesh(meshProperty->getValueID(), meshProperty->getValueName());
    if (meshID == 0)
        return ui->displayMessage("ERROR: The specified mesh does not exist: " + meshProperty->getValueName() + "\n");

    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    // The mesher has shown why it failed; the run must not go on with a mesh that is not current, nor blame its file.
    std::string output;
    std::string message;
    // Forgets what was noted as new before, so that the list read after the run holds only what
    // has come since.
    model->clearNewEntityList();
    if (!model->updateTetMesh(meshProperty->getValueName())) {
        message = "ERROR: The mesh " + meshProperty->getValueName() + " could not be updated; no results are stored";
    } else {
        // Each run has a launcher of its own, which is gone before the results are collected. It
        // fills the output and returns the closing message.
        const std::unique_ptr<GetDPLauncher> launcher = m_flavour.createLauncher(*this);
        message = launcher->run(entity, output);
    }
    ui->displayMessage(message + "\n");

    // A failed run takes its results back, so that whatever is new here is a whole result.
    EntityVersions results;
    // Must be read before the output text is registered below; otherwise the text would count as a
    // result, and a failed run would displace the earlier results.
    model->getListOfNewEntities(results);
    const std::list<std::string> replaced = listReplaced(entity, !results.empty());
    // The message is part of the stored text, so a run that failed or never started still leaves
    // its reason under "/Output".
    const std::unique_ptr<EntityResultText> text =
        model->addResultTextEntity(solver.getEntityName() + "/Output", output + message);
    // The text entity is registered first, then its data with that entity as parent.
    model->addNewTopologyEntity(text->getEntityID(), text->getEntityStorageVersion(), false);
    model->addNewDataEntity(text->getTextDataStorageId(), text->getTextDataStorageVersion(), text->getEntityID());
    // New entities and replaced names go in as one change; if it is refused, the user is told that
    // nothing was altered.
    if (!model->storeNewEntitiesInPlaceOf(replaced, "added solver results", true, true))
        ui->displayMessage("ERROR: The model did not take the results of the run; the project is as it was\n");
}

std::list<std::string> Application::listReplaced(const EntityBase& solver, bool withNewResults)
{
    // The results of the run before stay until new ones take their place, in the same change; the output is always the
    // last run's.
    std::list<std::string> names{solver.getName() + "/Output"};
    // For "Solvers/GetDP1", a run with results replaces "Solvers/GetDP1/Results" and
    // "Solvers/GetDP1/Output", a failed run only the latter.
    if (withNewResults)
        names.push_front(solver.getName() + "/Results");
    return names;
}

} // namespace bv::getdp
