/*
 * Adds Pyrit solvers to the model and runs the selected ones. A run goes from the button to a
 * thread of its own, which takes the solvers in turn: the script is read, sent to the script host
 * with a private working folder, and the mesh it may leave there is checked. Each accepted field
 * becomes a chain of data, result and visualisation entities, gathered in the model component's
 * list of new entities. That list, together with the script's output, reaches the model in one
 * change at the end, so a failed run leaves the earlier results in place.
 */
#include "PyritRunnerService/Application/Application.h"

#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Python.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshVtk.h"
#include "BVModelEntities/Solvers/EntitySolverPyrit.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Solvers/SolverRuns.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Files/ConfinedFiles.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "PyritRunnerService/Application/ResultMesh.h"

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace bv::pyrit {

namespace {

constexpr char page[] = "Pyrit";
constexpr char solverClass[] = "EntitySolverPyrit";
constexpr LockTypes runLocks =
    LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;

// Throws instead of returning null, so callers can use the reference at once. Inside the storing
// of results the exception ends as a message of the run; elsewhere it leaves the calling method.
components::ModelComponent& connectedModel(ApplicationBase& application)
{
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    return *model;
}

/// Whether the mesh that the script left can be stored; says why not, or which fields it lacks, which are then left
/// out.
bool acceptResultMesh(const std::vector<char>& file, std::set<std::string>& missing,
                      const std::function<void(const std::string&)>& say)
{
    // The error covers a mesh that cannot be used at all. Fields that are merely absent come back
    // in a list of their own and are judged below.
    const ResultMeshContent content = checkResultMesh(file, Application::getResultQuantities());
    if (!content.error.empty()) {
        say("ERROR: The script's result.vtu cannot be stored: " + content.error + "; no results are stored\n");
        return false;
    }
    std::string names;
    for (const std::string& name : content.missing)
        names += (names.empty() ? "" : ", ") + name;
    // With all six fields absent there is nothing to store, so the file is refused. With one to
    // five absent it is accepted with a warning, and the caller leaves those out: two missing
    // means that four are stored.
    if (content.missing.size() == Application::getResultQuantities().size()) {
        say("ERROR: The script's result.vtu holds none of the fields " + names + "; no results are stored\n");
        return false;
    }
    // The caller's set is filled only for an accepted mesh, and must come in empty for the warning
    // to fit.
    missing.insert(content.missing.begin(), content.missing.end());
    if (!missing.empty())
        say("WARNING: The script's result.vtu holds no field " + names + "; its other fields are stored\n");
    return true;
}

/// The whole file followed by one zero byte, or nothing when there is no such file. The script may have left a link
/// or a FIFO in its place, which is refused.
std::optional<std::vector<char>> readResultFile(const std::filesystem::path& folder, const std::string& name)
{
    std::optional<std::vector<char>> bytes = ConfinedFiles::readBytes(folder, folder / name);
    // Because of this byte an empty file has size 1, not 0, which is what runSingleSolver tests
    // for. The mesh check strips trailing zero bytes again before it reads the text.
    if (bytes)
        bytes->push_back(0);
    return bytes;
}

} // namespace

Application::Application() : ScriptRunnerApplication("PyritRunnerService", page, {"Solver"}, "pyrit-packages")
{
    // Each row ties a caption and an icon to the method that the button calls, so a further button
    // needs only a further row.
    const std::tuple<const char*, const char*, void (Application::*)()> buttons[] = {
        {"Create Solver", "Default/CreatePyritSolver", &Application::createSolver},
        {"Run Solver", "Default/RunPyritSolver", &Application::runSolver}};
    for (const auto& [text, icon, press] : buttons) {
        ToolBarButtonCfg& button = m_buttons.emplace_back(page, "Solver", text, icon);
        button.setButtonLockFlags(LockType::ModelWrite);
        connectToolBarButton(button, this, press);
    }
}

Application::~Application() = default;

const std::vector<std::pair<std::string, bool>>& Application::getResultQuantities()
{
    // Built once, on first use. The names are looked up in the mesh exactly as written, space and
    // capitals included, and also become the names of the result entries. The flag is true for a
    // vector, which must have three components, and false for a scalar with one.
    static const std::vector<std::pair<std::string, bool>> quantities{
        {"energy_density", false},   {"region IDs", false},  {"reluctivity", false},
        {"vector_potential", false}, {"flux_density", true}, {"magnetic_field", true}};
    return quantities;
}

void Application::createSolver()
{
    components::ModelComponent& model = connectedModel(*this);
    const ModelServiceAPI::Names taken = ModelServiceAPI::getListOfFolderItems("Solvers", false);
    const std::set<std::string> names(taken.begin(), taken.end());
    std::string name;
    // Finds the lowest free number; the empty name only forces the first round. With Pyrit1 and
    // Pyrit3 taken, number 1 is refused, 2 is free, and the new solver is "Solvers/Pyrit2".
    for (int number = 1; name.empty() || names.contains(name); ++number)
        name = "Solvers/Pyrit" + std::to_string(number);

    std::string meshFolder, meshName, scriptFolder, scriptName;
    UID meshFolderID = 0, meshID = 0, scriptFolderID = 0, scriptID = 0;
    // What these two lookups find only fills in the first choice of mesh and script. The names
    // start empty and the IDs at 0, so they are defined values whatever is found.
    ModelServiceAPI::getAvailableMeshes(meshFolder, meshFolderID, meshName, meshID);
    ModelServiceAPI::getAvailableScripts(scriptFolder, scriptFolderID, scriptName, scriptID);

    EntitySolverPyrit solver(model.createEntityUID(), nullptr, nullptr, nullptr);
    solver.setName(name);
    solver.setTreeItemEditable(true);
    solver.createProperties(meshFolder, meshFolderID, meshName, meshID, scriptFolder, scriptFolderID, scriptName,
                            scriptID);
    solver.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    // Stored first, because the model is then told of the entity by its ID and storage version.
    solver.storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({solver.getEntityID()}, {solver.getEntityStorageVersion()}, {false}, {}, {}, {},
                                        "create solver", true, true, true);
}

void Application::runSolver()
{
    components::UiComponent* const ui = getUiComponent();
    // Without the link no script can run. The UI may be absent here too, so it is tested before
    // the message.
    if (!m_link) {
        if (ui)
            ui->displayMessage("\nERROR: Python subsystem is not initialized.\n");
        return;
    }
    const std::list<std::string> names = SolverRuns::selectedSolvers(*this, {solverClass});
    if (names.empty())
        return;
    // The solvers are read while the thread's function is being built, still on the calling
    // thread; only the runs happen on the new one. It is detached and uses this object, which must
    // therefore outlive the last run.
    std::thread([this, runs = SolverRuns::read(*this, names)] {
        runs.runEach(*this, runLocks, "\nPyrit solver started: ",
                     [this](const EntityInformation& solver, EntityBase& entity) { runSingleSolver(solver, entity); });
    }).detach();
}

std::optional<std::string> Application::readScript(const EntityBase& solver)
{
    // Not tested for null, as runSingleSolver throws without a UI before it calls this method.
    components::UiComponent* const ui = getUiComponent();
    const auto* property = solver.getProperties().getProperty<EntityPropertiesEntityList>("Script");
    if (!property) {
        ui->displayMessage("ERROR: Unable to read script information for solver.\n");
        return {};
    }
    EntityInformation information;
    std::unique_ptr<EntityBase> entity;
    // The entity stays null when the name is unknown and also when the read fails, so one message
    // serves both.
    if (ModelServiceAPI::getEntityInformation(property->getValueName(), information))
        entity = EntityAPI::readEntityFromEntityIDandVersion(information);
    if (!entity) {
        ui->displayMessage("ERROR: Unable to read script.\n");
        return {};
    }
    auto* const script = dynamic_cast<EntityFileText*>(entity.get());
    if (!script) {
        ui->displayMessage("ERROR: Unable to read script (wrong data type).\n");
        return {};
    }
    // An empty text is returned as a value. Only the empty optional, returned after a message,
    // stands for a script that cannot be read.
    return script->getText();
}

void Application::runSingleSolver(const EntityInformation& solver, EntityBase& entity)
{
    components::UiComponent* const ui = getUiComponent();
    // With no UI there is nowhere to show a message, so this is thrown to the caller instead.
    if (!ui)
        throw std::runtime_error("UI is not connected");
    const auto* problem = entity.getProperties().getProperty<EntityPropertiesSelection>("Problem type");
    if (!problem)
        return ui->displayMessage("ERROR: Unable to read problem type for solver.\n");
    // "Electrostatics" is offered, and kept in stored projects, but no run is built for it yet: the run must still
    // end with a word, not only with "started".
    if (problem->getValue() == "Electrostatics")
        return ui->displayMessage("ERROR: The problem type \"Electrostatics\" of " + entity.getName() +
                                  " cannot be run yet; choose \"Custom\" and a script.\n");
    if (problem->getValue() != "Custom")
        return ui->displayMessage("ERROR: Unknown problem type.\n");
    // A script whose text is empty runs like any other (and writes no results); only one that cannot be read ends
    // the run here, with the reason already shown.
    const std::optional<std::string> script = readScript(entity);
    if (!script)
        return;

    components::ModelComponent& model = connectedModel(*this);
    // Whatever is added to this list from here on is stored as one change at the end, so nothing
    // of an earlier run may still be in it.
    model.clearNewEntityList();

    // Each script runs in a private folder of its own, so that no earlier run's or other session's "result.vtu" is
    // taken for this one's.
    const ScratchFolder folder("pyrit");
    JsonDocument request;
    request.add("action", actions::python::ExecuteCommand).add(keys::python::Command, *script);
    // Capture starts before the request is sent, so the script's first words are kept too.
    m_link->beginOutputCapture();
    // Set before the request, so that a script writing "result.vtu" by its bare name leaves it in
    // the folder that is searched below.
    m_link->setWorkingFolder(folder.getPath());
    std::string reply;
    // A missing answer is turned into a failed reply, so it takes the same path below as a failure
    // that the script host reported.
    if (!m_link->sendRequest(request, reply))
        reply = ReturnMessage::toJson(ReturnMessage::Failed, m_link->describeMissingAnswer());

    const ReturnMessage answer = ReturnMessage::fromJson(reply);
    // Shows a text at once and also adds it to the captured output, so that it is kept in the
    // stored "/Output" entity. It is of use only until takeOutput is called.
    const auto say = [&](const std::string& text) {
        ui->displayMessage(text);
        m_link->addOutput(text, false);
    };
    // Only a script that ran to its end has written its results; a script may write none, but not an empty file.
    std::optional<std::vector<char>> file;
    std::set<std::string> missing;
    bool succeeded = false;
    if (answer.isOk()) {
        file = readResultFile(folder.getPath(), "result.vtu");
        std::error_code error;
        // No bytes can mean that the script wrote nothing, which is fine, or that something there
        // was refused. The status is taken without following links, so even a link that leads
        // nowhere counts as present and is reported. The error code keeps the status call from
        // throwing.
        if (!file && std::filesystem::exists(std::filesystem::symlink_status(folder.getPath() / "result.vtu", error))) {
            say("ERROR: The script's result.vtu is no file of at most " +
                std::to_string(ConfinedFiles::MostBytes >> 20) + " MiB in its run's folder; no results are stored\n");
        } else if (file && file->size() <= 1) {
            // A size of 1 is just the zero byte that readResultFile appended.
            file.reset();
            say("ERROR: The script wrote an empty result.vtu; no results are stored\n");
        } else if (file && !acceptResultMesh(*file, missing, say)) {
            file.reset();
        } else {
            // Also reached when there is no file at all: the run then counts as a success without
            // results.
            succeeded = true;
        }
    } else if (answer.isFailed()) {
        say("ERROR: Pyrit solver failed : (" + answer.getWhat() + ")\n");
    } else {
        say("ERROR: Unknown return status: " + answer.getStatusString() + "\n");
    }
    if (succeeded && file) {
        // The six copies of the file and their entities are written together, before the model is told of them. The
        // file may be large, so it is held once, and each copy is streamed from it.
        DataBase::instance().setWritingQueueEnabled(true);
        // The writing queue was switched on just before, so both ways out of this block must
        // switch it off again, or later writes would still go through it.
        try {
            for (const auto& [quantity, isVector] : getResultQuantities()) {
                if (!missing.contains(quantity))
                    addResult(quantity, isVector, *file, entity);
            }
            // Inside the try, so that an exception from this step also counts as a failure to
            // store.
            DataBase::instance().setWritingQueueEnabled(false);
        } catch (...) {
            DataBase::instance().setWritingQueueEnabled(false);
            // Fields added before the failure are dropped from the list; otherwise they would go
            // to the model together with the output text below. Clearing the success flag keeps
            // the earlier results.
            model.clearNewEntityList();
            succeeded = false;
            say("ERROR: The results could not be stored (" + describeCurrentException() + "); no results are stored\n");
        }
    }
    // The run is called complete only once its results are stored.
    if (succeeded)
        say("\nPyrit solver successfully completed.\n");
    // Taken after the last text given to say, since later ones would miss the stored output. For
    // that reason the message about a refusal by the model, further down, is only displayed.
    const std::string output = m_link->takeOutput();
    m_link->shutdownSubprocess();
    // The link lets go of the folder's path while the folder object still exists; that object ends
    // with this method.
    m_link->setWorkingFolder({});

    // The results of the run before stay until a run that succeeds takes their place, with results or without, in the
    // same change; they stay when the model refuses it.
    ModelServiceAPI::Names replaced{entity.getName() + "/Output"};
    // A failed run replaces only "/Output"; one that succeeded replaces "/Results" as well, even
    // if it wrote no file, so old fields never stand beside the output of a newer success.
    if (succeeded)
        replaced.push_front(entity.getName() + "/Results");
    // Stored for failed runs too, so the error messages can be read in the project afterwards.
    const std::unique_ptr<EntityResultText> text =
        model.addResultTextEntity(solver.getEntityName() + "/Output", output);
    model.addNewTopologyEntity(text->getEntityID(), text->getEntityStorageVersion(), false);
    model.addNewDataEntity(text->getTextDataStorageId(), text->getTextDataStorageVersion(), text->getEntityID());
    if (!model.storeNewEntitiesInPlaceOf(replaced, "added solver results", true, true))
        ui->displayMessage("ERROR: The model did not take the results of the run; the project is as it was\n");
}

void Application::addResult(const std::string& quantity, bool isVector, std::vector<char>& file,
                            const EntityBase& solver)
{
    components::ModelComponent& model = connectedModel(*this);
    auto data = std::make_unique<EntityBinaryData>(model.createEntityUID(), nullptr, nullptr, nullptr);
    // The bytes are moved in, stored and moved back out, so one buffer serves each field in turn.
    // If storing throws, the caller's buffer has already been given away; the caller then ends its
    // loop and does not use it again.
    data->setData(std::move(file));
    data->storeToDataBase();
    file = data->takeStoredData();
    // Noted now, because the data entity is handed over to the result below and its pointer is
    // null from then on.
    const UID dataID = data->getEntityID(), dataVersion = data->getEntityStorageVersion();

    EntityResultUnstructuredMeshVtk result(model.createEntityUID(), nullptr, nullptr, nullptr);
    result.setData(quantity,
                   isVector ? EntityResultUnstructuredMeshVtk::Vector : EntityResultUnstructuredMeshVtk::Scalar,
                   std::move(data));
    // Stored before the visualisation, which refers to the result by ID and storage version.
    result.storeToDataBase();

    std::unique_ptr<EntityVis2D3D> visualisation;
    // The flag picks the class here and the result type below, and the two must agree:
    // "flux_density" gets the vector surface, "reluctivity" the scalar one.
    if (isVector)
        visualisation =
            std::make_unique<EntityVisUnstructuredVectorSurface>(model.createEntityUID(), nullptr, nullptr, nullptr);
    else
        visualisation =
            std::make_unique<EntityVisUnstructuredScalarSurface>(model.createEntityUID(), nullptr, nullptr, nullptr);
    // This puts the field under the "/Results" folder that runSingleSolver replaces as a whole
    // after a successful run.
    visualisation->setName(solver.getName() + "/Results/" + quantity);
    visualisation->setResultType(isVector ? EntityResultBase::UnstructuredVector
                                          : EntityResultBase::UnstructuredScalar);
    visualisation->setTreeItemEditable(true);
    visualisation->setInitiallyHidden(true);
    visualisation->registerCallbacks(EntityCallbackBase::ownerCallbacks, "VisualDataService");
    visualisation->createProperties();
    visualisation->setSource(result.getEntityID(), result.getEntityStorageVersion());
    // Stored last, once its name, properties and source are set, so that the stored version holds
    // them all.
    visualisation->storeToDataBase();

    // Only the visualisation is added as a topology entity. The other two are data entities, each
    // given with the ID of its parent: the file's data belongs to the result, and the result to
    // the visualisation.
    model.addNewTopologyEntity(visualisation->getEntityID(), visualisation->getEntityStorageVersion(), false);
    model.addNewDataEntity(dataID, dataVersion, result.getEntityID());
    model.addNewDataEntity(result.getEntityID(), result.getEntityStorageVersion(), visualisation->getEntityID());
}

} // namespace bv::pyrit
