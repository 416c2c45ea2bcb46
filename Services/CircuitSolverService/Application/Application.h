#pragma once

#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "CircuitSolverService/Editor/BlockEntityHandler.h"
#include "CircuitSolverService/Link/QtWrapper.h"
#include "CircuitSolverService/Link/SubprocessHandler.h"
#include "CircuitSolverService/Netlist/CircuitNetlistBuild.h"

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class EntityBase;

namespace bv::circuits {

/// The circuit simulator of a session: its tool-bar page, circuits and solvers, and the runs of the selected solvers
/// one after the other, each in a SPICE executor of its own.
class Application : public ApplicationBase, public ButtonHandler, public GraphicsActionHandler {
public:
    static Application& instance();

    /// The socket of the executor link of a session: "CircuitSolverService_" and the session in Base64url in the
    /// folder, or a hash of it where a socket address could not hold the path.
    static std::filesystem::path makeSocketPath(const std::string& sessionID, const std::filesystem::path& folder);

    /// Creates a circuit of that name, or of the next free "Circuits/Circuit", "Circuits/Circuit_1", ...
    std::string createNewCircuit(const std::string& name);
    /// The first "Solvers/CircuitSimulator<n>" that is not taken.
    static std::string chooseSolverName(const std::list<std::string>& taken);

private:
    Application();

    void initialize() override;
    void uiConnected(components::UiComponent* ui) override;
    void modelConnected(components::ModelComponent* model) override;
    void modelSelectionChanged() override;
    void logFlagsChanged(const LogFlags& flags) override;
    ReturnMessage graphicsItemDoubleClicked(const GraphicsDoubleClickEvent& event) override;

    void addCircuit();
    void createSolver();
    void runSolver();

    /// Takes the solver off the queue and runs it; a failure ends that run with its reason.
    void startSolver(const EntityInformation& solver);
    void runSingleSolver(const EntityInformation& solver, const std::shared_ptr<EntityBase>& entity);
    bool sendNetlistToSubService(const std::vector<std::string>& lines);
    void finishSimulation();
    void runNextSolver();
    /// Shows and stores why the run failed, and unlocks the client.
    void finishFailedSimulation(const std::string& reason);
    void executorDisconnected();
    void killUnresponsiveExecutor();
    std::string describeExecutorEnd();

    CircuitNetlistBuild m_netlistBuild;
    BlockEntityHandler m_blockHandler;
    /// The private folder of the link's socket, and the socket's full path, which the executor is given.
    std::unique_ptr<ScratchFolder> m_socketFolder;
    std::string m_serverName;
    std::mutex m_runMutex;
    std::list<EntityInformation> m_solverQueue;
    std::map<std::string, std::shared_ptr<EntityBase>> m_solverEntities;
    /// The solvers of the present press that were started, and those of them that failed.
    int m_startedRuns = 0;
    int m_failedRuns = 0;
    /// Used on the run's thread and, to kill an executor that stopped answering, on the link thread.
    std::mutex m_processMutex;
    std::shared_ptr<SubprocessHandler> m_subprocessHandler;
    std::unique_ptr<QtWrapper> m_link;
    std::unique_ptr<UILockWrapper> m_uiLock;
    std::filesystem::path m_executorProgram = SubprocessHandler::defaultProgram();
};

} // namespace bv::circuits
