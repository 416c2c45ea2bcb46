/*
 * Runs the selected solvers on a thread of their own and stores what each run yields. runSolver
 * reads the selection and the model's data first and hands them to the thread, which calls
 * runSingleSolver for each solver. That method brings the mesh up to date, has the script run in a
 * scratch folder, imports the results and stores them with the output text in one change. The
 * script link and m_progress are shared by the runs, so these must follow one another.
 */
#include "FdtdSolverService/Application/Application.h"

#include "BVCommunication/Actions/Python.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Solvers/SolverRuns.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "FdtdSolverService/Results/ResultImport.h"
#include "FdtdSolverService/Run/FDTDSolver.h"
#include "FdtdSolverService/Run/PropertyReading.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

namespace bv::fdtd {

namespace {

// ModelWrite is also the flag on this service's own toolbar buttons, Run Solver among them.
constexpr LockTypes runLocks =
    LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;
constexpr char notInitialised[] = "\nERROR: Python subsystem is not initialized.\n";

/// The text of a failure, without the interpreter's wording when the script refused the run with RunRefusal, whose
/// text is the reason in the user's words. The interpreter names the class with the script's module before it.
std::string describeFailure(const std::string& what)
{
    constexpr std::string_view head = "Python exception type ", tail = "RunRefusal was thrown: ";
    if (!what.starts_with(head))
        return what;
    // For "Python exception type jobs.RunRefusal was thrown: No port", the part between head and
    // tail is "jobs." and the result is "No port".
    const size_t end = what.find(tail, head.size());
    if (end == std::string::npos)
        return what;
    const std::string_view module = std::string_view(what).substr(head.size(), end - head.size());
    // Only nothing, or one word ending in a dot, may stand before RunRefusal. A class named
    // MyRunRefusal leaves "My", and another exception that merely quotes the phrase leaves text
    // with spaces; both come back unchanged.
    if (!module.empty() && (!module.ends_with('.') || module.find(' ') != std::string_view::npos))
        return what;
    return what.substr(end + tail.size());
}

} // namespace

void Application::runSolver()
{
    components::UiComponent* const ui = getUiComponent();
    if (!m_link) {
        if (ui)
            ui->displayMessage(notInitialised);
        return;
    }
    const std::vector<std::string> names = getSelectedSolvers();
    if (names.empty()) {
        if (!ui)
            throw std::runtime_error("UI is not connected");
        ui->displayMessage("\nERROR: No solver item has been selected.\n");
        return;
    }
    // The solvers and meshes are read before the thread starts, so a later change of selection
    // does not alter the runs. The thread is detached and uses this application, which has to
    // outlive it.
    std::thread([this, runs = SolverRuns::read(*this, {names.begin(), names.end()})] {
        runs.runEach(*this, runLocks,
                     "\nOpenEMS solver started: ", [&](const EntityInformation& solver, EntityBase& entity) {
                         runSingleSolver(solver, runs.meshes, entity);
                     });
    }).detach();
}

// Returns null on every failure, with the reason already displayed, so the caller just stops. The
// UI must be connected; runSingleSolver makes sure of that.
std::unique_ptr<EntityMeshCartesian> Application::loadCartesianMesh(const std::string& name,
                                                                    const std::list<EntityInformation>& meshes)
{
    components::UiComponent* const ui = getUiComponent();
    const auto found =
        std::ranges::find_if(meshes, [&](const EntityInformation& mesh) { return mesh.getEntityName() == name; });
    if (found == meshes.end() || found->getEntityID() == 0) {
        ui->displayMessage("ERROR: The specified mesh does not exist: " + name + "\n");
        return nullptr;
    }
    const std::string invalid = "ERROR: The specified mesh is not a valid cartesian mesh: " + name + "\n";
    // Only tests that the entity is a cartesian mesh before an update is asked for; the object
    // read here is dropped.
    if (!EntityAPI::read<EntityMeshCartesian>(*found)) {
        ui->displayMessage(invalid);
        return nullptr;
    }
    // The mesher has shown why it failed; the run does not go on with a mesh that is not current.
    if (components::ModelComponent* model = getModelComponent(); model && !model->updateCartesianMesh(name)) {
        ui->displayMessage("ERROR: The mesh " + name + " could not be updated; no results are stored\n");
        return nullptr;
    }
    // Looked up anew, because the list was read before the update and may name an older state of
    // the mesh.
    EntityInformation current;
    std::unique_ptr<EntityMeshCartesian> mesh;
    if (ModelServiceAPI::getEntityInformation(name, current))
        mesh = EntityAPI::read<EntityMeshCartesian>(current);
    if (!mesh)
        ui->displayMessage(invalid);
    return mesh;
}

void Application::runSingleSolver(const EntityInformation& solver, const std::list<EntityInformation>& meshes,
                                  EntityBase& entity)
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        throw std::runtime_error("UI is not connected");
    // The Mesh property gives the mesh by name, which loadCartesianMesh then looks up in the list
    // read at the start.
    const auto* meshProperty = entity.getProperties().getProperty<EntityPropertiesEntityList>("Mesh");
    if (!meshProperty)
        return ui->displayMessage("ERROR: Unable to read mesh information for solver.\n");
    const std::unique_ptr<EntityMeshCartesian> mesh = loadCartesianMesh(meshProperty->getValueName(), meshes);
    if (!mesh)
        return;

    // Optional, so that the folder can be created inside the try block and still live until the
    // end of the method.
    std::optional<ScratchFolder> folder;
    try {
        folder.emplace("OPENEMS_WORK");
    } catch (const std::exception&) {
        return ui->displayMessage(
            "ERROR: Unable to create temporary working directory (TMP environment variable needs to be set).\n");
    }
    const std::filesystem::path path = folder->getPath();
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    // Drops entities left from earlier work, which would otherwise be stored with this run's
    // results.
    model->clearNewEntityList();

    const bool debug = valueOr<EntityPropertiesBoolean>(entity.getProperties(), "Debug", false);
    // Capture and progress start before the script does, so that its first output is not missed.
    m_link->beginOutputCapture();
    m_progress.begin();
    FDTDSolver run(*this, entity, *mesh, path);
    ui->setProgressInformation("Running FDTD Solver", false);

    // Whatever goes wrong in this block is turned into a reply of the same form as the script's
    // own. The steps below therefore run in every case: the progress display is closed, the
    // subprocess ended and the output stored.
    std::string reply;
    try {
        const std::string script = run.buildScript();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the script runs.
        if (debug)
            std::ofstream(path / "input.py") << script;
        // Set before the request goes out, since captured text is observed for progress while the
        // script runs.
        m_progress.setEndCriterion(run.getEnergyStopLevel());
        JsonDocument request;
        request.add("action", actions::python::ExecuteCommand).add(keys::python::Command, script);
        // The script runner answers in the working folder, where the script writes its files.
        m_link->setWorkingFolder(path);
        if (!m_link->sendRequest(request, reply))
            reply = ReturnMessage::toJson(ReturnMessage::Failed, m_link->describeMissingAnswer());
    } catch (const std::exception& error) {
        reply = ReturnMessage::toJson(ReturnMessage::Failed, error.what());
    } catch (...) {
        reply = ReturnMessage::toJson(ReturnMessage::Failed, "Unknown error");
    }
    ui->setProgress(100);
    ui->closeProgressInformation();

    const ReturnMessage answer = ReturnMessage::fromJson(reply);
    const bool succeeded = answer.getStatus() == ReturnMessage::Ok;
    if (answer.getStatus() == ReturnMessage::Failed)
        m_link->addOutput("ERROR: OpenEMS solver failed (" + describeFailure(answer.getWhat()) + ")\n", true);
    else if (!succeeded)
        m_link->addOutput("ERROR: Unknown return status: " + answer.getStatusString() + "\n", true);
    // Taken after the error lines were added, so that the stored text contains them too.
    std::string output = m_link->takeOutput();
    // The link's output has been taken by now, so later lines must be both displayed and appended
    // here to reach the stored text.
    const auto say = [&](const std::string& line) {
        ui->displayMessage(line);
        output += line;
    };
    bool imported = false;
    if (succeeded) {
        // The run is called complete only once its results are stored; the output is stored either way, with the
        // reason at its end.
        try {
            for (const std::string& warning : run.importResults(output))
                say(warning + "\n");
            imported = true;
            say("\nOpenEMS solver successfully completed.\n");
        } catch (...) {
            // A failed import may have added some entities already; they are dropped so that only
            // the output text is stored.
            model->clearNewEntityList();
            say("ERROR: Unable to import the results (" + describeCurrentException() + "); no results are stored\n");
        }
    }
    // The subprocess works in the scratch folder, so it is ended and the link's folder reset
    // before the folder is removed.
    m_link->shutdownSubprocess();
    m_link->setWorkingFolder({});

    if (debug) {
        folder->keep();
        ui->displayMessage(
            "\n\nWARNING: The working folder has not been deleted for debugging purposes: " + path.string() + "\n");
    } else {
        // The error code keeps a failed removal from throwing, which would skip storing the
        // results below. After keep, the removal is left to this code, which can report a failure.
        std::error_code removal;
        std::filesystem::remove_all(path, removal);
        folder->keep();
        if (removal)
            ui->displayMessage("ERROR: Unable to remove the temporary working directory: " + path.string() + "\n");
    }

    // The results of the run before stay until this run's take their place, in the same change, and stay when the
    // model refuses it; the output is always the last run's.
    const std::list<std::string> replaced =
        imported ? ResultImport::listReplaced(entity) : std::list<std::string>{entity.getName() + "/Results/Output"};
    const std::unique_ptr<EntityResultText> text =
        model->addResultTextEntity(solver.getEntityName() + "/Results/Output", output);
    // The text is registered in two parts: the result entity, and its data with that entity as
    // parent. Both join whatever the import has added and are stored together below.
    model->addNewTopologyEntity(text->getEntityID(), text->getEntityStorageVersion(), false);
    model->addNewDataEntity(text->getTextDataStorageId(), text->getTextDataStorageVersion(), text->getEntityID());
    if (!model->storeNewEntitiesInPlaceOf(replaced, "added solver results", true, true))
        ui->displayMessage("ERROR: The model did not take the results of the run; the project is as it was\n");
}

} // namespace bv::fdtd
