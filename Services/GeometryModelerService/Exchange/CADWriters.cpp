/*
 * Turns the model's bodies into the text of a STEP, STL or OBJ file. Each writer asks the model
 * service for the body IDs, and readBodies pairs the stored B-rep or facets of each body with its
 * name and colour. The STEP writer fills an XCAF document and goes through a scratch file, under
 * the mutex that it shares with the STEP import. The triangle writers append to the string
 * directly, with one writeEntity call per body after a single initialize. Failures surface as
 * exceptions, so a caller must not use the content after one.
 */
#include "GeometryModelerService/Exchange/CADWriters.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Exchange/ExchangeLock.h"
#include "GeometryModelerService/Exchange/XcafDocument.h"

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace bv::geometry {

UIDList CADWriter::getEntitiesForMeshing() const
{
    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        throw std::runtime_error("the model service is not connected");
    // The request names only the action. A failed send, a reply that does not parse and a reply
    // that is no JSON object all end in the same exception, and the short-circuit keeps a failed
    // send from being parsed.
    JsonDocument request;
    request.add("action", actions::modelSession::GetEntitiesForMeshing);
    std::string reply;
    JsonDocument answer;
    if (!model->sendMessage(false, request, reply) || !answer.fromJson(reply) || !answer.IsObject())
        throw std::runtime_error("the model service does not name the shapes to export");
    // A reply without the list yields the empty default, so it is refused below just like an empty
    // model.
    const auto ids = json::getUInt64List(answer, keys::model::IDList, {});
    // An empty file would replace the user's file as if it held the model.
    if (ids.empty())
        throw std::runtime_error("the model holds no geometry to export");
    return UIDList(ids.begin(), ids.end());
}

namespace {

struct Body {
    std::string name;
    // Mid grey, kept for a body that has no "Color" property.
    std::array<double, 3> color{0.5, 0.5, 0.5};
};

/// Reads the bodies to export, and returns the IDs of their B-reps or facets with what is known of each.
template <typename DataID>
std::list<std::pair<EntityInformation, Body>> readBodies(const UIDList& ids, DataID dataID)
{
    // Two rounds are needed: the IDs of the B-reps or facets are known only once the geometry
    // entities have been read. Each round prefetches its documents as one batch before they are
    // used.
    std::list<EntityInformation> entities;
    ModelServiceAPI::getEntityInformation(ids, entities);
    DataBase::instance().prefetchDocumentsFromStorage(entities);
    std::map<UID, Body> bodies;
    UIDList dataIDs;
    for (const EntityInformation& entity : entities) {
        const auto geometry = EntityAPI::read<EntityGeometry>(entity);
        // An ID that does not read as geometry is left out instead of ending the export.
        if (!geometry)
            continue;
        Body body{geometry->getName()};
        if (const auto* color = geometry->getProperties().getProperty<EntityPropertiesColor>("Color"))
            body.color = color->getColorRGB();
        // Keyed by the data ID, not by position, so the match below does not depend on the order
        // in which getEntityInformation returns its entries.
        bodies[dataID(*geometry)] = body;
        dataIDs.push_back(dataID(*geometry));
    }
    std::list<EntityInformation> data;
    ModelServiceAPI::getEntityInformation(dataIDs, data);
    DataBase::instance().prefetchDocumentsFromStorage(data);
    std::list<std::pair<EntityInformation, Body>> result;
    for (const EntityInformation& entry : data)
        result.emplace_back(entry, bodies[entry.getEntityID()]);
    return result;
}

} // namespace

void STEPWriter::write(std::string& content)
{
    content.clear();
    // The bodies are looked up before the lock is taken, so an import is not held up by the query
    // to the model service.
    const auto breps =
        readBodies(getEntitiesForMeshing(), [](const EntityGeometry& body) { return body.getBrepStorageObjectID(); });

    const std::lock_guard exchange(stepExchangeMutex());
    const XcafDocument document;
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document.get()->Main());
    const Handle(XCAFDoc_ColorTool) colors = XCAFDoc_DocumentTool::ColorTool(document.get()->Main());
    // SetCVal returns false for a value that the kernel does not accept; the second spelling of
    // the schema is then tried. These are process-wide parameters, which is why the lock must
    // already be held.
    if (!Interface_Static::SetCVal("write.step.schema", "AP214"))
        Interface_Static::SetCVal("write.step.schema", "AP214IS");
    // Turns assembly structure off in the file that is written.
    Interface_Static::SetIVal("write.step.assembly", 0);

    for (const auto& [record, body] : breps) {
        const auto brep = EntityAPI::read<EntityBrep>(record);
        if (!brep)
            throw std::runtime_error("the shape of " + body.name + " cannot be read");
        // Strips the nine characters of the root folder: "Geometry/Box/Lid" becomes "Box/Lid",
        // while a name without that prefix stays as it is.
        const std::string name = body.name.starts_with("Geometry/") ? body.name.substr(9) : body.name;
        // The false keeps a compound together as one part instead of expanding it into an
        // assembly, so there is one label for the name and colour of the body.
        const TDF_Label label = shapes->AddShape(makeSolidFromShells(brep->getBrep()), false, true);
        // Names are UTF-8, and colours are stored as sRGB, as the import reads them.
        TDataStd_Name::Set(label, TCollection_ExtendedString(name.c_str(), true));
        const Quantity_Color color(body.color[0], body.color[1], body.color[2], Quantity_TOC_sRGB);
        // The colour is set under both types, so a reader finds it whether it asks for the surface
        // colour or the generic one.
        colors->SetColor(label, color, XCAFDoc_ColorSurf);
        colors->SetColor(label, color, XCAFDoc_ColorGen);
    }

    // The writer is given a path, not a string, so the text takes a detour through a scratch file.
    const ScratchFolder folder("occ");
    const std::filesystem::path path = folder.getPath() / "export.step";
    STEPCAFControl_Writer writer;
    writer.SetColorMode(true);
    writer.SetNameMode(true);
    if (!writer.Transfer(document.get(), STEPControl_AsIs))
        throw std::runtime_error("the shapes cannot be transferred to STEP");
    if (writer.Write(path.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("the STEP file cannot be written");

    // A file that cannot be opened leaves its stream failed and is caught by the first check. An
    // empty one sets the fail bit of the string stream instead, so it needs the check on the
    // content below.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file)
        throw std::runtime_error("the STEP file cannot be read back");
    content = text.str();
    if (content.empty())
        throw std::runtime_error("the STEP file is empty");
}

TopoDS_Shape STEPWriter::makeSolidFromShells(const TopoDS_Shape& shape)
{
    // Gathers the shells of the whole shape, whichever solids they belong to, into one new solid.
    BRepBuilderAPI_MakeSolid maker;
    bool hasShells = false;
    for (TopExp_Explorer shells(shape, TopAbs_SHELL); shells.More(); shells.Next()) {
        maker.Add(TopoDS::Shell(shells.Current()));
        hasShells = true;
    }
    // A loose face or wire has no shell and goes out unchanged.
    if (!hasShells)
        return shape;
    TopoDS_Shape result = maker.Shape();
    // Falls back to the input when the combined solid fails the geometric check, so the export
    // never gets the failed attempt.
    if (!BRepCheck_Analyzer(result, true).IsValid())
        return shape;
    TopExp_Explorer solids(result, TopAbs_SOLID);
    if (!solids.More())
        return result;
    // A closed shell can face inwards, which would make the solid stand for all space outside it.
    // OrientClosedSolid corrects this on a copy, and the reshape context then puts that copy in
    // the place of the old solid.
    TopoDS_Solid oriented = TopoDS::Solid(solids.Current());
    BRepLib::OrientClosedSolid(oriented);
    Handle(ShapeBuild_ReShape) context = new ShapeBuild_ReShape;
    context->Replace(solids.Current(), oriented);
    return context->Apply(result, TopAbs_COMPSOLID);
}

void TriangleCADWriter::write(std::string& content)
{
    const auto facets =
        readBodies(getEntitiesForMeshing(), [](const EntityGeometry& body) { return body.getFacetsStorageObjectID(); });
    // Cleared only after the bodies have been looked up, so a failure there leaves the caller's
    // string untouched. The reset by initialize must come before the first body, since a writer
    // may be used more than once.
    content.clear();
    initialize();
    for (const auto& [record, body] : facets) {
        const auto data = EntityAPI::read<EntityFacetData>(record);
        if (!data)
            throw std::runtime_error("the facets of " + body.name + " cannot be read");
        writeEntity(body.name, *data, content);
    }
}

void TriangleCADWriter::appendNumber(std::string& content, double value)
{
    // Six significant digits, without trailing zeros: 1234.5678 becomes 1234.57 and 1234567
    // becomes 1.23457e+06. The longest result is far below 32 characters. to_chars writes no
    // terminator, so the end comes from result.ptr.
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    content.append(buffer.data(), result.ptr);
}

void STLWriter::writeEntity(const std::string& name, const EntityFacetData& facets, std::string& content)
{
    const std::vector<Geometry::Node>& nodes = facets.getNodeVector();
    // A rough size per triangle that saves repeated reallocation; the string still grows if the
    // estimate is too low.
    content.reserve(content.size() + facets.getTriangleList().size() * 256);
    content += "solid " + name + "\n";
    const auto point = [&](const Geometry::Triangle& triangle, int corner) {
        // Node numbers are zero-based here. at() throws on a number outside the node list instead
        // of reading past its end.
        const Geometry::Node& node = nodes.at(triangle.getNode(corner));
        return gp_XYZ(node.getCoord(0), node.getCoord(1), node.getCoord(2));
    };
    const auto appendVector = [&](const char* start, const gp_XYZ& vector) {
        content += start;
        appendNumber(content, vector.X());
        content += ' ';
        appendNumber(content, vector.Y());
        content += ' ';
        appendNumber(content, vector.Z());
        content += '\n';
    };
    for (const Geometry::Triangle& triangle : facets.getTriangleList()) {
        const gp_XYZ p0 = point(triangle, 0), p1 = point(triangle, 1), p2 = point(triangle, 2);
        // The corner order decides the side that the normal points to. Corners (0,0,0), (2,0,0)
        // and (0,3,0) give the product (0,0,6), which is scaled to (0,0,1).
        gp_XYZ normal = (p1 - p0).Crossed(p2 - p0);
        // A triangle collapsed to a line or point has a product of zero length, which Normalize
        // would reject with an exception. It keeps that vector as its normal.
        if (normal.Modulus() > 1e-7)
            normal.Normalize();
        appendVector("  facet normal ", normal);
        content += "    outer loop\n";
        for (const gp_XYZ* corner : {&p0, &p1, &p2})
            appendVector("      vertex ", *corner);
        content += "    endloop\n  endfacet\n";
    }
    content += "endsolid " + name + "\n";
}

void OBJWriter::writeEntity(const std::string& name, const EntityFacetData& facets, std::string& content)
{
    const std::vector<Geometry::Node>& nodes = facets.getNodeVector();
    content.reserve(content.size() + nodes.size() * 120 + facets.getTriangleList().size() * 40);
    content += "o " + name + "\n";
    for (const Geometry::Node& node : nodes) {
        content += "v ";
        for (int axis = 0; axis < 3; ++axis) {
            appendNumber(content, node.getCoord(axis));
            content += axis < 2 ? ' ' : '\n';
        }
    }
    // Coordinates, texture coordinates and normals are written in the same node order and number,
    // so that one index can serve all three in the faces.
    for (const Geometry::Node& node : nodes) {
        content += "vt ";
        appendNumber(content, node.getUVpar(0));
        content += ' ';
        appendNumber(content, node.getUVpar(1));
        content += '\n';
    }
    for (const Geometry::Node& node : nodes) {
        content += "vn ";
        for (int axis = 0; axis < 3; ++axis) {
            appendNumber(content, node.getNormal(axis));
            content += axis < 2 ? ' ' : '\n';
        }
    }
    for (const Geometry::Triangle& triangle : facets.getTriangleList()) {
        content += "f";
        for (int corner = 0; corner < 3; ++corner) {
            // OBJ counts vertices from 1 and across the whole file. After a first body with 8
            // nodes the offset is 9, so node 0 of the second body is written as 9/9/9.
            const std::string index = std::to_string(triangle.getNode(corner) + m_vertexOffset);
            content += ' ' + index + '/' + index + '/' + index;
        }
        content += '\n';
    }
    // Must follow the faces, which still need the offset of this body.
    m_vertexOffset += nodes.size();
}

} // namespace bv::geometry
