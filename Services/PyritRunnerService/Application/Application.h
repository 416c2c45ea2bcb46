#pragma once

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EntityBase;

namespace bv::scripthost {
class SubprocessManager;
}

namespace bv::pyrit {

/// Runs the Python scripts of the selected Pyrit solvers in ScriptHost, one after the other on a thread of their own,
/// and stores each script's output and the fields of the "result.vtu" that it writes.
class Application : public ApplicationBase, public ButtonHandler {
public:
    Application();
    ~Application() override;

    void modelSelectionChanged() override;
    void run() override;
    void uiConnected(components::UiComponent* ui) override;
    void uiDisconnected(const components::UiComponent* ui) override;
    void modelConnected(components::ModelComponent* model) override;
    void modelDisconnected(const components::ModelComponent* model) override;
    void logFlagsChanged(const LogFlags& flags) override;

    /// One solver's run, on the caller's thread.
    void runSingleSolver(const EntityInformation& solver, EntityBase* entity);

    /// The six fields of the result mesh: four scalars, then two vectors.
    static const std::vector<std::pair<std::string, bool>>& getResultQuantities();

private:
    void createSolver();
    void runSolver();
    void solverThread(std::list<EntityInformation> solvers, std::map<std::string, std::shared_ptr<EntityBase>> entities);
    std::string readScript(const EntityBase& solver);
    void addResult(const std::string& quantity, bool isVector, const std::vector<char>& file, const EntityBase& solver);

    std::vector<ToolBarButtonCfg> m_buttons;
    std::unique_ptr<scripthost::SubprocessManager> m_link;
};

} // namespace bv::pyrit
