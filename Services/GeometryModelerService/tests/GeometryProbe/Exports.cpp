/*
 * Offers actions by which geometry can be tested from outside: some make input with the Open
 * CASCADE kernel, and one measures what is stored. The writing actions leave STEP files at the
 * path or folder of the request and touch no model, whereas the loose faces become a body in the
 * model itself. Measuring looks a body up by name, follows it to its B-rep and its facets, and
 * computes the figures afresh from both, so the two can be compared. The handlers share no state
 * of their own; each works from its JSON request, and failures it detects are thrown as
 * exceptions.
 */
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Lifecycle/Foundation.h"
#include "BVServiceFoundation/Model/ModelComponent.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <ShapeAnalysis_ShapeTolerance.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cmath>
#include <gp_Circ.hxx>

#include <algorithm>
#include <map>
#include <set>

namespace probe {

using namespace bv;

class Application : public ApplicationBase {
public:
    Application() : ApplicationBase("GeometryProbe")
    {
        // The action names are what a request has to carry. A handler may be renamed freely, but a
        // changed string here cuts off its callers.
        connectAction("Probe.Measure", this, &Application::measure);
        connectAction("Probe.WriteAssembly", this, &Application::writeAssembly);
        connectAction("Probe.AddLooseFaces", this, &Application::addLooseFaces);
        connectAction("Probe.WriteWavySolid", this, &Application::writeWavySolid);
        connectAction("Probe.WriteSolids", this, &Application::writeSolids);
    }

private:
    /// The current shape of the body "Name": its volume, centroid, face names and soundness, and its facets' volume.
    std::string measure(JsonDocument& request)
    {
        EntityInformation body, brepInfo, facetsInfo;
        if (!ModelServiceAPI::getEntityInformation(json::getString(request, "Name"), body))
            throw std::runtime_error("No such body");
        // The body's entity holds only the storage IDs of its B-rep and its facets, so each of
        // them is looked up and loaded on its own.
        const auto geometry = EntityAPI::require<EntityGeometry>(body);
        ModelServiceAPI::getEntityInformation(geometry->getBrepStorageObjectID(), brepInfo);
        ModelServiceAPI::getEntityInformation(geometry->getFacetsStorageObjectID(), facetsInfo);
        const auto brep = EntityAPI::require<EntityBrep>(brepInfo);
        const TopoDS_Shape& shape = brep->getBrep();

        GProp_GProps volume;
        BRepGProp::VolumeProperties(shape, volume);
        // A centroid is a mean weighted by volume and has no meaning where the volume is 0; the
        // origin is reported then.
        const gp_Pnt centre = volume.Mass() != 0.0 ? volume.CentreOfMass() : gp_Pnt();
        // Spline faces need the adaptive integration.
        GProp_GProps precise;
        // The last argument is the relative error asked of the integration. Both volumes are
        // reported, so the plain one can be held against this one.
        BRepGProp::VolumeProperties(shape, precise, 1e-9);
        int solids = 0, shells = 0;
        for (TopExp_Explorer explorer(shape, TopAbs_SOLID); explorer.More(); explorer.Next())
            ++solids;
        for (TopExp_Explorer explorer(shape, TopAbs_SHELL); explorer.More(); explorer.Next())
            ++shells;
        std::vector<std::string> names;
        int faces = 0, unnamed = 0;
        // The explorer meets a face once for each time it is used, so a face shared by two solids
        // comes twice. Keyed by the underlying TShape, it counts once whatever its orientation:
        // two boxes with one common face give 12 visits but 11 faces.
        std::set<Handle(TopoDS_TShape)> seen;
        for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
            if (!seen.insert(explorer.Current().TShape()).second)
                continue;
            ++faces;
            const std::string name = brep->getFaceName(explorer.Current());
            if (name.empty())
                ++unnamed;
            else
                names.push_back(name);
        }
        // Sorted, the list does not depend on the order in which the kernel visits the faces, so
        // it can be compared directly. Equal names on different faces stay in it as duplicates.
        std::ranges::sort(names);

        // Every edge but the degenerated ones lies in two faces.
        TopTools_IndexedDataMapOfShapeListOfShape owners;
        // A face is listed once for each time the edge occurs in it. The seam of a cylinder occurs
        // twice in its one curved face and so also reaches two, while each edge of a loose face
        // has one entry and makes the shape open.
        TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, owners);
        bool closed = !shape.IsNull();
        for (int index = 1; index <= owners.Extent(); ++index) {
            // A degenerated edge, such as the pole of a sphere, has no length and belongs to one
            // face only, so it is no sign of a gap.
            if (owners(index).Extent() != 2 && !BRep_Tool::Degenerated(TopoDS::Edge(owners.FindKey(index))))
                closed = false;
        }

        // The volume that the facets enclose, by the divergence theorem.
        const auto facets = EntityAPI::require<EntityFacetData>(facetsInfo);
        double facetVolume = 0.0;
        for (const Geometry::Triangle& triangle : facets->getTriangleList()) {
            const auto& nodes = facets->getNodeVector();
            const auto corner = [&](int index) {
                const Geometry::Node& node = nodes.at(triangle.getNode(index));
                return gp_Vec(node.getCoord(0), node.getCoord(1), node.getCoord(2));
            };
            // Each triangle spans a tetrahedron with the origin, of signed volume a · (b × c) / 6;
            // the corners (1, 0, 0), (0, 1, 0), (0, 0, 1) give 1/6. Triangles that face away from
            // the origin add and those that face it subtract, so the sum is the enclosed volume if
            // the mesh is closed and wound outwards. Inward winding turns the sign.
            facetVolume += corner(0).Dot(corner(1).Crossed(corner(2))) / 6.0;
        }

        // Stays empty when the body has no colour property, which sets that case apart from black.
        std::vector<double> color;
        if (const auto* property = geometry->getProperties().getProperty<EntityPropertiesColor>("Color"))
            color = {property->getColorR(), property->getColorG(), property->getColorB()};
        const gp_Trsf transform = brep->getTransform();
        // A null shape is answered as not valid and with tolerance 0, without running the checks
        // on it. Mode 1 asks for the largest tolerance in the shape, and the fourth column of the
        // transformation is its translation.
        return JsonDocument()
            .add("Volume", volume.Mass())
            .add("PreciseVolume", precise.Mass())
            .add("Centroid", std::vector<double>{centre.X(), centre.Y(), centre.Z()})
            .add("Solids", solids)
            .add("Shells", shells)
            .add("Faces", faces)
            .add("Unnamed", unnamed)
            .add("FaceNames", names)
            .add("Valid", !shape.IsNull() && BRepCheck_Analyzer(shape).IsValid())
            .add("Closed", closed)
            .add("MaxTolerance", shape.IsNull() ? 0.0 : ShapeAnalysis_ShapeTolerance().Tolerance(shape, 1))
            .add("FacetVolume", facetVolume)
            .add("Translation",
                 std::vector<double>{transform.Value(1, 4), transform.Value(2, 4), transform.Value(3, 4)})
            .add("Brep", brepInfo.getEntityID())
            .add("Color", color)
            .toJson();
    }

    /// A body "Name" whose shape is the six faces of a unit cube, each a copy of its own, sewn to none.
    void addLooseFaces(JsonDocument& request)
    {
        BRep_Builder builder;
        TopoDS_Compound faces;
        builder.MakeCompound(faces);
        // The faces of a box share their edges, and putting them into a compound would keep that.
        // Copied one by one, they have 24 edges of their own in place of 12 common ones, so
        // nothing joins them but their position.
        for (TopExp_Explorer explorer(BRepPrimAPI_MakeBox(1, 1, 1).Shape(), TopAbs_FACE); explorer.More();
             explorer.Next())
            builder.Add(faces, BRepBuilderAPI_Copy(explorer.Current()).Shape());

        components::ModelComponent& model = *getModelComponent();
        // The entity is given its name, shape, properties and callbacks first, then it is faceted
        // and stored, and storeNewEntities comes last, when everything that belongs to the body
        // has been made.
        EntityGeometry body(model.createEntityUID(), nullptr, nullptr, nullptr);
        body.setName(json::getString(request, "Name"));
        body.setTreeItemEditable(true);
        body.setBrep(faces);
        body.createProperties(100, 100, 100, "Geometry", 0, "Materials", 0);
        body.registerCallbacks(EntityCallbackBase::ownerCallbacks, "GeometryModelerService", false);
        model.facetAndStoreGeometryEntity(&body, false);
        model.storeNewEntities("loose faces added");
    }

    /// Primitives, Booleans and swept solids made by the kernel, each written to "<Folder>/<name>.step" on its own;
    /// the answer gives each name the volume that the kernel computes for it.
    std::string writeSolids(JsonDocument& request)
    {
        const std::string folder = json::getString(request, "Folder");
        // The key serves both as the file's name and as the name in the answer, so it must be
        // unique and fit for a path.
        std::map<std::string, TopoDS_Shape> solids;
        solids["box"] = BRepPrimAPI_MakeBox(2, 3, 4).Shape();
        solids["cylinder"] = BRepPrimAPI_MakeCylinder(1.5, 4).Shape();
        solids["sphere"] = BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), 2).Shape();
        solids["cone"] = BRepPrimAPI_MakeCone(2, 0.5, 3).Shape();
        solids["torus"] = BRepPrimAPI_MakeTorus(3, 0.7).Shape();
        solids["wedge"] = BRepPrimAPI_MakeWedge(3, 2, 4, 1).Shape();
        // The cylinder runs from z = -1 to 3 through a box from 0 to 2, so no end face of it lies
        // in a face of the box. What remains is 32 - 2π, about 25.72.
        solids["box-minus-cylinder"] =
            BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(4, 4, 2).Shape(),
                            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, 2, -1), gp::DZ()), 1, 4).Shape())
                .Shape();
        // The boxes overlap in 1 by 1 by 0.5, so the fused volume is 4 + 3 - 0.5 = 6.5.
        solids["fused-boxes"] = BRepAlgoAPI_Fuse(BRepPrimAPI_MakeBox(4, 1, 1).Shape(),
                                                 BRepPrimAPI_MakeBox(gp_Pnt(1.5, -1, 0.5), 1, 3, 1).Shape())
                                    .Shape();
        // The box reaches from -1 to 2 on each axis. Its far sides lie outside the sphere of
        // radius 1.5, so only the three sides at -1 cut it.
        solids["sphere-and-box"] = BRepAlgoAPI_Common(BRepPrimAPI_MakeSphere(1.5).Shape(),
                                                      BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), 3, 3, 3).Shape())
                                       .Shape();
        solids["filleted-box"] = [] {
            const TopoDS_Shape box = BRepPrimAPI_MakeBox(3, 2, 1).Shape();
            BRepFilletAPI_MakeFillet fillet(box);
            // The explorer meets each of the 12 edges from both its faces; the second visit only
            // gives the same radius again. With 0.2 on both sides, the shortest side of 1 keeps a
            // flat strip of 0.6, so the fillets do not run into each other.
            for (TopExp_Explorer edges(box, TopAbs_EDGE); edges.More(); edges.Next())
                fillet.Add(0.2, TopoDS::Edge(edges.Current()));
            return fillet.Shape();
        }();

        // A spline profile, swept straight, turned about an axis, and along a spline path.
        // A closed spline through six points of a rounded triangle.
        Handle(TColgp_HArray1OfPnt) outline = new TColgp_HArray1OfPnt(1, 6);
        // The radius alternates between 1.3 and 0.7, since cos(3 · angle) is 1 at 0 degrees and -1
        // at 60. The first point is not repeated at the end, because the interpolation is told
        // that the curve is periodic.
        for (int index = 1; index <= 6; ++index) {
            const double angle = 2 * M_PI * (index - 1) / 6;
            outline->SetValue(index, gp_Pnt((1 + 0.3 * std::cos(3 * angle)) * std::cos(angle),
                                            (1 + 0.3 * std::cos(3 * angle)) * std::sin(angle), 0));
        }
        GeomAPI_Interpolate interpolation(outline, true, 1e-9);
        interpolation.Perform();
        const Handle(Geom_BSplineCurve) curve = interpolation.Curve();
        const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(curve).Edge()).Wire();
        const TopoDS_Face profile = BRepBuilderAPI_MakeFace(wire).Face();
        // The sweep leans by 0.5 in x, which shears the solid without changing its volume: the
        // profile's area times the height of 3.
        solids["spline-prism"] = BRepPrimAPI_MakePrism(profile, gp_Vec(0.5, 0, 3)).Shape();
        // A spline arc closed by a segment, in a plane through the axis, turned three quarters about it.
        TColgp_Array1OfPnt arc(1, 5);
        arc(1) = gp_Pnt(2, 0, 0);
        arc(2) = gp_Pnt(2.2, 0, 0.9);
        arc(3) = gp_Pnt(3, 0, 1.3);
        arc(4) = gp_Pnt(3.8, 0, 0.7);
        arc(5) = gp_Pnt(4, 0, 0);
        // The segment leads from the arc's last point back to its first and so closes the wire.
        // All the given points have y = 0 and x of at least 2, which keeps the profile in one
        // plane and off the axis it is turned about.
        const TopoDS_Wire section =
            BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(GeomAPI_PointsToBSpline(arc).Curve()).Edge(),
                                    BRepBuilderAPI_MakeEdge(gp_Pnt(4, 0, 0), gp_Pnt(2, 0, 0)).Edge())
                .Wire();
        solids["revolved"] = BRepPrimAPI_MakeRevol(BRepBuilderAPI_MakeFace(section, true).Face(),
                                                   gp_Ax1(gp::Origin(), gp::DZ()), 1.5 * M_PI)
                                 .Shape();
        TColgp_Array1OfPnt route(1, 4);
        route(1) = gp_Pnt(0, 0, 0);
        route(2) = gp_Pnt(0, 0, 4);
        route(3) = gp_Pnt(2, 1, 7);
        route(4) = gp_Pnt(5, 1, 8);
        const TopoDS_Wire spine =
            BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(GeomAPI_PointsToBSpline(route).Curve()).Edge()).Wire();
        const TopoDS_Wire circle =
            BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp::Origin(), gp::DZ()), 0.4)).Edge())
                .Wire();
        // The circle lies at the start of the path and across its first stretch, which leads up in
        // z. The order counts: the section is added, the sweep is built, and only then can
        // MakeSolid close the ends of the built shell.
        BRepOffsetAPI_MakePipeShell pipe(spine);
        pipe.Add(circle);
        pipe.Build();
        pipe.MakeSolid();
        solids["pipe"] = pipe.Shape();
        // A circle and a smaller one higher up and aside: a skewed loft.
        BRepOffsetAPI_ThruSections loft(true);
        loft.AddWire(circle);
        loft.AddWire(
            BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(0.5, 0, 3), gp::DZ()), 0.25)).Edge())
                .Wire());
        solids["loft"] = loft.Shape();

        JsonDocument volumes;
        for (const auto& [name, solid] : solids) {
            // Checked before the export, so a fault in the model itself is not taken for one of
            // writing or reading. An exception here leaves the files of the names before it in
            // place.
            if (!BRepCheck_Analyzer(solid).IsValid())
                throw std::runtime_error("The kernel made an invalid " + name);
            // A writer gathers what is transferred to it, so each solid gets a new one and its
            // file holds nothing else.
            STEPControl_Writer writer;
            const std::string path = folder + "/" + name + ".step";
            if (writer.Transfer(solid, STEPControl_AsIs) != IFSelect_RetDone ||
                writer.Write(path.c_str()) != IFSelect_RetDone)
                throw std::runtime_error("The solid " + name + " cannot be written");
            GProp_GProps volume;
            BRepGProp::VolumeProperties(solid, volume, 1e-9);
            // The kernel's reading of the file it wrote: a model and its export must agree.
            STEPControl_Reader reader;
            // A file can be read and still yield no shape, so the number of transferred roots is
            // checked too.
            if (reader.ReadFile(path.c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
                throw std::runtime_error("The solid " + name + " cannot be read back");
            GProp_GProps readBack;
            BRepGProp::VolumeProperties(reader.OneShape(), readBack, 1e-9);
            // The volume as made comes first, the one read back second.
            volumes.add(name, std::vector<double>{volume.Mass(), readBack.Mass()});
        }
        return volumes.toJson();
    }

    /// A slab whose faces are all B-splines, and whose wavy side edges are much longer than the faces are wide.
    std::string writeWavySolid(JsonDocument& request)
    {
        // A corrugated sheet, thickened: its wavy edges are several times as long as its faces are wide.
        TColgp_Array2OfPnt points(1, 81, 1, 2);
        // x runs from 0 to 10 in steps of 0.125, and the sine has period 1, which makes ten waves
        // of eight steps each. The third point, at x = 0.25, is a crest of height 1.5. Rise and
        // fall alone add up to 6 per wave, so a wavy edge is more than 60 long beside a width of
        // 1.
        for (int index = 1; index <= 81; ++index) {
            const double x = 10.0 * (index - 1) / 80.0;
            for (int side = 1; side <= 2; ++side)
                points(index, side) = gp_Pnt(x, side - 1.0, 1.5 * std::sin(x * 2.0 * M_PI));
        }
        const Handle(Geom_BSplineSurface) sheet = GeomAPI_PointsToBSplineSurface(points).Surface();
        const TopoDS_Face face = BRepBuilderAPI_MakeFace(sheet, 1e-7).Face();
        // The sheet is shifted straight up by 0.5, so the volume is that of its footprint, about
        // 10 · 1 · 0.5 = 5, whatever the waves.
        const TopoDS_Shape prism = BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 0.5)).Shape();
        // The prism still has planes and extruded surfaces at its sides; the conversion turns
        // these into B-splines as well.
        const TopoDS_Shape solid = BRepBuilderAPI_NurbsConvert(prism).Shape();

        STEPControl_Writer writer;
        if (writer.Transfer(solid, STEPControl_AsIs) != IFSelect_RetDone ||
            writer.Write(json::getString(request, "Path").c_str()) != IFSelect_RetDone)
            throw std::runtime_error("The solid cannot be written");
        return {};
    }

    /// An assembly "Assembly" of one box part "Block" of "Size", placed at each of the "Offsets".
    std::string writeAssembly(JsonDocument& request)
    {
        const double size = json::getDouble(request, "Size");
        Handle(TDocStd_Document) document;
        XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
        const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
        const TDF_Label assembly = shapes->NewShape();
        TDataStd_Name::Set(assembly, "Assembly");
        // With false the box is stored as one simple part and not taken apart as an assembly.
        const TDF_Label part = shapes->AddShape(BRepPrimAPI_MakeBox(size, size, size).Shape(), false);
        TDataStd_Name::Set(part, "Block");
        // Each component refers to the same part with a location of its own, so offsets (0, 0, 0)
        // and (5, 0, 0) give two blocks but a single box shape. An offset needs three numbers.
        for (const ConstJsonArray& offset : json::getArrayList(request, "Offsets")) {
            gp_Trsf move;
            move.SetTranslation(gp_Vec(offset[0].GetDouble(), offset[1].GetDouble(), offset[2].GetDouble()));
            shapes->AddComponent(assembly, part, TopLoc_Location(move));
        }
        // Components added to an assembly do not reach its compound shape until this call, so it
        // has to come before the transfer.
        shapes->UpdateAssemblies();
        STEPCAFControl_Writer writer;
        writer.SetNameMode(true);
        // The file is written only if the transfer succeeded. The result is kept and not thrown on
        // at once, so the document is closed in the application on failure too.
        const bool written = writer.Transfer(document, STEPControl_AsIs) &&
                             writer.Write(json::getString(request, "Path").c_str()) == IFSelect_RetDone;
        XCAFApp_Application::GetApplication()->Close(document);
        if (!written)
            throw std::runtime_error("The assembly cannot be written");
        return {};
    }
};

} // namespace probe

BV_DEFINE_FOUNDATION_EXPORTS(probe::Application)
