/*
 * Writes a stored tetrahedral mesh as two files for the solver: a binary ".msh" with nodes,
 * terminal triangles, tetrahedra and region names, and a ".pmd" text that describes the model.
 * exportMesh leads the way from the mesh document to its data, nodes, faces and items, prefetching
 * documents in groups before they are read. Region numbers come from one shared counter, so the
 * order of reading fixes them: terminal faces first, then mesh items. readMeshItem has to run
 * before readItemTetrahedra, which relies on what it recorded. The steps that can fail return an
 * error text, empty on success, and exportMesh stops at the first error, leaving a partly written
 * file behind.
 */
#include "PhreecRunnerService/Export/PHREECMeshExport.h"

#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"

#include <charconv>
#include <fstream>

namespace bv::phreec {

namespace {

constexpr char firstOrderOnly[] = "The solver currently supports first order meshes only.";

// The number of bytes is that of T, so counts name their type explicitly: put<uint64_t> of 3
// writes the byte 03 and seven zero bytes, whatever type the caller's count has.
template <typename T>
void put(std::ostream& file, T value)
{
    // The files are little-endian, as is every processor this runs on.
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
}

/// An array element as a 64-bit integer: int32 sign-extended, int64 as it is, anything else 0.
int64_t integerElement(const bson::Element& element)
{
    return element.isInteger() ? element.getInt64() : 0;
}

// "Terminals/terminal1" becomes "terminal1"; a name without a slash stays whole.
std::string afterLastSlash(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

/// The element lists of a face or an item: the flat "Nodes" form [count, then per element its node count and
/// nodes], or the older columns "Node1" to "Node<corners>". Each element's 0-based nodes go to `visit`.
template <typename Visit>
std::string readElements(const bson::View& document, int corners, Visit&& visit)
{
    const bson::Element nodes = document["Nodes"];
    if (nodes.is(bson::Type::Array)) {
        auto entry = nodes.getArray().begin();
        const auto end = nodes.getArray().end();
        // An empty array is a valid list without elements, not an error.
        if (entry == end)
            return {};
        // For triangles, [2, 3, 0, 1, 2, 3, 0, 2, 3] holds two elements: the count 2, then twice
        // the size 3 followed by three nodes. The count is not trusted alone, so the end is
        // checked before further entries are read.
        const int64_t count = DataBase::getIntFromArrayViewIterator(entry++);
        for (int64_t e = 0; e < count; ++e) {
            if (entry == end)
                return "The element list ends early";
            const int64_t size = DataBase::getIntFromArrayViewIterator(entry++);
            // Elements of higher order carry additional nodes, such as 6 for a triangle or 10 for
            // a tetrahedron, and are refused here.
            if (size != corners)
                return firstOrderOnly;
            // Four places serve triangles and tetrahedra alike, so corners must not exceed 4.
            int64_t corner[4] = {};
            for (int c = 0; c < corners; ++c) {
                if (entry == end)
                    return "The element list ends early";
                corner[c] = integerElement(*entry++);
            }
            // Elements go out as they are read. After an error the visitor may already have
            // received some, so the callers have to discard their lists.
            visit(corner);
        }
        return {};
    }
    // The older form keeps one array per corner; element i is made of entry i of each column.
    std::vector<bson::ArrayView> columns;
    for (int c = 1; c <= corners; ++c) {
        const bson::Element column = document["Node" + std::to_string(c)];
        if (!column.is(bson::Type::Array))
            return "The element list lacks its nodes";
        columns.push_back(column.getArray());
    }
    std::vector<bson::View::Iterator> at;
    for (const bson::ArrayView& column : columns)
        at.push_back(column.begin());
    // The first column sets the number of elements; another column that ends sooner is an error.
    while (at[0] != columns[0].end()) {
        int64_t corner[4] = {};
        for (int c = 0; c < corners; ++c) {
            if (at[c] == columns[c].end())
                return "The node columns differ in length";
            corner[c] = integerElement(*at[c]++);
        }
        visit(corner);
    }
    return {};
}

} // namespace

/// A stored document as the entity library hands it out, under "Found".
struct PHREECMeshExport::Stored {
    // found() makes a new view on each call, so a Stored can be moved, as readMeshFaces does, and
    // still be read afterwards.
    bson::Document whole;
    bson::View found() const { return whole["Found"].getDocument(); }
};

PHREECMeshExport::PHREECMeshExport(ApplicationBase* application) : application(application)
{}

PHREECMeshExport::~PHREECMeshExport() = default;

std::string PHREECMeshExport::readDocument(UID id, UID version, Stored& document, const std::string& type,
                                           int32_t lowest)
{
    bson::Builder builder;
    if (!DataBase::instance().getDocumentFromEntityIDandVersion(id, version, builder))
        return "Unable to read document with entity ID " + std::to_string(id) + " (schema type " + type + ")";
    document.whole = builder.extract();
    // An empty type skips both checks below, the version included; a caller that passes one has to
    // check for itself, as readMeshItem does.
    if (type.empty())
        return {};
    const bson::View found = document.found();
    // A document without a schema type reads as an empty name and is refused like one of the wrong
    // type.
    if (found["SchemaType"].getOr(std::string()) != type)
        return "Wrong schema type of document with entity ID " + std::to_string(id) + " (expected schema type " + type +
               ")";
    // A missing version counts as 0 and so fails a lowest version of 1.
    if (static_cast<int32_t>(DataBase::getIntFromView(found, "SchemaVersion_" + type, 0)) < lowest)
        return "Too early version of document with entity ID " + std::to_string(id) + " (expected version at least " +
               std::to_string(lowest) + ")";
    return {};
}

std::string PHREECMeshExport::writeMeshNodes(UID id, UID version, std::ostream& file, double scale)
{
    Stored nodes;
    if (std::string error = readDocument(id, version, nodes, "EntityMeshTetNodes", 1); !error.empty())
        return error;
    const bson::View found = nodes.found();
    const bson::Element columns[] = {found["CoordX"], found["CoordY"], found["CoordZ"]};
    for (const bson::Element& column : columns) {
        if (!column.is(bson::Type::Array))
            return "The node coordinates of entity " + std::to_string(id) + " are missing";
    }
    const uint64_t count = columns[0].getArray().count();
    // The loop below moves three iterators by one count, so the columns have to be equally long
    // before it starts.
    if (columns[1].getArray().count() != count || columns[2].getArray().count() != count)
        return "The node coordinates of entity " + std::to_string(id) + " differ in length";
    // The count comes first, followed by x, y and z of each node in turn, although the database
    // keeps them as separate columns.
    put<uint64_t>(file, count);
    bson::View::Iterator at[3] = {columns[0].getArray().begin(), columns[1].getArray().begin(),
                                  columns[2].getArray().begin()};
    for (uint64_t i = 0; i < count; ++i) {
        for (bson::View::Iterator& coordinate : at) {
            if (!coordinate->is(bson::Type::Double))
                return "A node coordinate of entity " + std::to_string(id) + " is no number";
            // The scale is millimetres per model unit: for a model in metres it is 1 / 1e-3 =
            // 1000, and a coordinate of 0.25 is written as 250.
            put<double>(file, coordinate->getDouble() * scale);
            ++coordinate;
        }
    }
    return {};
}

std::string PHREECMeshExport::readFaceAnnotation(const Stored& face, UID faceID, UID& annotationID, bool& orientation)
{
    const bson::View annotations = face.found()["FaceAnnotationIDs"].getDocument();
    const bson::Element ids = annotations["AnnotationID"], orientations = annotations["Orientation"];
    // Being keyed by ID, the map merges repeats: an annotation listed twice counts once, with the
    // orientation of its last entry. Two different IDs are an error.
    std::map<UID, bool> found;
    if (ids.is(bson::Type::Array)) {
        // Without an orientation array the flags are empty, so the first annotation already ends
        // in the error below. A face without annotations passes.
        const bson::ArrayView flags = orientations.is(bson::Type::Array) ? orientations.getArray() : bson::ArrayView();
        auto flag = flags.begin();
        for (const bson::Element& id : ids.getArray()) {
            if (flag == flags.end())
                return "The face " + std::to_string(faceID) + " has fewer orientations than annotations";
            // A flag that is not a boolean counts as false.
            found[static_cast<UID>(integerElement(id))] = flag->is(bson::Type::Boolean) && flag->getBool();
            ++flag;
        }
    }
    if (found.size() > 1)
        return "Face with more than one annotation found (entity ID " + std::to_string(faceID) + ")";
    // An ID of 0 tells the caller that the face is not part of a terminal.
    annotationID = found.empty() ? 0 : found.begin()->first;
    orientation = !found.empty() && found.begin()->second;
    return {};
}

std::string PHREECMeshExport::readTerminalName(UID annotationID, UID version, std::string& name)
{
    // One annotation often marks many faces; its name is read once.
    if (const auto known = m_terminalNames.find(annotationID); known != m_terminalNames.end()) {
        name = known->second;
        return {};
    }
    Stored annotation;
    bson::Builder builder;
    if (!DataBase::instance().getDocumentFromEntityIDandVersion(annotationID, version, builder))
        return "Unable to find document with entity ID: " + std::to_string(annotationID) +
               " (schema type EntityFaceAnnotation)";
    annotation.whole = builder.extract();
    const bson::View found = annotation.found();
    if (found["SchemaType"].getOr(std::string()) != "EntityFaceAnnotation")
        return "Wrong schema type of document with entity ID: " + std::to_string(annotationID) +
               " (expected schema type EntityFaceAnnotation)";
    if (static_cast<int32_t>(DataBase::getIntFromView(found, "SchemaVersion_EntityFaceAnnotation", 0)) <= 0)
        return "Too early version of document with entity ID: " + std::to_string(annotationID) +
               " (expected version at least 1)";
    // The name is cleaned before it is kept, so the mesh file and the description use the same
    // text. "Terminals/Port,1" becomes "Port_1".
    name = cleanName(afterLastSlash(found["Name"].getOr(std::string())));
    m_terminalNames[annotationID] = name;
    return {};
}

std::string PHREECMeshExport::readFaceTriangles(const Stored& face, bool orientation, int32_t region,
                                                std::list<BoundaryTriangle>& triangles)
{
    return readTriangles(face.found()["Triangles"].getDocument(), orientation, region, triangles);
}

std::string PHREECMeshExport::readTriangles(const bson::View& triangles, bool orientation, int32_t region,
                                            std::list<BoundaryTriangle>& result)
{
    // Stored nodes count from 0 and the file's from 1. Without the orientation flag the last two
    // corners are swapped, which turns the normal round: nodes 0, 1, 2 become 1, 2, 3 with the
    // flag and 1, 3, 2 without it.
    return readElements(triangles, 3, [&](const int64_t* n) {
        const auto a = static_cast<int32_t>(n[0] + 1), b = static_cast<int32_t>(n[1] + 1),
                   c = static_cast<int32_t>(n[2] + 1);
        result.push_back(orientation ? BoundaryTriangle{a, b, c, region} : BoundaryTriangle{a, c, b, region});
    });
}

std::string PHREECMeshExport::readMeshFaces(UID id, UID version, std::vector<std::string>& terminalNames,
                                            std::list<BoundaryTriangle>& triangles)
{
    Stored list;
    if (std::string error = readDocument(id, version, list, "EntityMeshTetFaceData", 1); !error.empty())
        return error;
    std::vector<std::pair<UID, UID>> faces;
    const bson::Element ids = list.found()["MeshFacesID"], versions = list.found()["MeshFacesVersion"];
    if (!ids.is(bson::Type::Array) || !versions.is(bson::Type::Array))
        return "The face list " + std::to_string(id) + " lacks its faces";
    // IDs and versions are parallel arrays, so both are stepped together.
    auto faceVersion = versions.getArray().begin();
    for (const bson::Element& faceID : ids.getArray()) {
        if (faceVersion == versions.getArray().end())
            return "The face list " + std::to_string(id) + " has fewer versions than faces";
        faces.emplace_back(static_cast<UID>(integerElement(faceID)), static_cast<UID>(integerElement(*faceVersion++)));
    }
    // Announces all faces at once, ahead of the loop that reads them one by one.
    DataBase::instance().prefetchDocumentsFromStorage(EntityVersions(faces.begin(), faces.end()));

    // The face documents are read once; annotated ones are kept for their triangles.
    struct Terminal {
        Stored face;
        UID annotation;
        bool orientation;
    };
    std::list<Terminal> terminals;
    UIDList annotationIDs;
    for (const auto& [faceID, faceVersionNumber] : faces) {
        Terminal terminal;
        if (std::string error = readDocument(faceID, faceVersionNumber, terminal.face, "EntityMeshTetFace", 1);
            !error.empty())
            return error;
        if (std::string error = readFaceAnnotation(terminal.face, faceID, terminal.annotation, terminal.orientation);
            !error.empty())
            return error;
        // Faces without an annotation are dropped here, so the file's triangles are those of
        // terminals and not the whole surface of the mesh.
        if (terminal.annotation != 0) {
            annotationIDs.push_back(terminal.annotation);
            terminals.push_back(std::move(terminal));
        }
    }
    // The annotations are known by ID alone; this call has to come before their versions are asked
    // for below.
    if (!annotationIDs.empty())
        application->prefetchDocumentsFromStorage(annotationIDs);
    for (const Terminal& terminal : terminals) {
        std::string name;
        const UID version = application->getPrefetchedEntityVersion(terminal.annotation);
        if (std::string error = readTerminalName(terminal.annotation, version, name); !error.empty())
            return error;
        // Each annotated face gets a region and a name entry of its own, even when faces share an
        // annotation: two faces of terminal "A" take two consecutive regions and enter "A" twice.
        // The name list thus stays in step with the region numbers.
        const int32_t region = regionCounter++;
        terminalNames.push_back(name);
        if (std::string error = readFaceTriangles(terminal.face, terminal.orientation, region, triangles);
            !error.empty())
            return error;
    }
    return {};
}

std::string PHREECMeshExport::readMeshItem(UID itemID, UID itemVersion)
{
    Stored item;
    // The empty type skips the checks in readDocument, so the version is checked separately below.
    if (std::string error = readDocument(itemID, itemVersion, item, "", 1); !error.empty())
        return error;
    const bson::View found = item.found();
    if (static_cast<int32_t>(DataBase::getIntFromView(found, "SchemaVersion_EntityMeshTetItem", 0)) < 1)
        return "Too early version of document with entity ID" + std::to_string(itemID) +
               " (expected version at least 1)";
    const std::string name = found["Name"].getOr(std::string());
    const auto tetsID = static_cast<UID>(DataBase::getIntFromView(found, "MeshDataTetsID", 0));
    const auto tetsVersion = static_cast<UID>(DataBase::getIntFromView(found, "MeshDataTetsVersion", 0));
    // Recorded by item for readItemTetrahedra; the list beside it lets exportMesh prefetch the
    // tetrahedra of all items together.
    m_tetsPerItem[itemID] = {tetsID, tetsVersion};
    m_tetsReferences.emplace_back(tetsID, tetsVersion);
    // The counter goes on from the terminal faces, which exportMesh reads first. The item regions
    // therefore follow the terminal regions, just as the volume names follow the terminal names in
    // the file.
    m_regionPerItem[itemID] = regionCounter++;

    std::string material;
    // The property classes are built from JSON, so the stored part is converted to text first.
    // Without properties, a material selection or a model connection the material stays empty.
    if (const bson::Element properties = found["Properties"]; properties.is(bson::Type::Document)) {
        EntityProperties read;
        read.buildFromJSON(bson::toJson(properties.getDocument()), nullptr);
        const auto* selection = read.getProperty<EntityPropertiesEntityList>("Material");
        if (selection && application->getModelComponent())
            material = application->getModelComponent()->getCurrentMaterialName(selection);
    }
    // An entry is added even without a material, so the pairs keep one entry per item, in reading
    // order.
    m_materialPairs.emplace_back(name, material);
    return {};
}

std::string PHREECMeshExport::readItemTetrahedra(UID itemID, std::list<VolumeTetrahedron>& tetrahedra)
{
    // at() throws for an item that has not been through readMeshItem.
    const auto& [tetsID, tetsVersion] = m_tetsPerItem.at(itemID);
    Stored tets;
    if (std::string error = readDocument(tetsID, tetsVersion, tets, "EntityMeshTetItemDataTets", 1); !error.empty())
        return error;
    const int32_t region = m_regionPerItem.at(itemID);
    return readTetrahedra(tets.found(), region, tetrahedra);
}

std::string PHREECMeshExport::readTetrahedra(const bson::View& tetrahedra, int32_t region,
                                             std::list<VolumeTetrahedron>& result)
{
    // The nodes again count from 1 in the file, but their order is kept; all tetrahedra of an item
    // share its region.
    return readElements(tetrahedra, 4, [&](const int64_t* n) {
        result.push_back({static_cast<int32_t>(n[0] + 1), static_cast<int32_t>(n[1] + 1),
                          static_cast<int32_t>(n[2] + 1), static_cast<int32_t>(n[3] + 1), region});
    });
}

std::string PHREECMeshExport::exportMesh(const std::string&, const std::string&, UID meshID,
                                         const std::string& basePath, double metresPerUnit)
{
    // Materials are loaded before the items are read, because readMeshItem asks the model for
    // their names.
    if (components::ModelComponent* model = application->getModelComponent())
        model->loadMaterialInformation();
    const std::string meshPath = basePath + ".msh", modelPath = basePath + ".pmd";
    // Binary mode keeps the bytes as they are, where text mode on Windows would expand each 0x0a;
    // an older file of the same name is replaced.
    std::ofstream file(meshPath, std::ios::binary | std::ios::trunc);
    if (!file)
        return "Unable to create the file " + meshPath;

    // Prefetching by ID comes first each time, since the version passed to readDocument is then
    // taken from the prefetched entities.
    application->prefetchDocumentsFromStorage(UIDList{meshID});
    Stored mesh;
    if (std::string error =
            readDocument(meshID, application->getPrefetchedEntityVersion(meshID), mesh, "EntityMeshTet", 1);
        !error.empty())
        return error;
    const auto dataID = static_cast<UID>(DataBase::getIntFromView(mesh.found(), "MeshData", 0));
    const std::string meshName = mesh.found()["Name"].getOr(std::string());

    application->prefetchDocumentsFromStorage(UIDList{dataID});
    Stored data;
    if (std::string error =
            readDocument(dataID, application->getPrefetchedEntityVersion(dataID), data, "EntityMeshTetData", 1);
        !error.empty())
        return error;
    const auto field = [&](const char* name) { return static_cast<UID>(DataBase::getIntFromView(data.found(), name)); };
    const UID nodesID = field("MeshNodesID"), facesID = field("MeshFacesID");
    const UID nodesVersion = field("MeshNodesVersion"), facesVersion = field("MeshFacesVersion");
    DataBase::instance().prefetchDocumentsFromStorage(EntityVersions{{nodesID, nodesVersion}, {facesID, facesVersion}});

    // PHREEC reads millimetres.
    if (std::string error = writeMeshNodes(nodesID, nodesVersion, file, metresPerUnit / 1e-3); !error.empty())
        return error;

    const UIDList items = ModelServiceAPI::getIDsOfFolderItemsOfType(meshName + "/Mesh", "EntityMeshTetItem", true);
    if (!items.empty())
        application->prefetchDocumentsFromStorage(items);

    std::vector<std::string> terminalNames;
    std::list<BoundaryTriangle> triangles;
    // The triangles are gathered before they are written, because their number precedes them in
    // the file.
    if (std::string error = readMeshFaces(facesID, facesVersion, terminalNames, triangles); !error.empty())
        return error;
    // Three blocks: the count, the corners of all triangles, then the regions of all triangles in
    // the same order. Two triangles give the count, six node numbers and two regions.
    put<uint64_t>(file, triangles.size());
    for (const BoundaryTriangle& t : triangles) {
        put(file, t.node1);
        put(file, t.node2);
        put(file, t.node3);
    }
    for (const BoundaryTriangle& t : triangles)
        put(file, t.region);

    for (const UID item : items) {
        if (std::string error = readMeshItem(item, application->getPrefetchedEntityVersion(item)); !error.empty())
            return error;
    }
    // The items need a loop of their own above, so that the references to their tetrahedra are
    // complete when this call is made.
    DataBase::instance().prefetchDocumentsFromStorage(m_tetsReferences);
    std::list<VolumeTetrahedron> tetrahedra;
    for (const UID item : items) {
        if (std::string error = readItemTetrahedra(item, tetrahedra); !error.empty())
            return error;
    }
    std::vector<std::string> volumeNames;
    // Has to run after the items are read and before the names are counted, since it takes the
    // gathered pairs and the name list.
    buildVolumeMaterials(meshName, m_materialPairs, volumeNames);

    // Laid out like the triangles: count, corners, then regions.
    put<uint64_t>(file, tetrahedra.size());
    for (const VolumeTetrahedron& t : tetrahedra) {
        put(file, t.node1);
        put(file, t.node2);
        put(file, t.node3);
        put(file, t.node4);
    }
    for (const VolumeTetrahedron& t : tetrahedra)
        put(file, t.region);
    // One count covers both lists, terminals first. A name follows as its length and its bytes,
    // without an end mark.
    put<uint64_t>(file, terminalNames.size() + volumeNames.size());
    for (const std::vector<std::string>* names : {&terminalNames, &volumeNames}) {
        for (const std::string& name : *names) {
            put<uint64_t>(file, name.size());
            file.write(name.data(), static_cast<std::streamsize>(name.size()));
        }
    }
    // Closing flushes the buffer, so a full disk shows up in the check that follows and not after
    // success has been reported.
    file.close();
    if (!file)
        return "Unable to write the file " + meshPath;

    // The description names the mesh file without its folder, with either kind of slash as
    // separator: "C:\run\a.msh" is written as "a.msh".
    const size_t cut = meshPath.find_last_of("/\\");
    std::ofstream description(modelPath, std::ios::binary | std::ios::trunc);
    description << describeModel(cut == std::string::npos ? meshPath : meshPath.substr(cut + 1), terminalNames,
                                 volumeMaterials);
    description.close();
    if (!description)
        return "Unable to write the file " + modelPath;
    return {};
}

std::string PHREECMeshExport::cleanName(const std::string& name)
{
    std::string clean = name;
    for (char& c : clean) {
        // describeModel puts names between quotes, separated by commas, on lines of their own, so
        // these characters would break its syntax. The cast matters where char is signed: the
        // bytes of a UTF-8 letter would otherwise be negative, fall below 0x20 and be replaced.
        if (c == '\'' || c == '"' || c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '_';
    }
    return clean;
}

std::string PHREECMeshExport::describeModel(const std::string& meshFileName, const std::vector<std::string>& terminals,
                                            const std::vector<VolumeMaterial>& volumes)
{
    // Scientific notation with six decimals and a two-digit exponent, as "%e" writes it in the "C" locale.
    const auto number = [](double value) {
        char text[64];
        // to_chars ignores the locale, so the decimal sign is a point on any system. 2.5 becomes
        // "2.500000e+00", and the longest result is far below 64 characters.
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6).ptr;
        return std::string(text, end);
    };
    constexpr char end[] = "\r\n";
    std::string text =
        std::string("PHREEC CGNS Model") + end + meshFileName + end + "mm" + end + "electric" + end + "[";
    // The comma goes before each name but the first: two terminals a and b give ['a','b'], and
    // none gives [].
    for (size_t i = 0; i < terminals.size(); ++i)
        text += (i ? ",'" : "'") + terminals[i] + "'";
    text += std::string("]") + end;
    // One line per volume, in the fixed order permittivity, permeability, conductivity: "core =
    // 1.000000e+00, 2.000000e+00, 0.000000e+00".
    for (const VolumeMaterial& volume : volumes)
        text += volume.name + " = " + number(volume.permittivity) + ", " + number(volume.permeability) + ", " +
                number(volume.conductivity) + end;
    return text;
}

} // namespace bv::phreec
