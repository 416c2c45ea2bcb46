#pragma once

#include "VolumeMesherService/Shapes/ShapeCheckResult.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BRepAlgoAPI_BuilderAlgo;
class EntityGeometry;
class TopoDS_Shape;

namespace bv::tetMesher {

class Application;
class GmshMeshRefinement;
class MeshMaterialMap;
struct TetMeshSettings;

/// Turns the shapes chosen for a mesh into the mesh shapes that gmsh imports: a background sphere when one is set,
/// the general fuse of all shapes so that each region of space belongs to one fragment, overlaps resolved by mesh
/// priority, and the fragments of each shape fused back together.
class MeshShapePreparation {
public:
    explicit MeshShapePreparation(Application* application);
    ~MeshShapePreparation();

    /// Throws the error text of a refusal. `inputs` gains the background sphere, which the caller then owns.
    void prepareShapes(const std::string& meshName, std::list<EntityGeometry*>& inputs, const TetMeshSettings& settings,
                       const GmshMeshRefinement& refinement, const MeshMaterialMap& materials);

    /// Throws the error text that names the first shape without volume: one that an edit or a drawing left empty
    /// or flat cannot be fused with the others or meshed into tetrahedra.
    static void refuseShapesWithoutVolume(const std::list<EntityGeometry*>& inputs);
    std::string checkMaterials(const std::list<EntityGeometry*>& inputs) const;
    std::string createBackgroundSphere(std::list<EntityGeometry*>& inputs, const TetMeshSettings& settings,
                                       const GmshMeshRefinement& refinement);
    double getMeshPriority(EntityGeometry& shape, const MeshMaterialMap& materials) const;

    const std::list<EntityGeometry*>& getMeshShapes() const { return m_meshShapes; }
    /// The full name of the input shape that a mesh shape came from, below the mesh.
    std::string getSourceName(const std::string& meshShapeName) const;
    /// The faces of the mesh shapes that a face of an input shape has become.
    std::list<TopoDS_Shape> getFaceImages(const TopoDS_Shape& face) const;

    void setStoreGeometry(bool store) { m_storeGeometry = store; }
    /// With "Store geometry", stores the prepared shapes below "<mesh>/Geometry"; a run calls it only once its mesh
    /// is whole, since they belong to the mesh that they were meshed into.
    void storeGeometry();

    /// One "WARNING: " line for each input shape that lost every piece of its volume to shapes of higher priority and
    /// so is not meshed, naming those shapes and both priorities; each is also shown in the output window.
    const std::vector<std::string>& getLostShapeWarnings() const { return m_lostShapeWarnings; }

    /// Checks every mesh shape, writes its report to standard output, and warns of those that gmsh is unlikely to
    /// mesh, with an annotation below "<mesh>/Mesh Warnings/" that marks the places. Never refuses a shape.
    void reportShapeWarnings(const std::string& meshName, double gapReference);
    /// Validity, connectivity, tiny edges and faces, solids, coincident faces and thin curved gaps narrower than
    /// half the gap reference.
    static ShapeCheckResult checkShape(const TopoDS_Shape& shape, double minEdgeLength, double minFaceArea,
                                       double minSolidVolume, double gapReference, bool geometricControls);
    /// The name of a status of Open CASCADE's shape analyzer.
    static std::string statusName(int status);

private:
    void buildMeshShapes(const std::string& meshName, std::list<EntityGeometry*>& inputs,
                         const TetMeshSettings& settings, const MeshMaterialMap& materials,
                         const GmshMeshRefinement& refinement);
    void addMeshShape(const std::string& name, const std::string& sourceName, const TopoDS_Shape& piece,
                      EntityGeometry& input, double priority);
    void findOverlaps();
    void resolveOverlapsByPriority();
    /// `winners` holds, for each removed mesh shape, the mesh shapes of the highest priority in its overlap.
    void nameShapesLostWholly(const std::map<std::string, std::set<std::string>>& winners);
    /// The effective priority as a message shows it: "101: its own 1 and 100 of Materials/PEC", or "2".
    std::string describePriority(EntityGeometry& shape, const MeshMaterialMap& materials) const;
    void mergeFragments();
    void restoreSourceNames();
    void removeMeshShape(const std::string& name);

    Application* m_application;
    std::list<EntityGeometry*> m_meshShapes;
    std::map<std::string, double> m_priorities;
    std::map<std::string, std::string> m_sourceNames;
    /// The input shape of each source name, and its priority as the warnings show it.
    std::map<std::string, EntityGeometry*> m_inputs;
    std::map<std::string, std::string> m_priorityTexts;
    std::vector<std::string> m_lostShapeWarnings;
    std::vector<std::vector<std::string>> m_overlapGroups;
    std::unique_ptr<BRepAlgoAPI_BuilderAlgo> m_fuse;
    bool m_storeGeometry = true;
    /// The background sphere, which the preparation made and owns.
    std::unique_ptr<EntityGeometry> m_sphere;
};

} // namespace bv::tetMesher
