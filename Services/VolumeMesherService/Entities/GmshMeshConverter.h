#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EntityGeometry;
class EntityMeshTet;

namespace bv::tetMesher {

class Application;
class FaceAnnotationMap;
class GmshLogMonitor;

/// Turns the mesh that gmsh holds into the entities of a tetrahedral mesh: one node table, one face per gmsh surface,
/// one item per shape with its tetrahedra and interior edges, and a copy of the whole model as a gmsh file.
class GmshMeshConverter {
public:
    /// For each node index, the tetrahedra of the current item around it.
    using TetsAroundNodes = std::vector<std::vector<size_t>>;

    GmshMeshConverter(Application* application, EntityMeshTet* mesh) : m_application(application), m_mesh(mesh) {}

    void convertNodes();
    void convertFaces();
    void storeMeshItem(const std::string& itemName, EntityGeometry& shape, int volume, const gmsh::DimTags& surfaces,
                       bool background, TetsAroundNodes& tetsAroundNodes, const std::string& materialsFolder,
                       UID materialsFolderID, FaceAnnotationMap& annotations);
    /// Marks each surface of the item's volume that gmsh reported invalid and left without triangles, or beside a
    /// volume without tetrahedra, by an annotation below "<mesh>/Mesh Errors" with its triangles and the points where
    /// gmsh found it crossed. The annotations are diagnostics, never part of the mesh; they need no stored nodes.
    /// Returns the numbers of those surfaces, joined by ", ".
    std::string storeErrorSurfaces(const std::string& itemName, const gmsh::DimTags& surfaces, GmshLogMonitor& log);
    void storeImportedMeshItem(const std::string& itemName, int volume, const std::array<double, 3>& color,
                               const std::string& materialsFolder, UID materialsFolderID);
    void storeFaces();
    bool storeGmshMeshFile();
    /// Names the surfaces that gmsh reported crossed at each point that storeErrorSurfaces marked.
    void reportIntersectionPoints() const;

    uint64_t getNodeCount() const { return m_nodeCount; }
    uint64_t getTriangleCount() const { return m_triangleCount; }
    uint64_t getTetrahedronCount() const { return m_tetrahedronCount; }

private:
    /// Reads the volume's tetrahedra into the item; false when it has none.
    bool readTets(EntityMeshTetItem& item, int volume, TetsAroundNodes* tetsAroundNodes,
                  std::vector<int>* collectedFaces);
    void storeTetEdges(EntityMeshTetItem& item, int volume);
    bool getFaceOrientation(int surface, const EntityMeshTetItem& item, const TetsAroundNodes& tetsAroundNodes) const;
    /// The coordinates of a node of gmsh's mesh, read from gmsh once.
    const std::array<double, 3>& getGmshNode(size_t tag);
    void finishItem(EntityMeshTetItem& item, const std::array<double, 3>& color, bool forceVisible);
    void display(const std::string& text) const;
    UID newUID() const;

    Application* m_application;
    EntityMeshTet* m_mesh;
    uint64_t m_nodeCount = 0;
    uint64_t m_triangleCount = 0;
    uint64_t m_tetrahedronCount = 0;
    std::vector<UID> m_nodeIndex;
    /// The corner nodes of each surface's triangles as pairs, in node tags; one set for all items.
    std::map<int, std::vector<size_t>> m_surfaceEdges;
    std::vector<std::unique_ptr<EntityMeshTetItem>> m_items;
    using IntersectionPoint = std::pair<std::array<double, 3>, std::vector<int>>;
    std::vector<IntersectionPoint> m_intersectionPoints;
    std::map<size_t, std::array<double, 3>> m_gmshNodes;
    /// The first triangle of each surface, in node tags, and the surface of each sorted triple.
    std::map<int, std::array<size_t, 3>> m_firstTriangles;
    std::map<std::array<size_t, 3>, int> m_surfaceOfTriangle;
};

} // namespace bv::tetMesher
