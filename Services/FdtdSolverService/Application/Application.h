#pragma once

#include "BVScriptHostLink/Service/ScriptRunnerApplication.h"
#include "FdtdSolverService/Run/RunProgress.h"

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

class EntityBase;
class EntityMeshCartesian;

namespace bv::fdtd {

/// The time-domain solver of a session: its buttons, the solvers with their ports and dumps, and the runs of the
/// selected solvers one after the other on a thread of their own, each as an openEMS script that ScriptHost runs.
class Application : public scripthost::ScriptRunnerApplication {
public:
    Application();
    ~Application() override;

    /// The names of the openEMS solvers that the selection touches: a solver, or anything below it.
    std::vector<std::string> getSelectedSolvers() const;

    /// The first "<prefix><n>", counting from 1, that is not among the names.
    static std::string firstFreeName(const std::string& prefix, const std::list<std::string>& taken);

    /// One solver's run, on the caller's thread.
    void runSingleSolver(const EntityInformation& solver, const std::list<EntityInformation>& meshes,
                         EntityBase& entity);

private:
    void completeLinkOptions(scripthost::LinkOptions& options) override;

    void createSolver();
    void addLumpedPort();
    void addMicrostripPort();
    void addWaveguidePort();
    void addFieldDump();
    void addFarfieldDump();
    void runSolver();
    std::unique_ptr<EntityMeshCartesian> loadCartesianMesh(const std::string& name,
                                                           const std::list<EntityInformation>& meshes);

    template <typename Entity>
    void addSolverItem(const std::string& folder, const std::string& prefix);

    RunProgress m_progress;
};

} // namespace bv::fdtd
