#pragma once

#include "VolumeMesherService/Pipeline/TetMeshSettings.h"
#include "VolumeMesherService/Proximity/SelfIntersectionCheck.h"

#include <memory>
#include <string>
#include <vector>

class EntityAnnotation;

namespace bv::tetMesher {

class Application;
class GmshLogMonitor;
class GmshMeshRefinement;

/// The step between gmsh's surface mesh and its volume mesh that tests the surface mesh for crossing triangles,
/// which no volume mesh can fill. It shows where they cross, and in fix mode refines where two surfaces come close
/// and meshes the surfaces again, up to five times.
class ProximityMeshing {
public:
    explicit ProximityMeshing(Application* application);
    virtual ~ProximityMeshing();

    ProximityMeshing(const ProximityMeshing&) = delete;
    ProximityMeshing& operator=(const ProximityMeshing&) = delete;

    /// gmsh holds the surface mesh of the model. True when it ends free of crossings, so that the volume can be
    /// meshed. Throws the error text when meshing the surfaces again fails.
    bool checkSelfIntersections(const std::string& meshName, ProximityMode mode, GmshLogMonitor& log,
                                GmshMeshRefinement& refinement, bool verbose);

    /// Stores the annotations of the crossings that remain and hands them to the model with the mesh.
    void storeAnnotations();

    const std::vector<std::unique_ptr<EntityAnnotation>>& getAnnotations() const { return m_annotations; }

    /// Reads every node and the triangles of every surface of gmsh's mesh into the check.
    static void buildCheckMesh(SelfIntersectionCheck& check);
    /// A size of `size` at the distance `gap` from the surfaces, growing with the square of the departure from it.
    static std::string createSizeExpression(double size, double gap, const std::vector<int>& surfaces);

private:
    /// Replaces the annotations by one of the records, or drops them all when there are none.
    void showSelfIntersections(const std::string& meshName, const std::vector<IntersectionRecord>& records, int pass);
    void addRefinements(const std::vector<IntersectionRecord>& records, GmshMeshRefinement& refinement);
    void regenerateSurfaceMesh(GmshLogMonitor& log, bool verbose);

    void displayMessage(const std::string& text) const;
    void setProgressInformation(const std::string& text, bool continuous) const;

    Application* m_application;
    std::vector<std::unique_ptr<EntityAnnotation>> m_annotations;
};

} // namespace bv::tetMesher
