#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <list>
#include <map>
#include <memory>
#include <string>

class EntityBase;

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
    void runPhreecSolver(const EntityInformation& solver, const std::list<EntityInformation>& meshes,
                         const EntityBase* entity);

private:
    void uiConnected(components::UiComponent* ui) override;
    void solverThread(std::list<EntityInformation> solvers, std::list<EntityInformation> meshes,
                      std::map<std::string, std::shared_ptr<EntityBase>> entities);

    UID m_visualizationModelID = invalidUID;
};

} // namespace bv::phreec
