#pragma once

#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class EntityMeshTet;

namespace bv::tetMesher {

/// The tetrahedral mesher of a session: its buttons on the page "Mesh", the action through which solvers have a mesh
/// brought up to date, and the mesh file export and import. The work itself is done by the mesh pipeline.
class Application : public ApplicationBase, public ButtonHandler {
public:
    static constexpr char Name[] = "VolumeMesherService";

    static Application& instance();
    ~Application() override;

    void modelSelectionChanged() override;

    /// Updates the mesh of that name, on the caller's thread; the error text of a run that failed, or of an unknown
    /// mesh.
    std::optional<std::string> updateMeshByName(const std::string& name);

    /// The name below "Meshes" that a tet mesh or one of its parts has.
    static std::string reduceToMeshName(const std::string& entityName);
    /// The first free name of the form "Meshes/Tet <i>".
    static std::string chooseNewMeshName(const std::list<std::string>& existing);
    /// `baseName`, or else the first free "<baseName> <i>".
    static std::string chooseImportName(const std::string& baseName, const std::list<std::string>& existing);

private:
    Application();

    void uiConnected(components::UiComponent* ui) override;
    /// A mesh run that is still going ends at once, so that the service does not hold up the end of its session.
    void preShutdown() override;

    void createMesh();
    void updateMesh();
    void exportMesh();
    void importMesh();
    void exportMeshFile(JsonDocument& request);
    void importMeshFile(JsonDocument& request);

    void updateMeshesThread(std::list<EntityInformation> meshes,
                            std::map<std::string, std::shared_ptr<EntityMeshTet>> entities);
    std::string getSelectedMeshName() const;
    components::UiComponent& requireUi() const;
    void showError(const std::string& text) const;

    ActionHandler m_actions;
    /// gmsh holds one model per process: every run, whether started by a button or by a solver, holds this lock.
    std::mutex m_runMutex;
    /// The model's "Materials" folder, found on the first creation.
    std::string m_materialsFolder;
    UID m_materialsFolderID = invalidUID;
};

} // namespace bv::tetMesher
