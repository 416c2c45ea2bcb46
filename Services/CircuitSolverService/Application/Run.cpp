/*
 * Runs the selected solvers one after the other, each with an executor process of its own. A
 * button press fills the queue and starts the first solver; the end of each run, good or failed,
 * starts the next. A started run returns to the caller with the client still locked and is
 * completed later on a thread of its own, once the executor has disconnected. m_runMutex is held
 * through all of these steps, so the functions they call must not lock it again. m_processMutex
 * guards only the pointer to the executor handler.
 */
#include "BVBlockEntities/Blocks/BlockHelper.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Solvers/SolverRuns.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "CircuitSolverService/Application/Application.h"
#include "CircuitSolverService/Results/SimulationResults.h"

#include <QDateTime>

#include <thread>

namespace bv::circuits {

// Returns once the first executor has its netlist, or earlier if no run could be started. The
// remaining solvers are started from finishSimulation or finishFailedSimulation through
// runNextSolver.
void Application::runSolver()
{
    const std::lock_guard lock(m_runMutex);
    const std::list<std::string> names =
        SolverRuns::selectedSolvers(*this, {"EntitySolverCircuitSimulator", "EntitySolver"});
    if (names.empty())
        return;

    ModelServiceAPI::getEntityInformation(names, m_solverQueue);
    prefetchDocumentsFromStorage(m_solverQueue);
    m_startedRuns = m_failedRuns = 0;
    m_solverEntities.clear();
    // All solver entities are read at the press, so a solver late in the queue runs with the
    // settings it had then.
    for (const EntityInformation& information : m_solverQueue)
        m_solverEntities[information.getEntityName()] = EntityAPI::readEntityFromEntityIDandVersion(information);
    if (!m_solverQueue.empty()) {
        // A copy is needed, because pop_front destroys the element that front refers to.
        const EntityInformation first = m_solverQueue.front();
        m_solverQueue.pop_front();
        startSolver(first);
    }
}

// Expects the solver to be popped from the queue already. An exception from the start becomes a
// failed run here, so it does not keep the solvers behind it from running.
void Application::startSolver(const EntityInformation& solver)
{
    // A name that is not in the map yields a null entity, which runSingleSolver reports as a
    // missing circuit. The local pointer keeps the entity alive after the erase.
    const std::shared_ptr<EntityBase> entity = m_solverEntities[solver.getEntityName()];
    m_solverEntities.erase(solver.getEntityName());
    ++m_startedRuns;
    try {
        runSingleSolver(solver, entity);
    } catch (...) {
        finishFailedSimulation("The simulation could not be started: " + describeCurrentException());
    }
}

// Checks the circuit, builds its netlist, starts the executor and sends the netlist. Each failure
// leaves through finishFailedSimulation, which may already have run the next solvers when it
// returns, so nothing may follow it here. On success the UI lock stays held until finishSimulation
// releases it.
void Application::runSingleSolver(const EntityInformation& solver, const std::shared_ptr<EntityBase>& entity)
{
    components::UiComponent* const ui = getUiComponent();
    // The old lock goes first: a plain assignment would construct the new wrapper before
    // destroying the old one, and the old one's release would then come after the new lock.
    m_uiLock.reset();
    m_uiLock = std::make_unique<UILockWrapper>(ui, LockType::ModelWrite);
    {
        const std::lock_guard lock(m_processMutex);
        // Without this, a run that ends before its own executor exists could be described by the
        // exit code of the previous one.
        m_subprocessHandler.reset();
    }

    const EntityPropertiesEntityList* circuitProperty =
        entity ? entity->getProperties().getProperty<EntityPropertiesEntityList>("Circuit") : nullptr;
    const EntityPropertiesSelection* typeProperty =
        entity ? entity->getProperties().getProperty<EntityPropertiesSelection>("Simulation Type") : nullptr;
    const std::string circuitName = circuitProperty ? circuitProperty->getValueName() : "";
    if (ui) {
        ui->setProgressInformation("Simulating", false);
        ui->setProgress(0);
    }
    // The run's texts are stored below this solver whatever happens next.
    SimulationResults::getInstance().setRunInformation(solver.getEntityName(),
                                                       typeProperty ? typeProperty->getValue() : "", circuitName);

    // "Circuits/Amp" gives "Amp". An empty name has no '/' and gives "failed", which is how a
    // solver without a chosen circuit is recognised.
    const std::string shortName = extractStringAfterDelimiter(circuitName, '/', 1);
    if (!entity || shortName == "failed")
        return finishFailedSimulation("No Circuit found or selected!");

    const BlockMap blocks = m_blockHandler.findAllBlockEntitiesByBlockID(circuitName);
    const ConnectionMap connections = m_blockHandler.findAllEntityBlockConnections(circuitName);
    if (blocks.empty())
        return finishFailedSimulation("The " + shortName + " is empty!");
    if (connections.empty())
        return finishFailedSimulation("No connections found in " + shortName);
    if (BlockHelper::buildMap(connections, blocks).empty())
        return finishFailedSimulation("No valid connections found in " + shortName);

    const std::vector<std::string> lines = m_netlistBuild.build(*entity, connections, blocks, shortName);
    if (lines.empty()) {
        // The reason is copied before clearCircuits, so it does not depend on what that call
        // leaves behind.
        const std::string reason = m_netlistBuild.getLastError();
        m_netlistBuild.clearCircuits(shortName);
        return finishFailedSimulation(reason.empty() ? "The netlist of " + shortName + " could not be written."
                                                     : reason);
    }

    std::string netlist;
    // The stored text drops the 11 characters of "circbyline ", so "circbyline R1 1 2 50" is kept
    // as "R1 1 2 50". The executor still receives the lines with the prefix.
    for (const std::string& line : lines)
        netlist += (line.starts_with("circbyline ") ? line.substr(11) : line) + "\n";
    SimulationResults& results = SimulationResults::getInstance();
    results.setNetlist(netlist);
    results.setElementNames(m_netlistBuild.getNamingRegistry().getNetlistToCustom());
    results.reportTime(QDateTime::currentDateTime(), "startingInitTime");
    m_netlistBuild.clearCircuits(shortName);

    // Checked before the process is started, as an executor without a listening link could not be
    // given its netlist.
    ConnectionManager* const link = m_link ? m_link->getConnectionManager() : nullptr;
    if (!link || !link->isListening())
        return finishFailedSimulation("The link to the SPICE executor is not available.");

    auto handler = std::make_shared<SubprocessHandler>(m_serverName, m_executorProgram);
    std::string reason;
    if (!handler->RunSubprocess(reason))
        return finishFailedSimulation(reason);
    {
        const std::lock_guard lock(m_processMutex);
        // Published under the mutex because killUnresponsiveExecutor reads the pointer from the
        // link thread.
        m_subprocessHandler = handler;
    }
    link->expectClient(handler->getProcessID());
    results.reportTime(QDateTime::currentDateTime(), "finishedInitTime");
    BV_LOG_DETAILED("Sub process started successfull.");
    if (!sendNetlistToSubService(lines)) {
        // Without a connection the run would never end: the executor is stopped and the run fails.
        handler->stopSubprocess();
        return finishFailedSimulation("The SPICE executor did not connect. " + describeExecutorEnd());
    }
}

bool Application::sendNetlistToSubService(const std::vector<std::string>& lines)
{
    ConnectionManager* const link = m_link ? m_link->getConnectionManager() : nullptr;
    if (!link) {
        BV_LOG_WARNING("QtWrapper is nullptr");
        return false;
    }
    link->prepareRequest(ConnectionManager::ExecuteNetlist, lines);
    if (link->sendRequest()) {
        BV_LOG_DETAILED("Netlist sent successfull");
        return true;
    }
    BV_LOG_ERROR("Failed to send netlist");
    return false;
}

// Gives a sentence for the failure message, or an empty text if no executor was started in this
// run. The pointer is copied under the mutex and the wait of up to two seconds happens outside it,
// so that killUnresponsiveExecutor is not held up meanwhile.
std::string Application::describeExecutorEnd()
{
    std::shared_ptr<SubprocessHandler> handler;
    {
        const std::lock_guard lock(m_processMutex);
        handler = m_subprocessHandler;
    }
    if (!handler)
        return {};
    const std::optional<int> code = handler->waitForExitCode(std::chrono::seconds(2));
    if (!code)
        return "It is still running.";
    // Codes above 128 are read as 128 plus the signal number: 139 is reported as signal 11, while
    // 128 itself is still an exit code.
    if (*code > 128)
        return "It was ended by signal " + std::to_string(*code - 128) + ".";
    return "It ended with exit code " + std::to_string(*code) + ".";
}

void Application::executorDisconnected()
{
    // The next solver starts its executor and waits for it, which the link thread must not do itself.
    std::thread([this] {
        try {
            const std::lock_guard lock(m_runMutex);
            finishSimulation();
        } catch (...) {
            BV_LOG_ERROR("The run could not be finished: " + describeCurrentException());
            // The lock taken in the try block was released when the exception left it, so locking
            // again does not deadlock. The UI lock is dropped to keep the client from staying
            // locked.
            const std::lock_guard lock(m_runMutex);
            m_uiLock.reset();
        }
    }).detach();
}

void Application::killUnresponsiveExecutor()
{
    std::shared_ptr<SubprocessHandler> handler;
    {
        const std::lock_guard lock(m_processMutex);
        handler = m_subprocessHandler;
    }
    if (handler)
        handler->stopSubprocess();
}

// Needs m_runMutex held by the caller. Whether the run succeeded is judged by the presence of
// results alone, not by the exit code.
void Application::finishSimulation()
{
    SimulationResults& results = SimulationResults::getInstance();
    const bool hasFailed = !results.hasResults();
    if (hasFailed)
        ++m_failedRuns;
    if (!hasFailed) {
        results.reportCompletion();
    } else {
        // An executor that ended as it should adds nothing to the reason.
        const std::string end = describeExecutorEnd();
        // The comparison relies on the exact wording of describeExecutorEnd; if that text changes,
        // a normal exit is added to the failure message.
        results.reportFailure(results.describeMissingResults() +
                              (end == "It ended with exit code 0." ? "" : " " + end));
    }
    if (components::UiComponent* const ui = getUiComponent()) {
        ui->setProgress(100);
        ui->closeProgressInformation();
    }
    // The run ends when its output is stored: a window unlocked before would show the output of the run before.
    results.storeResultTexts();
    results.reset();
    m_uiLock.reset();
    // Comes last because it may set up the next run at once, using the same SimulationResults and
    // m_uiLock; a reset after it would wipe that run.
    runNextSolver();
}

// If a start fails, finishFailedSimulation calls this again from within startSolver. The nesting
// ends because each call removes a solver from the queue, and only the call that finds it empty
// writes the closing message. With three runs started and one failed it says "1 of the 3
// simulations failed".
void Application::runNextSolver()
{
    if (!m_solverQueue.empty()) {
        const EntityInformation next = m_solverQueue.front();
        m_solverQueue.pop_front();
        startSolver(next);
        return;
    }
    // After a failure nothing says that the simulation completed: a single run's error stays the last line, and
    // several runs end with the count of those that failed.
    components::UiComponent* const ui = getUiComponent();
    if (!ui || (m_failedRuns > 0 && m_startedRuns == 1))
        return;
    if (m_failedRuns == 0)
        ui->displayMessage("No next solver, simulation completed\n");
    else
        ui->displayMessage("ERROR: " + std::to_string(m_failedRuns) + " of the " + std::to_string(m_startedRuns) +
                           " simulations failed; their errors are above.\n");
}

// Serves runs that fail before the executor has the netlist. It follows the same order as
// finishSimulation: report, store the texts, reset, unlock, then go on to the next solver.
void Application::finishFailedSimulation(const std::string& reason)
{
    // The user reads the reason as the run's last line; an error record would show it before it, in other words.
    BV_LOG_DETAILED("The simulation failed: " + reason);
    SimulationResults& results = SimulationResults::getInstance();
    results.reportFailure(reason);
    if (components::UiComponent* const ui = getUiComponent())
        ui->closeProgressInformation();
    results.storeResultTexts();
    results.reset();
    m_uiLock.reset();
    // The other selected solvers still run, as after a run that failed in the simulator.
    ++m_failedRuns;
    // The failure must be counted before this call, which may write the closing message with the
    // counts.
    runNextSolver();
}

} // namespace bv::circuits
