/*
 * Lets the mesher triangulate a shape and copies the result, face by face, into flat lists of
 * nodes, triangles and edges. A FaceFacets object reads the triangulation of one face, moves it to
 * the face's location and turns triangles and normals by the face's orientation. Faces share no
 * nodes, so the triangles of a face refer to a block of nodes that begins where the list ended
 * before that face. Edges and triangles are therefore added first and the nodes after them. A node
 * without a normal is still added, and the face is reported in the error text.
 */
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/GeometryChecker.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <iostream>
#include <numbers>

namespace bv {

namespace {

/// Reads the triangulation that the mesher has left on one face.
class FaceFacets {
public:
    FaceFacets(const TopoDS_Face& face, UID faceID)
        : m_face(face), m_faceID(faceID), m_surface(face, /*restriction*/ false),
          m_local(m_surface, /*derivatives*/ 1, /*resolution*/ 1e-5), m_mesh(BRep_Tool::Triangulation(face, m_location))
    {
        // These are the bounds of the trimmed face, not of its surface. They scale the nodes'
        // parameters and show where the inside lies as seen from a pole.
        BRepTools::UVBounds(face, m_umin, m_umax, m_vmin, m_vmax);
    }

    // Has to be asked first, as addTriangles and addNodes use the mesh without a check.
    bool isMeshed() const { return !m_mesh.IsNull(); }

    void addEdges(std::list<Geometry::Edge>& edges) const
    {
        for (TopExp_Explorer explorer(m_face, TopAbs_EDGE); explorer.More(); explorer.Next()) {
            // An edge's polygon belongs to one triangulation at one location, so both are passed.
            // An edge between two faces is added once for each of them, with that face's points
            // and ID.
            const auto& polygon =
                BRep_Tool::PolygonOnTriangulation(TopoDS::Edge(explorer.Current()), m_mesh, m_location);
            if (polygon.IsNull())
                continue;
            Geometry::Edge& edge = edges.emplace_back();
            edge.setFaceId(m_faceID);
            edge.setNpoints(polygon->NbNodes());
            for (int index = 0; index < polygon->NbNodes(); ++index) {
                // The polygon counts from 1 and the edge from 0. The polygon holds node numbers of
                // the face's mesh, not points.
                const gp_Pnt point = getPosition(polygon->Node(index + 1));
                edge.setPoint(index, point.X(), point.Y(), point.Z());
            }
        }
    }

    void addTriangles(std::list<Geometry::Triangle>& triangles, UID firstNode) const
    {
        for (int index = 1; index <= m_mesh->NbTriangles(); ++index) {
            int a = 0, b = 0, c = 0;
            m_mesh->Triangle(index).Get(a, b, c);
            // Swapping two corners turns the winding round, in step with the normals that addNodes
            // reverses.
            if (isReversed())
                std::swap(a, c);
            // Mesh nodes count from 1: if the list already holds 100 nodes, node 1 of this face
            // becomes 100.
            triangles.emplace_back(firstNode + a - 1, firstNode + b - 1, firstNode + c - 1, m_faceID);
        }
    }

    /// False when a node has no normal.
    bool addNodes(std::vector<Geometry::Node>& nodes)
    {
        const auto fraction = [](double value, double min, double max) {
            // A range without width is divided by 1, so its fraction is 0 and not NaN.
            return (value - min) / (max == min ? 1.0 : max - min);
        };
        bool allNormalsDefined = true;
        for (int index = 1; index <= m_mesh->NbNodes(); ++index) {
            const gp_Pnt position = getPosition(index);
            const gp_Pnt2d uv = m_mesh->UVNode(index);
            Geometry::Node& node = nodes.emplace_back();
            node.setCoords(position.X(), position.Y(), position.Z());
            node.setUVpar(fraction(uv.X(), m_umin, m_umax), fraction(uv.Y(), m_vmin, m_vmax));

            const std::optional<gp_Dir> normal = findSurfaceNormal(position, uv);
            // The loop goes on after a missing normal, because the triangles already refer to all
            // nodes of the face.
            allNormalsDefined &= normal.has_value();
            if (normal) {
                const gp_Dir outward = isReversed() ? normal->Reversed() : *normal;
                node.setNormals(outward.X(), outward.Y(), outward.Z());
            }
        }
        return allNormalsDefined;
    }

    std::string explainMissingNormal() const
    {
        // The order must follow GeomAbs_SurfaceType, from GeomAbs_Plane = 0 on, as the type serves
        // as the index.
        constexpr const char* kinds[] = {"plane",
                                         "cylinder",
                                         "cone",
                                         "sphere",
                                         "torus",
                                         "bezier surface",
                                         "BSpline surface",
                                         "surface of revolution",
                                         "surface of extrusion",
                                         "offset surface",
                                         "other surface"};
        const std::string reason = GeometryChecker::CheckFace(m_face);
        const size_t kind = m_surface.GetType();
        return reason.empty()
                   ? std::string("unknown (surface type: ") + (kind < std::size(kinds) ? kinds[kind] : "unknown") + ")"
                   : reason;
    }

private:
    bool isReversed() const { return m_face.Orientation() != TopAbs_FORWARD; }
    // The mesh is stored without the face's location, which is applied here.
    gp_Pnt getPosition(int node) const { return m_mesh->Node(node).Transformed(m_location.Transformation()); }

    std::optional<gp_Dir> evaluateNormal(double u, double v)
    {
        m_local.SetParameters(u, v);
        return m_local.IsNormalDefined() ? std::optional(m_local.Normal()) : std::nullopt;
    }

    /// The surface's axis, if the point is the pole of a sphere or the apex of a cone.
    std::optional<gp_Dir> findAxisThrough(const gp_Pnt& position, double v) const
    {
        // On a sphere v is the latitude in radians, so the poles are at plus and minus pi / 2. The
        // apex of a cone has no such fixed v and is found by its position.
        if (m_surface.GetType() == GeomAbs_Sphere && std::abs(std::abs(v) - std::numbers::pi / 2) < 1e-4)
            return m_surface.Sphere().Position().Direction();
        if (m_surface.GetType() == GeomAbs_Cone && position.IsEqual(m_surface.Cone().Apex(), Precision::Confusion()))
            return m_surface.Cone().Position().Direction();
        return std::nullopt;
    }

    /// The adaptor has applied the face's location already.
    std::optional<gp_Dir> findSurfaceNormal(const gp_Pnt& position, const gp_Pnt2d& uv)
    {
        const std::optional<gp_Dir> axis = findAxisThrough(position, uv.Y());
        if (!axis)
            return evaluateNormal(uv.X(), uv.Y());

        // The derivative along u vanishes here. The normal is the axis, on the side to which its neighbours point.
        const std::optional<gp_Dir> nearby = evaluateNormal(uv.X(), std::lerp(uv.Y(), (m_vmin + m_vmax) / 2, 0.1));
        return nearby && nearby->Dot(*axis) < 0.0 ? axis->Reversed() : *axis;
    }

    const TopoDS_Face m_face;
    const UID m_faceID;
    const BRepAdaptor_Surface m_surface;
    BRepLProp_SLProps m_local;
    // Must be declared before m_mesh: members are initialised in this order, and reading the
    // triangulation fills in the location.
    TopLoc_Location m_location;
    const opencascade::handle<Poly_Triangulation> m_mesh;
    double m_umin = 0, m_umax = 0, m_vmin = 0, m_vmax = 0;
};

} // namespace

bool GeometryOperations::facetEntity(TopoDS_Shape& shape, const EntityBrep* brep, double deflection,
                                     std::vector<Geometry::Node>& nodes, std::list<Geometry::Triangle>& triangles,
                                     std::list<Geometry::Edge>& edges, Geometry::FaceNames& faceNames,
                                     std::string& errors)
{
    // In radians, so about 29 degrees.
    constexpr double angularDeflection = 0.5;
    // The constructor does the meshing and leaves the result on the shape's faces. A deflection of
    // practically 0 is replaced by 1.
    const BRepMesh_IncrementalMesh mesher(shape, std::abs(deflection) < 1e-7 ? 1.0 : deflection, /*relative*/ false,
                                          angularDeflection, /*parallel*/ true);

    bool allNormalsDefined = true;
    UID faceID = 0;
    // The number also advances for a face without a mesh, so it keeps matching the order of the
    // explorer.
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next(), ++faceID) {
        if (brep)
            faceNames[faceID] = brep->getFaceName(faces.Current());
        FaceFacets face(TopoDS::Face(faces.Current()), faceID);
        if (!face.isMeshed())
            continue;
        face.addEdges(edges);
        // The size has to be read before addNodes lets the list grow, since it is the index of
        // this face's first node.
        face.addTriangles(triangles, nodes.size());
        if (!face.addNodes(nodes)) {
            errors += "ERROR: facetter unable to compute vertex normal, reason: " + face.explainMissingNormal() + '\n';
            allNormalsDefined = false;
        }
    }
    std::cout << "Shape facetted, triangles generated: " << triangles.size() << std::endl;
    return allNormalsDefined;
}

} // namespace bv
