#pragma once

#include <map>
#include <string>

class EntityGeometry;
class TopoDS_Shape;

namespace bv::tetMesher {

class GmshMeshRefinement;
struct TetMeshSettings;

/// The elements that the sizes of a run ask for, counted before gmsh meshes. gmsh drops a size that it cannot use
/// (one far below the model gives the coarsest mesh) and meshes a large count until memory runs out; a run whose
/// sizes ask for more than the machine can hold is refused, naming the setting that asks for most.
class ElementEstimate {
public:
    explicit ElementEstimate(std::string meshName) : m_meshName(std::move(meshName)) {}

    /// What the sizes of one mesh shape ask for, after `collectFaceCurvatureSizes` for it: tetrahedra and triangles of
    /// its size in its volume and on its boundary, triangles of their own size on its curved faces, and tetrahedra in
    /// the layer along each curved face where the face's size grades into the shape's. `source` names the input shape
    /// that it came from.
    void addShape(EntityGeometry& shape, const TopoDS_Shape& brep, const std::string& source,
                  const GmshMeshRefinement& refinement, const TetMeshSettings& settings);
    /// What the list of refinements asks for, after gmsh has the model: triangles on its surfaces and the graded
    /// layers in the volumes beside them, tetrahedra in the balls around its points.
    void addRefinementList(const GmshMeshRefinement& refinement, const TetMeshSettings& settings);

    /// Tetrahedra of about the size filling the volume: a regular one of edge h holds h³ / (6√2).
    void addVolume(double volume, double size, const std::string& setting, const std::string& owner = {});
    /// Triangles of about the size covering the area: an equilateral one of edge h covers h² √3 / 4.
    void addSurface(double area, double size, const std::string& setting, const std::string& owner = {});
    /// Tetrahedra in the layer of a volume beside a surface of a smaller size than the volume's, whose size grows with
    /// the distance d from the surface, h(d) = size + slope d, up to the volume's size, and reaches no further than
    /// `depth` (for a body, its volume over the surface's area: the layer is thickest where the area stays whole
    /// inside). Counted as if each depth kept the surface's area, which is an upper bound inside a convex body:
    /// 6√2 area ∫ dd / h(d)³. A slope of 0 keeps the surface's size through the depth.
    void addGradedLayer(double area, double size, double bulkSize, double slope, double depth,
                        const std::string& setting, const std::string& owner = {});

    double getTotal() const { return m_total; }
    /// The elements that one run may mesh: the memory that a run may hold (BRAVINE_RUN_MEMORY_MIB), at the bytes
    /// that an element takes while gmsh meshes it in its copy, and while the service takes the mesh over, converts and
    /// stores it.
    static double getMostElements();
    /// Throws the error text of the refusal when the total is above `getMostElements`.
    void refuseAboveLimit() const;

private:
    /// `owner` names the entity that holds the setting; the mesh when it is empty.
    void add(double elements, const std::string& setting, const std::string& owner);

    std::string m_meshName;
    double m_total = 0;
    std::map<std::string, double> m_bySetting;
};

} // namespace bv::tetMesher
