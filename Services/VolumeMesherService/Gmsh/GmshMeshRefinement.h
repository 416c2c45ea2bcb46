#pragma once

#include "VolumeMesherService/Gmsh/Gmsh.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class BoundingBox;
class EntityGeometry;
class TopoDS_Shape;

namespace bv::tetMesher {

class Application;
class GmshShapeMap;
struct TetMeshSettings;

/// The size fields of one run: a global maximum edge length, each shape's own, sizes from the curvature of faces and
/// a user's list of surfaces and points, combined by a "Min" field that becomes gmsh's background mesh.
class GmshMeshRefinement {
public:
    /// One requested size and the gmsh entities that it applies to.
    struct RefinementEntry {
        double size = 0;
        std::set<int> edges;
        std::set<int> faces;
        std::set<int> regions;
    };

    /// A size and the setting that gives it, as a refusal names it.
    struct SizeSource {
        double size = 0;
        std::string setting;
        /// The setting belongs to the shape, not to the mesh.
        bool isShapes = false;
    };

    explicit GmshMeshRefinement(Application* application) : m_application(application) {}

    void computeGlobalSizes(const BoundingBox& box, const TetMeshSettings& settings);

    /// Before a shape's import: one size per face of the shape, 0 for none.
    void collectFaceCurvatureSizes(EntityGeometry& shape, const TopoDS_Shape& brep, const TetMeshSettings& settings);
    /// The sizes of `collectFaceCurvatureSizes`, in the order of the shape's faces, with their settings.
    const std::vector<SizeSource>& getFaceCurvatureSources() const { return m_faceCurvatureSources; }
    /// After its import: the i-th surface has the size of the i-th face.
    void assignFaceCurvatureSizes(const gmsh::DimTags& imported);

    void addShapeRefinement(EntityGeometry& shape, GmshShapeMap& shapes);
    /// The size of the whole shape: its own when it has one above 0, else the global one.
    SizeSource getShapeSize(EntityGeometry& shape) const;
    void addRefinement(double size, const std::set<int>& faces, const std::set<int>& edges,
                       const std::set<int>& regions);
    void addCurvatureRefinements();
    void parseRefinementList(double size, const std::string& list);

    void addSurfaceRefinementFields(double refinementSize, double pointRadius);
    void addRefinementFields(bool distanceBased, double refinementSize, double pointRadius);

    /// A size given by a gmsh expression on the surfaces and curves, taken in by the next `updateMinField`.
    void addExpressionRefinement(const std::string& expression, const std::vector<double>& curves,
                                 const std::vector<double>& surfaces);
    /// Makes the "Min" field of the background mesh take in every field added since the surface fields.
    void updateMinField();

    /// How a surface's size reaches into the volumes beside it, for the estimate of what a run asks for. With
    /// distance-based refinement a size below the grading limit grows by `slope` per unit of distance; without it gmsh
    /// carries the boundary's sizes into the volumes, which may keep the size (`slope` 0) as far as the graded one
    /// would have taken to grow (`reach`). Nothing when the volume does not take the surface's size.
    struct VolumeGrading {
        double slope = 0;
        /// The distance from the surface at which the volume's own size holds again.
        double reach = 0;
    };
    std::optional<VolumeGrading> getVolumeGrading(double size, double bulkSize, bool distanceBased) const;

    double getGlobalMaxEdgeLength() const { return m_globalMaxEdgeLength; }
    /// The mesh's setting that decides the global maximum edge length.
    const std::string& getGlobalSizeSetting() const { return m_globalSizeSetting; }
    double getSphereEdgeLength() const { return m_sphereEdgeLength; }
    double getGradingLimit() const { return m_gradingLimit; }
    double getGradingDistance() const { return m_gradingDistance; }
    const std::map<std::string, RefinementEntry>& getRefinements() const { return m_refinements; }
    const std::vector<std::array<double, 3>>& getPointRefinements() const { return m_pointRefinements; }
    /// The surfaces that the list of refinements names.
    const std::set<int>& getListedSurfaces() const { return m_listedSurfaces; }

    /// A number as gmsh reads it back unchanged; sizes of micrometres in a metre model keep their digits.
    static std::string formatNumber(double value);

private:
    void addBallFields(std::vector<double>& fields, double refinementSize, double pointRadius);
    void addMinField(const std::vector<double>& fields);

    Application* m_application;
    double m_globalMaxEdgeLength = 0;
    std::string m_globalSizeSetting;
    double m_sphereEdgeLength = 0;
    double m_gradingLimit = 0;
    double m_gradingDistance = 0;
    int m_minFieldTag = -1;
    std::vector<double> m_faceCurvatureSizes;
    std::vector<SizeSource> m_faceCurvatureSources;
    std::map<int, double> m_surfaceCurvatureSizes;
    std::map<std::string, RefinementEntry> m_refinements;
    std::vector<std::array<double, 3>> m_pointRefinements;
    std::set<int> m_listedSurfaces;
    /// The fields of surface meshing that the "Min" field combines.
    std::vector<double> m_fieldTags;
};

} // namespace bv::tetMesher
