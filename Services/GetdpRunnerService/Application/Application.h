#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "GetdpRunnerService/Application/SolverFlavour.h"

#include <list>
#include <memory>
#include <string>

class EntityBase;

namespace bv {
struct SolverRuns;
}

namespace bv::getdp {

/// The electrostatic solver of a session: its buttons, and the runs of the selected solvers one after the other on a
/// thread of their own. Each run is carried out by a GetDPLauncher.
class Application : public ApplicationBase, public ButtonHandler {
public:
    explicit Application(const SolverFlavour& flavour);
    ~Application() override;

    const SolverFlavour& getFlavour() const { return m_flavour; }

    void modelSelectionChanged() override;

    /// The first "<prefix><n>", counting from 1, that is not taken.
    static std::string chooseSolverName(const std::string& prefix, const std::list<std::string>& taken);

    /// One solver's run, on the caller's thread.
    void runSingleSolver(const EntityInformation& solver, const SolverRuns& runs, EntityBase& entity);

private:
    void uiConnected(components::UiComponent* ui) override;

    void createSolver();
    void defineElectrostaticPotential();
    void runSolver();
    /// What the run's entities take the place of: the earlier output, and the earlier results when the run has new
    /// ones.
    static std::list<std::string> listReplaced(const EntityBase& solver, bool withNewResults);

    const SolverFlavour& m_flavour;
};

} // namespace bv::getdp
