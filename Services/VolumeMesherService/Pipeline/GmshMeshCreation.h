#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/Entity/EntityVersions.h"

#include <chrono>
#include <exception>
#include <list>
#include <memory>
#include <optional>
#include <string>

class EntityGeometry;
class EntityMeshTet;

namespace bv::tetMesher {

class Application;
class GmshLogMonitor;
struct TetMeshSettings;

/// The text that a failed surface mesh ends the run with: gmsh's own error, or "ERROR: " and why gmsh's process
/// ended without a mesh.
std::string describeSurfaceFailure(const std::exception_ptr& failure);

/// One run of the tetrahedral mesher for one mesh entity: it gathers the shapes and materials that the model marks
/// for meshing, skips the work when the stored mesh is current, and otherwise rebuilds it with gmsh (geometry model,
/// surface mesh, volume mesh) and hands the new entities to the model service. The client's interface stays locked.
class GmshMeshCreation {
public:
    explicit GmshMeshCreation(Application* application) : m_application(application) {}
    virtual ~GmshMeshCreation();

    /// Empty when the mesh is up to date afterwards, else the error text that the run showed.
    std::optional<std::string> updateMesh(EntityMeshTet* mesh);

    /// True when the stored inputs differ from the current ones, or an entity that the last build made has changed
    /// or is gone. `inputs` is sorted and free of repeats.
    static bool isUpdateNeeded(const EntityMeshTet& mesh, const EntityVersions& inputs);

    /// Sorts by ID, then version, and removes repeated pairs.
    static void normalize(EntityVersions& dependencies);

private:
    void build(EntityVersions& inputs);
    void generateVolumeMesh(const TetMeshSettings& settings, GmshLogMonitor& log);
    /// Stores what the run made, or only its diagnostics when it failed, and shows the error last. Returns the error
    /// of the run, or of the storing.
    std::optional<std::string> finish(const EntityVersions& inputs, std::optional<std::string> error);
    /// A failed run leaves the mesh entity, its data and its items as the last good run left them.
    void keepEarlierMesh();
    /// The new mesh takes the place of the earlier one, and records its inputs and outputs. False when the model
    /// refused it, which leaves the model as it was.
    bool storeMesh(const EntityVersions& inputs);

    std::list<UID> getEntitiesForMeshing() const;
    std::list<std::unique_ptr<EntityGeometry>> loadGeometryEntities(const std::list<UID>& ids,
                                                                    EntityVersions& inputs) const;
    void showMeshBranch();

    void displayMessage(const std::string& text) const;
    void setProgressInformation(const std::string& text, bool continuous) const;
    void setProgress(int percentage) const;
    void closeProgressInformation() const;
    void setUILock(bool lock) const;
    /// Sends the queued writes and messages, once per run.
    void endQueueing();
    void reportTime(const std::string& text, bool show);

    Application* m_application;
    EntityMeshTet* m_mesh = nullptr;
    UID m_materialsFolderID = invalidUID;
    std::chrono::steady_clock::time_point m_lapStart;
    /// Whether the run rebuilt the mesh, and why the rebuild failed after gmsh had begun to mesh.
    bool m_built = false;
    /// Whether the run had begun to store its mesh, so that what it gathered is not a whole mesh.
    bool m_storing = false;
    bool m_queueing = false;
    std::optional<std::string> m_failure;
    uint64_t m_nodeCount = 0;
    uint64_t m_triangleCount = 0;
    uint64_t m_tetrahedronCount = 0;
};

} // namespace bv::tetMesher
