#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <map>
#include <memory>
#include <mutex>

class EntityMeshCartesian;
class EntityUnits;

namespace bv::orthogrid {

/// The Cartesian mesher of a session: the group "Cartesian Mesh" on the page "Mesh", and the update of a mesh on a
/// solver's request.
class Application : public ApplicationBase, public ButtonHandler {
public:
    static constexpr char Name[] = "OrthoGridService";

    static Application& instance();
    ~Application() override;

    void modelSelectionChanged() override;

    void createMesh();
    void updateMesh();
    /// The answer to "Mesh.Update.SingleMesh": Ok once the mesh is current, else Failed with the reason.
    std::string updateSingleMesh(JsonDocument& request);

    /// The folder of materials that new meshes offer: its name, and its ID once looked up.
    static std::pair<std::string, UID> getMaterialsFolder();

private:
    Application();

    void uiConnected(components::UiComponent* ui) override;
    void showMessage(const std::string& text) const;
    std::unique_ptr<EntityUnits> readUnits() const;
    /// Runs one mesh after another: a press of the button and a solver's request never mesh at the same time.
    std::string runMesh(std::unique_ptr<EntityMeshCartesian> mesh, const EntityUnits& units);

    ActionHandler m_actions;
    ToolBarButtonCfg m_createButton;
    ToolBarButtonCfg m_updateButton;
    std::mutex m_runMutex;
};

} // namespace bv::orthogrid
