#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <string>
#include <vector>

namespace bv::fittd {

/// The time-domain solver of a session: the page "FIT-TD", the set-up entities it creates, and runs of the selected
/// solvers one after another on a thread of their own.
class Application : public ApplicationBase, public ButtonHandler {
public:
    Application();
    ~Application() override;

    void modelSelectionChanged() override;

    void createSolver();
    void addSignalType();
    void addPort();
    void addMonitor();
    void runSolver();
    /// Runs the named solvers in order under a lock of the client; each failure is shown and the next one runs.
    void runSolverThread(std::vector<std::string> names);

    /// The first "<prefix><n>", n counting from `first`, that is not taken.
    static std::string chooseFreeName(const std::string& prefix, int first, const std::list<std::string>& taken);
    /// The selected items that lie below no other selected item.
    static std::vector<std::string> selectionRoots(const std::list<EntityInformation>& selected);

private:
    void uiConnected(components::UiComponent* ui) override;
    /// Ends a run's time stepping, which goes on in a copy of this process.
    void preShutdown() override;
    std::string selectedSolverName() const;
};

} // namespace bv::fittd
