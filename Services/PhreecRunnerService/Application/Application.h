#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <string>

class EntityBase;

namespace bv {
struct SolverRuns;
}

namespace bv::phreec {

/// The link to the outside PHREEC solver: its page, its solver items and terminals, and runs of the selected solvers
/// one after another on a thread of their own.
class Application : public ApplicationBase, public ButtonHandler {
public:
    Application();
    ~Application() override;

    void modelSelectionChanged() override;

    void createSolver();
    void addTerminal();
    void runSolver();
    /// One solver's run, on the caller's thread.
    void runPhreecSolver(const EntityInformation& solver, const SolverRuns& runs, const EntityBase& entity);

private:
    void uiConnected(components::UiComponent* ui) override;

    UID m_visualizationModelID = invalidUID;
};

} // namespace bv::phreec
