/*
 * Sets up the tool bar, hands the connected UI and model to the handlers, and runs the selected
 * pipeline solvers in the background. A press of Run goes through startRun to a detached thread,
 * where runPipeline holds the UI lock and reports failures while runSolvers takes the solvers one
 * after another. For each solver the diagram is collected, checked by the graph handler and then
 * executed by the pipeline handler. Both handlers are members shared by successive runs, which is
 * why m_running admits one run at a time.
 */
#include "PipelineService/Application/Application.h"

#include "BVBlockEntities/Blocks/BlockHelper.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/LockType.h"
#include "BVModelEntities/Solvers/EntitySolverDataProcessing.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Ui/FrontendLogNotifier.h"
#include "BVServiceFoundation/Ui/ProgressUpdater.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "PipelineService/Execution/SolverReport.h"

#include <functional>
#include <thread>

namespace bv::pipeline {

namespace {

constexpr char page[] = "Data Processing";
constexpr char handlingGroup[] = "Pipeline Handling";
constexpr char creationGroup[] = "Creation";

void show(components::UiComponent* ui, const std::string& text)
{
    if (ui)
        ui->displayMessage(text);
}

} // namespace

Application& Application::instance()
{
    // The instance is never deleted, so a detached run that is still going when the process exits
    // does not find its handlers destroyed.
    static Application* const application = new Application;
    return *application;
}

Application::Application()
    : ApplicationBase("PipelineService", "PipelineService", std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>())
{
    initiallySelectFirstChildEntityOf("Data Processing");
}

void Application::uiConnected(components::UiComponent* ui)
{
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, handlingGroup);
    ui->addMenuGroup(page, creationGroup);
    // The position in this table is the index into m_buttons, and the connections below rely on
    // it: Run is entry 2. A row put in between shifts the later indexes, and m_buttons has room
    // for six.
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {handlingGroup, "Create Pipeline", "Default/CreatePipeline"},
        {handlingGroup, "Add Solver", "Default/CreatePipelineSolver"},
        {handlingGroup, "Run", "Default/RunPipeline"},
        {creationGroup, "Create Manifest", "Default/CreateManifest"},
        {creationGroup, "Create Python Script", "Default/python"},
        {creationGroup, "Create Text File", "Default/CreateTextFile"}};
    size_t index = 0;
    for (const auto& [group, name, icon] : buttons) {
        ToolBarButtonCfg& button = m_buttons[index++];
        button = ToolBarButtonCfg(page, group, name, icon);
        button.setButtonLockFlags(LockType::ModelWrite);
        ui->addMenuButton(button);
    }
    m_blockEntityHandler.setUIComponent(ui);
    m_blockEntityHandler.fillPicker();
    enableMessageQueuing(serviceNames::Ui, false);
    m_graphHandler.setUIComponent(ui);
    m_pipelineHandler.setUIComponent(ui);

    connectToolBarButton(m_buttons[0], &m_entityCreator, &EntityCreator::createPipeline);
    connectToolBarButton(m_buttons[1], &m_entityCreator, &EntityCreator::createSolver);
    connectToolBarButton(m_buttons[3], &m_entityCreator, &EntityCreator::createPythonManifest);
    connectToolBarButton(m_buttons[4], &m_entityCreator, &EntityCreator::createPythonScript);
    connectToolBarButton(m_buttons[5], &m_entityCreator, &EntityCreator::createTextFile);
    connectToolBarButton(m_buttons[2], this, &Application::startRun);
}

void Application::modelConnected(components::ModelComponent* model)
{
    m_blockEntityHandler.setModelComponent(model);
    m_graphHandler.setModelComponent(model);
    m_pipelineHandler.setModelComponent(model);
}

// Testing and setting m_running is a single atomic step, so of two presses at the same moment just
// one goes on. The flag is cleared when the run ends, or in the catch if no thread could be
// started; otherwise every later press would be refused.
void Application::startRun()
{
    // The graph and pipeline handlers serve one run at a time.
    if (m_running.exchange(true)) {
        show(getUiComponent(), "A pipeline is already running. Please wait until it has finished.\n");
        return;
    }
    // Selection changes arrive on other threads while the run goes on; it works off the selection of the press.
    std::list<EntityInformation> selection = getSelectedEntityInfos();
    try {
        // An exception that left this lambda would end the process, so failures of the solvers are
        // caught in runPipeline.
        std::thread([this, selection = std::move(selection)] {
            runPipeline(selection);
            // Cleared last: runPipeline has returned by now and its UI lock is released, so a new
            // run cannot overlap the old one.
            m_running = false;
        }).detach();
    } catch (...) {
        m_running = false;
        throw;
    }
}

void Application::runPipeline(const std::list<EntityInformation>& selection)
{
    components::UiComponent* const ui = getUiComponent();
    // Held until the function returns, error message included. It is the same lock type the tool
    // bar buttons were given.
    const UILockWrapper lock(ui, LockType::ModelWrite);
    try {
        // An exception ends the whole run, so the solvers after the failing one are not started;
        // the problems runSolvers merely reports skip one solver.
        runSolvers(selection);
    } catch (...) {
        const std::string reason = "Pipeline run failed: " + describeCurrentException();
        logShownText("Application::runPipeline", ERROR_LOG, reason);
        show(ui, "ERROR: " + reason + "\n");
    }
}

void Application::runSolvers(const std::list<EntityInformation>& selection)
{
    components::UiComponent* const ui = getUiComponent();
    UIDList solverIDs;
    for (const EntityInformation& entity : selection) {
        if (entity.getEntityType() == EntitySolverDataProcessing::className())
            solverIDs.push_back(entity.getEntityID());
    }
    if (solverIDs.empty()) {
        show(ui, "No solver selected to run.");
        return;
    }

    const ProgressUpdater progress(ui, "Running Data Processing Pipeline", true);
    // Has to come before the loop, which asks for the prefetched version of each ID.
    prefetchDocumentsFromStorage(solverIDs);
    for (const UID id : solverIDs) {
        const std::unique_ptr<EntitySolverDataProcessing> solver =
            EntityAPI::read<EntitySolverDataProcessing>(id, getPrefetchedEntityVersion(id));
        if (!solver) {
            show(ui, "The solver with the ID " + std::to_string(id) + " cannot be read as a pipeline solver.\n");
            continue;
        }
        const std::string pipeline = solver->getSelectedPipeline();
        if (pipeline.empty()) {
            show(ui, "No pipeline selected in solver: " + solver->getName() + "\n");
            continue;
        }

        Blocks blocks = m_blockEntityHandler.findBlocks(pipeline);
        Connections connections = m_blockEntityHandler.findConnections(pipeline);
        ConnectionsByBlock connectionsByBlock = BlockHelper::buildMap(connections, blocks);
        // The diagram reaches the graph handler through this check alone, and getStartNodes()
        // takes no diagram, so the check must precede runAll. An invalid diagram skips this solver
        // and the loop goes on.
        if (!m_graphHandler.blockDiagramIsValid(connections, blocks, connectionsByBlock))
            continue;

        show(ui, "\nRunning pipeline: " + solver->getName() + "\n");
        // Set before the blocks run, because the file writer block takes its target folder from
        // the report's name.
        SolverReport::instance().setName(solver->getName());
        m_pipelineHandler.runAll(m_graphHandler.getStartNodes(), m_graphHandler.getNodesByBlockId(), blocks);
    }
}

} // namespace bv::pipeline
