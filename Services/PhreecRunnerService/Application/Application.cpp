/*
 * Connects the modelling application to the PHREEC solver through a menu page with three buttons.
 * The buttons create a solver entity, start the picking of a terminal face, and run the selected
 * solvers. A run starts on a detached thread, which calls runPhreecSolver for the solvers in turn:
 * it checks the settings, has the mesh updated, launches the solver and stores its text below the
 * solver entity. User mistakes are reported as messages in the UI, while a missing UI or model
 * connection during a run throws.
 */
#include "PhreecRunnerService/Application/Application.h"

#include "BVCommunication/Actions/Service.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Solvers/EntitySolverPHREEC.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Solvers/SolverRuns.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "PhreecRunnerService/Run/PHREECLauncher.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <thread>

namespace bv::phreec {

namespace {

constexpr char page[] = "PHREEC";
// These keys are page, group and button name joined by colons. They have to match the names used
// in uiConnected, or the handlers connected in the constructor and the enabling of the run button
// miss their buttons.
constexpr char terminalButton[] = "PHREEC:Sources:Add Terminal";
constexpr char createButton[] = "PHREEC:Solver:Create Solver";
constexpr char runButton[] = "PHREEC:Solver:Run Solver";

/// The model's length unit in metres; metres when the project has no units entity.
double metresPerUnit()
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation("Units", information))
        return 1.0;
    // Units that cannot be read count as metres too.
    const auto units = EntityAPI::read<EntityUnits>(information);
    return units ? units->getScaleToSIDimension() : 1.0;
}

} // namespace

Application::Application()
    : ApplicationBase("PhreecRunnerService", "PhreecRunnerService", std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>())
{
    connectToolBarButton(terminalButton, [this] { addTerminal(); });
    connectToolBarButton(createButton, [this] { createSolver(); });
    connectToolBarButton(runButton, [this] { runSolver(); });
}

Application::~Application() = default;

void Application::uiConnected(components::UiComponent* ui)
{
    // Queuing stays on until the menu is built and the first button state is set, so a new menu
    // call belongs between the two switches.
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, "Sources");
    ui->addMenuGroup(page, "Solver");
    // Group, name, icon below "Default/" and shortcut; an empty shortcut leaves the button without
    // a key.
    const std::tuple<const char*, const char*, const char*, const char*> buttons[] = {
        {"Sources", "Add Terminal", "FaceSelect", "Ctrl+T"},
        {"Solver", "Create Solver", "CreatePhreecSolver", ""},
        {"Solver", "Run Solver", "RunPhreecSolver", "F6"}};
    for (const auto& [group, name, icon, keys] : buttons) {
        ToolBarButtonCfg button(page, group, name, std::string("Default/") + icon);
        button.setButtonLockFlags(LockType::ModelWrite);
        button.setButtonKeySequence(keys);
        ui->addMenuButton(button);
    }
    // Sets the run button to match the present selection, since no selection change may follow the
    // connection.
    modelSelectionChanged();
    enableMessageQueuing(serviceNames::Ui, false);
}

void Application::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    // Any selection enables the button; whether it holds solvers is sorted out in runSolver.
    ui->setControlsEnabled({runButton}, !getSelectedEntities().empty());
}

void Application::createSolver()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const std::list<std::string> existing = ModelServiceAPI::getListOfFolderItems("Solvers", false);
    const UID id = model->createEntityUID();
    const std::set<std::string> taken(existing.begin(), existing.end());
    std::string name;
    // Takes the lowest free number. The empty name forces the first pass; with PHREEC1 and PHREEC3
    // present, the loop tries PHREEC1, finds it taken and stops at PHREEC2. The comparison is with
    // full paths, so the folder prefix is part of the name.
    for (int number = 1; name.empty() || taken.contains(name); ++number)
        name = "Solvers/PHREEC" + std::to_string(number);

    std::string meshFolder, meshName;
    UID meshFolderID = 0, meshID = 0;
    ModelServiceAPI::getAvailableMeshes(meshFolder, meshFolderID, meshName, meshID);

    EntitySolverPHREEC solver(id, nullptr, nullptr, nullptr);
    solver.setName(name);
    solver.setTreeItemEditable(true);
    solver.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    EntityProperties& properties = solver.getProperties();
    EntityPropertiesEntityList::createProperty("Mesh", "Mesh", meshFolder, meshFolderID, meshName, meshID, "",
                                               properties);
    // The range starts at 0 because runPhreecSolver refuses negative frequencies.
    EntityPropertiesDouble::createProperty("Solver", "Frequency [MHz]", 0.0, 0.0, std::numeric_limits<double>::max(),
                                           "PHREEC", properties);
    EntityPropertiesBoolean::createProperty("Specials", "Debug", false, "PHREEC", properties);
    // The entity is stored before its ID and version are handed to the model, so that the model
    // refers to something that already exists in the database.
    solver.storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({solver.getEntityID()}, {solver.getEntityStorageVersion()}, {false}, {}, {}, {},
                                        "create solver", true, true, true);
}

void Application::addTerminal()
{
    // The visualization model is asked for once and then remembered. An invalid answer is not
    // remembered, so the next click asks again.
    if (m_visualizationModelID == invalidUID) {
        if (!getModelComponent())
            throw std::runtime_error("Model not connected");
        const UID id = ModelServiceAPI::getCurrentVisualizationModelID();
        if (id == invalidUID)
            return;
        m_visualizationModelID = id;
    }
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getTemplateDefaultManager();
    const int fallback[3] = {255, 171, 0};
    std::map<std::string, std::string> options{{"BaseName", "Terminals/terminal"},
                                               {"ModelStateName", "create terminal"}};
    const char* channels[3] = {"colorR", "colorG", "colorB"};
    // The options are text, so the colour channels go in as decimal numbers; without a template
    // default they are 255, 171 and 0.
    for (int i = 0; i < 3; ++i)
        options[channels[i]] = std::to_string(defaults.getDefaultColor("PHREEC", "Terminal color", i, fallback[i]));
    const ServiceBase* model = getConnectedServiceByName(serviceNames::Model);
    components::UiComponent* const ui = getUiComponent();
    if (!model || !ui)
        return;
    // Nothing is created here: the UI lets the user pick a face and gets the model service's ID
    // along with the options for the new terminal.
    ui->enterEntitySelectionMode(m_visualizationModelID, components::UiComponent::entitySelectionType::FACE, true, "",
                                 components::UiComponent::entitySelectionAction::PORT, "create a new terminal", options,
                                 model->getServiceID());
}

void Application::runSolver()
{
    // Other selected entities are filtered out here, and a selection without solvers ends quietly.
    const std::list<std::string> names = SolverRuns::selectedSolvers(*this, {"EntitySolverPHREEC", "EntitySolver"});
    if (names.empty())
        return;

    // The run data is read on the calling thread, before the new one starts, and then belongs to
    // the thread's own closure; the inner lambda refers to that copy. The thread also uses this
    // object, which therefore has to exist until the last run has ended.
    std::thread([this, runs = SolverRuns::read(*this, names)] {
        runs.runEach(*this, LockType::None,
                     "\nPHREEC solver started: ", [&](const EntityInformation& solver, const EntityBase& entity) {
                         runPhreecSolver(solver, runs, entity);
                     });
    }).detach();
}

void Application::runPhreecSolver(const EntityInformation& solver, const SolverRuns& runs, const EntityBase& entity)
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        throw std::runtime_error("UI is not connected");
    const auto* mesh = entity.getProperties().getProperty<EntityPropertiesEntityList>("Mesh");
    if (!mesh)
        return ui->displayMessage("ERROR: Unable to read mesh information for solver.\n");
    const auto* debug = entity.getProperties().getProperty<EntityPropertiesBoolean>("Debug");
    // Without a frequency property the solver gets 0.
    std::string frequency = "0";
    // The value is tested in hertz, because a finite number of megahertz can overflow: 1e303 * 1e6
    // is infinite. The test is written as a negation so that NaN, which fails every comparison, is
    // refused as well.
    if (const auto* megahertz = entity.getProperties().getProperty<EntityPropertiesDouble>("Frequency [MHz]")) {
        // A solver stored before the frequency had its range may hold any number.
        if (!(megahertz->getValue() >= 0 && std::isfinite(megahertz->getValue() * 1e6)))
            return ui->displayMessage("ERROR: \"Frequency [MHz]\" of " + entity.getName() + " is " +
                                      NumberText::toText(megahertz->getValue()) +
                                      "; it must be a finite number of at least 0.\n");
        // Fixed notation of the largest double takes 309 digits, a point and 6 decimals, 316
        // characters in all, so the buffer is large enough. 2.5 MHz becomes "2500000.000000".
        char text[400];
        const auto end =
            std::to_chars(text, text + sizeof text, megahertz->getValue() * 1e6, std::chars_format::fixed, 6).ptr;
        frequency.assign(text, end);
    }
    // The mesh is looked up by its ID together with its name; 0 means that it was not found.
    const UID meshID = runs.findMesh(mesh->getValueID(), mesh->getValueName());
    if (meshID == 0)
        return ui->displayMessage("ERROR: The specified mesh does not exist: " + mesh->getValueName() + "\n");

    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    // The mesh is brought up to date with the geometry first; the mesher has said why when it could not be, and the run
    // must not solve what the model no longer is.
    std::string result;
    if (!model->updateTetMesh(mesh->getValueName())) {
        result = "ERROR: The mesh " + mesh->getValueName() + " could not be updated; no results are stored";
    } else {
        PHREECLauncher launcher(this);
        // A missing Debug property counts as off. The unit scale goes along because the mesh is
        // stored in model units.
        result = launcher.startSolver(DataBase::instance().getDataBaseServerURL(), frequency, ui->getServiceURL(),
                                      DataBase::instance().getCollectionName(), meshID, debug && debug->getValue(),
                                      metresPerUnit());
    }
    // A failed mesh update takes the same path as a finished run: its text is shown and also
    // stored as the solver's output. The earlier checks return before this point and leave no
    // output entity.
    ui->displayMessage(result + "\n");

    const std::unique_ptr<EntityResultText> text =
        model->addResultTextEntity(solver.getEntityName() + "/Output", result);
    // The text entity and the data that holds its characters are registered in one call, as one
    // model change named "added solver results".
    ModelServiceAPI::addEntitiesToModel({text->getEntityID()}, {text->getEntityStorageVersion()}, {false},
                                        {text->getTextDataStorageId()}, {text->getTextDataStorageVersion()},
                                        {text->getEntityID()}, "added solver results", true, true, true);
}

} // namespace bv::phreec
