/*
 * Turns the mesh held in gmsh's current model into stored entities: nodes, surface triangles, and
 * an item of tetrahedra per volume. convertNodes must run first, as it builds the table from gmsh
 * tags to node indices, and convertFaces next, as it records the first triangle and the edges of
 * the surfaces. Those records let the items refer to faces with a sign for the side and leave out
 * surface edges. storeFaces comes after the items, since storeMeshItem still adds annotations to
 * the faces. Surfaces that gmsh could not handle are stored separately as annotations.
 */
#include "VolumeMesherService/Entities/GmshMeshConverter.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/Annotations/EntityAnnotation.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Entities/FaceAnnotationMap.h"
#include "VolumeMesherService/Gmsh/GmshLogMonitor.h"
#include "VolumeMesherService/Pipeline/WorkingFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace bv::tetMesher {

namespace {

// Makes a key that is the same for a triangle whatever its first node or direction: (9, 5, 8) and
// (8, 5, 9) both become (5, 8, 9).
std::array<size_t, 3> sorted(std::array<size_t, 3> triple)
{
    std::ranges::sort(triple);
    return triple;
}

/// +1 when (a, b, c) is a cyclic rotation of `face`, -1 when of its reverse, 0 when the nodes differ.
int compareOrientation(const std::array<size_t, 3>& face, size_t a, size_t b, size_t c)
{
    // With face (5, 8, 9), the triple (8, 9, 5) matches at r = 1 and gives 1, while (5, 9, 8)
    // matches reversed at r = 0 and gives -1.
    for (int r = 0; r < 3; ++r) {
        if (face[r] == a && face[(r + 1) % 3] == b && face[(r + 2) % 3] == c)
            return 1;
        if (face[r] == a && face[(r + 1) % 3] == c && face[(r + 2) % 3] == b)
            return -1;
    }
    return 0;
}

} // namespace

// Without a connected UI the text is dropped, so that a conversion does not depend on a client.
void GmshMeshConverter::display(const std::string& text) const
{
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->displayMessage(text);
}

UID GmshMeshConverter::newUID() const
{
    return m_application->getModelComponent()->createEntityUID();
}

void GmshMeshConverter::convertNodes()
{
    const gmsh::Nodes nodes = gmsh::getNodes();
    // Tags may have gaps, so the table is sized by the largest: tags 1, 2 and 5 give six entries,
    // and m_nodeIndex[5] is 2. Without nodes it keeps one entry.
    const size_t largest = nodes.tags.empty() ? 0 : *std::ranges::max_element(nodes.tags);
    m_nodeIndex.assign(largest + 1, 0);
    m_nodeCount = nodes.tags.size();
    m_mesh->setNumberOfNodes(m_nodeCount);
    for (size_t j = 0; j < nodes.tags.size(); ++j) {
        m_mesh->setNodeCoordX(j, nodes.coordinates[3 * j]);
        m_mesh->setNodeCoordY(j, nodes.coordinates[3 * j + 1]);
        m_mesh->setNodeCoordZ(j, nodes.coordinates[3 * j + 2]);
        m_nodeIndex[nodes.tags[j]] = j;
    }
    EntityMeshTetData& data = *m_mesh->getMeshData();
    EntityMeshTetNodes& table = data.loadMeshNodes();
    table.setEntityID(newUID());
    data.storeMeshNodes();
    m_application->getModelComponent()->addNewDataEntity(table.getEntityID(), table.getEntityStorageVersion(),
                                                         data.getEntityID());
}

// Creates a face entity for each surface, even when gmsh has no element block for it or several;
// such a face has no triangles.
void GmshMeshConverter::convertFaces()
{
    for (const auto& [dimension, surface] : gmsh::getEntities(2)) {
        const std::vector<gmsh::ElementBlock> blocks = gmsh::getElements(2, surface);
        auto face = std::make_unique<EntityMeshTetFace>(newUID(), nullptr, nullptr, nullptr);
        face->setSurfaceId(surface);
        BoundingBox box;
        if (blocks.size() == 1) {
            const gmsh::ElementBlock& block = blocks.front();
            const int n = gmsh::getNodesPerElement(block.type);
            if (block.nodes.size() >= 3) {
                const std::array<size_t, 3> first{block.nodes[0], block.nodes[1], block.nodes[2]};
                // One triangle per surface is enough to find the surface again from a tetrahedron
                // and to compare directions. Only the three corners count, which gmsh lists first
                // in elements of higher order too.
                m_firstTriangles[surface] = first;
                m_surfaceOfTriangle.emplace(sorted(first), surface);
            }
            if (n > 0) {
                const size_t count = block.tags.size();
                face->setNumberTriangles(count);
                m_triangleCount += count;
                for (size_t e = 0; e < count; ++e) {
                    EntityMeshTetTriangle& triangle = face->getTriangle(e);
                    triangle.setNumberOfNodes(n);
                    for (int k = 0; k < n; ++k) {
                        const UID node = m_nodeIndex[block.nodes[e * n + k]];
                        triangle.setNode(k, node);
                        double xyz[3];
                        m_mesh->getNodeCoords(node, xyz);
                        box.extend(xyz[0], xyz[1], xyz[2]);
                    }
                }
            }
        }
        std::vector<size_t>& edges = m_surfaceEdges[surface];
        // These are gmsh's types for triangles of first, second and third order. The pairs stay
        // gmsh tags, as storeTetEdges compares them with tags.
        for (int type : {2, 9, 21}) {
            const std::vector<size_t> pairs = gmsh::getElementEdgeNodes(type, surface);
            edges.insert(edges.end(), pairs.begin(), pairs.end());
        }
        face->setBoundingBox(box);
        m_mesh->setFace(surface, std::move(face));
    }
    m_mesh->getMeshData()->loadMeshFaces().setEntityID(newUID());
}

// Fills the item with the tetrahedra of a volume and returns false when gmsh has no element block
// for it or more than one. tetsAroundNodes is filled for getFaceOrientation and must have an entry
// for each mesh node; collectedFaces is for imported meshes, where no surface list is passed in.
// Either may be null.
bool GmshMeshConverter::readTets(EntityMeshTetItem& item, int volume, TetsAroundNodes* tetsAroundNodes,
                                 std::vector<int>* collectedFaces)
{
    const std::vector<gmsh::ElementBlock> blocks = gmsh::getElements(3, volume);
    if (blocks.size() != 1)
        return false;
    const gmsh::ElementBlock& block = blocks.front();
    const int n = gmsh::getNodesPerElement(block.type);
    if (n <= 0)
        return false;
    const size_t count = block.tags.size();
    item.setNumberTets(count);
    m_tetrahedronCount += count;
    std::set<int> seenFaces;
    for (size_t j = 0; j < count; ++j) {
        const size_t* const tags = &block.nodes[j * n];
        item.setNumberOfTetNodes(j, n);
        for (int k = 0; k < n; ++k) {
            const UID node = m_nodeIndex[tags[k]];
            item.setTetNode(j, k, node);
            if (tetsAroundNodes && k < 4)
                (*tetsAroundNodes)[node].push_back(j);
        }
        if (collectedFaces) {
            // The outward faces of a tetrahedron (q0, q1, q2, q3).
            const size_t q[4] = {tags[0], tags[1], tags[2], tags[3]};
            const std::array<size_t, 3> faces[4] = {
                {q[0], q[1], q[3]}, {q[1], q[2], q[3]}, {q[0], q[3], q[2]}, {q[0], q[2], q[1]}};
            for (const auto& face : faces) {
                // A hit needs the first triangle of a surface to be a face of this tetrahedron;
                // the other triangles of the surface are passed over.
                const auto found = m_surfaceOfTriangle.find(sorted(face));
                if (found == m_surfaceOfTriangle.end())
                    continue;
                const int sign = compareOrientation(m_firstTriangles[found->second], face[0], face[1], face[2]);
                // The sign is 1 when the surface's triangle points out of the volume. Both signs
                // are noted separately, so a surface 7 with tetrahedra of this volume on both
                // sides is listed as 7 and as -7.
                if (sign != 0 && seenFaces.insert(sign * found->second).second)
                    collectedFaces->push_back(sign * found->second);
            }
        }
    }
    return true;
}

// Must follow convertFaces, whose edge lists are subtracted here. An item whose volume gives no
// edge pairs is left without edges.
void GmshMeshConverter::storeTetEdges(EntityMeshTetItem& item, int volume)
{
    for (int type : {4, 11, 29}) {
        std::vector<size_t> pairs;
        try {
            pairs = gmsh::getElementEdgeNodes(type, volume);
        } catch (const std::exception&) {
            continue;
        }
        if (pairs.empty())
            continue;
        std::set<std::pair<size_t, size_t>> edges;
        // An edge shared by several tetrahedra can come back repeatedly and in both directions;
        // putting the smaller tag first makes (12, 4) and (4, 12) the same entry.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            edges.emplace(std::min(pairs[i], pairs[i + 1]), std::max(pairs[i], pairs[i + 1]));
        // The item keeps the interior edges; those of the surfaces are drawn with the faces.
        for (const auto& [surface, surfacePairs] : m_surfaceEdges) {
            for (size_t i = 0; i + 1 < surfacePairs.size(); i += 2)
                edges.erase(
                    {std::min(surfacePairs[i], surfacePairs[i + 1]), std::max(surfacePairs[i], surfacePairs[i + 1])});
        }
        item.setNumberTetEdges(edges.size());
        size_t e = 0;
        for (const auto& [low, high] : edges) {
            const UID nodes[2] = {m_nodeIndex[low], m_nodeIndex[high]};
            item.setTetEdgeNodes(e++, nodes);
        }
    }
}

// Tells whether the surface's triangles point out of the item. Compares mesh node indices, unlike
// readTets, which compares gmsh tags, and needs the lists that readTets has filled for this item.
// A surface without a recorded triangle counts as outward, and one whose first triangle belongs to
// no tetrahedron of the item as not outward.
bool GmshMeshConverter::getFaceOrientation(int surface, const EntityMeshTetItem& item,
                                           const TetsAroundNodes& tetsAroundNodes) const
{
    const auto found = m_firstTriangles.find(surface);
    if (found == m_firstTriangles.end())
        return true;
    const size_t a = m_nodeIndex[found->second[0]];
    const size_t b = m_nodeIndex[found->second[1]];
    const size_t c = m_nodeIndex[found->second[2]];
    auto& tets = const_cast<EntityMeshTetItem&>(item).loadTets();
    // A tetrahedron with this triangle as a face must contain node a, so those around a suffice.
    for (size_t t : tetsAroundNodes[a]) {
        const size_t q[4] = {tets.getTetNode(t, 0), tets.getTetNode(t, 1), tets.getTetNode(t, 2),
                             tets.getTetNode(t, 3)};
        const std::array<size_t, 3> faces[4] = {
            {q[1], q[2], q[3]}, {q[0], q[3], q[2]}, {q[0], q[2], q[1]}, {q[0], q[1], q[3]}};
        for (const auto& face : faces) {
            if (const int sign = compareOrientation(face, a, b, c); sign != 0)
                return sign > 0;
        }
    }
    return false;
}

// Reads the coordinates from gmsh on first use and keeps them, so it works without convertNodes
// but does not see nodes changed later. An unknown tag gives the origin.
const std::array<double, 3>& GmshMeshConverter::getGmshNode(size_t tag)
{
    if (m_gmshNodes.empty()) {
        const gmsh::Nodes nodes = gmsh::getNodes();
        for (size_t j = 0; j < nodes.tags.size(); ++j)
            m_gmshNodes[nodes.tags[j]] = {nodes.coordinates[3 * j], nodes.coordinates[3 * j + 1],
                                          nodes.coordinates[3 * j + 2]};
    }
    static const std::array<double, 3> origin{};
    const auto found = m_gmshNodes.find(tag);
    return found == m_gmshNodes.end() ? origin : found->second;
}

// Stores an annotation for each listed surface that the log calls invalid, and returns their tags
// as in "4, 7", or an empty text. A surface is left out if it and all volumes next to it have
// elements after all.
std::string GmshMeshConverter::storeErrorSurfaces(const std::string& itemName, const gmsh::DimTags& surfaces,
                                                  GmshLogMonitor& log)
{
    const std::string meshPrefix = m_mesh->getName() + "/Mesh";
    // With mesh "Meshes/Tet 1" the item "Meshes/Tet 1/Mesh/Gear" leaves "/Gear", and its
    // annotations go below "Meshes/Tet 1/Mesh Errors/Gear". The minimum keeps substr in range for
    // a shorter name.
    const std::string relative = itemName.substr(std::min(meshPrefix.size(), itemName.size()));
    std::string errors;
    for (const auto& [dimension, surface] : surfaces) {
        if (!log.getInvalidSurfaces().contains(surface))
            continue;
        const std::vector<gmsh::ElementBlock> elements = gmsh::getElements(2, surface);
        const bool meshed = !elements.empty() && !elements.front().tags.empty();
        if (meshed) {
            bool allMeshed = true;
            for (int volume : gmsh::getUpwardAdjacencies(2, surface))
                allMeshed = allMeshed && !gmsh::getElements(3, volume).empty();
            if (allMeshed)
                continue;
        }
        errors += (errors.empty() ? "" : ", ") + std::to_string(surface);

        auto annotation = std::make_unique<EntityAnnotation>(newUID(), nullptr, nullptr, nullptr);
        annotation->getAnnotationData()->setEntityID(newUID());
        annotation->registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application->getServiceName());
        // Draws only plain three-node triangles; elements with more nodes could not be read from
        // the flat list in steps of three.
        if (meshed && elements.front().nodes.size() == 3 * elements.front().tags.size()) {
            const std::vector<size_t>& nodes = elements.front().nodes;
            for (size_t t = 0; t + 2 < nodes.size(); t += 3) {
                const std::array<double, 3>& a = getGmshNode(nodes[t]);
                const std::array<double, 3>& b = getGmshNode(nodes[t + 1]);
                const std::array<double, 3>& c = getGmshNode(nodes[t + 2]);
                annotation->addTriangle(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], 1, 0.65, 0);
            }
        }
        const std::vector<std::string> intersections = log.getIntersections(surface);
        for (std::string text : intersections) {
            for (char& c : text)
                if (c == '(' || c == ')' || c == ',')
                    c = ' ';
            std::istringstream reader(text);
            // "(1.5, 2, 3)" has become three numbers parted by blanks. The classic locale keeps
            // the point as decimal sign whatever the global locale is; text that does not give
            // three numbers is skipped.
            reader.imbue(std::locale::classic());
            std::array<double, 3> point{};
            if (!(reader >> point[0] >> point[1] >> point[2]))
                continue;
            annotation->addPoint(point[0], point[1], point[2], 1, 0, 0);
            // Points are merged when equal in all coordinates, also across calls, so that the
            // report names a point once with the surfaces it lies on.
            auto found = std::ranges::find(m_intersectionPoints, point, &IntersectionPoint::first);
            if (found == m_intersectionPoints.end())
                found = m_intersectionPoints.insert(found, {point, {}});
            if (std::ranges::find(found->second, surface) == found->second.end())
                found->second.push_back(surface);
        }
        // Nothing else marks this surface, so the centre of its bounding box does: a box from (0,
        // 0, 0) to (2, 4, 6) gives (1, 2, 3).
        if (intersections.empty() && !meshed) {
            const std::array<double, 6> box = gmsh::getBoundingBox(2, surface);
            annotation->addPoint((box[0] + box[3]) / 2, (box[1] + box[4]) / 2, (box[2] + box[5]) / 2, 1, 0, 0);
        }
        annotation->setName(m_mesh->getName() + "/Mesh Errors" + relative + "/Error surface " +
                            std::to_string(surface));
        annotation->setInitiallyHidden(true);
        annotation->storeToDataBase();
        components::ModelComponent* const model = m_application->getModelComponent();
        model->addNewTopologyEntity(annotation->getEntityID(), annotation->getEntityStorageVersion(), true);
        EntityAnnotationData* const data = annotation->getAnnotationData();
        model->addNewDataEntity(data->getEntityID(), data->getEntityStorageVersion(), annotation->getEntityID());
    }
    return errors;
}

// Builds and stores the item for a volume made from a shape: tetrahedra and edges, signed faces,
// then solver properties and colour taken from the shape. Needs convertNodes and convertFaces
// before it, and tetsAroundNodes must hold only empty lists on entry.
void GmshMeshConverter::storeMeshItem(const std::string& itemName, EntityGeometry& shape, int volume,
                                      const gmsh::DimTags& surfaces, bool background, TetsAroundNodes& tetsAroundNodes,
                                      const std::string& materialsFolder, UID materialsFolderID,
                                      FaceAnnotationMap& annotations)
{
    auto owned = std::make_unique<EntityMeshTetItem>(0, nullptr, nullptr, nullptr);
    EntityMeshTetItem& item = *owned;
    m_items.push_back(std::move(owned));
    item.setName(itemName);
    item.setMesh(m_mesh);
    item.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application->getServiceName());

    // The run has refused volumes without tetrahedra before it stores anything; an item without them is no mesh.
    if (!readTets(item, volume, &tetsAroundNodes, nullptr))
        throw "ERROR: No tetrahedrons generated for shape: " + itemName + "\n";
    storeTetEdges(item, volume);

    item.setNumberFaces(surfaces.size());
    for (size_t f = 0; f < surfaces.size(); ++f) {
        const int surface = surfaces[f].second;
        const bool outward = getFaceOrientation(surface, item, tetsAroundNodes);
        // Two items on either side of surface 7 thus refer to the same triangles, one as 7 and the
        // other as -7.
        item.setFace(f, outward ? surface : -surface);
        if (EntityMeshTetFace* face = m_mesh->getFace(surface)) {
            for (UID id : annotations.getAnnotationIDs(surface))
                face->addAnnotation(outward, id);
        }
    }
    // The lists are kept for the next item: empty only what this one filled.
    EntityMeshTetItemDataTets& tets = item.loadTets();
    for (size_t t = 0; t < tets.getNumberTets(); ++t)
        for (int k = 0; k < 4; ++k)
            tetsAroundNodes[tets.getTetNode(t, k)].clear();

    EntityProperties& properties = item.getProperties();
    for (const std::string& name : shape.getProperties().getListOfPropertiesForGroup("Solver")) {
        const EntityPropertiesBase* const original = shape.getProperties().getProperty(name, "Solver");
        // A setting that the item already has is left as it is; the others are copied and made
        // editable.
        if (!original || properties.propertyExists(name, "Solver"))
            continue;
        std::unique_ptr<EntityPropertiesBase> copy = original->createCopy();
        copy->setReadOnly(false);
        properties.createProperty(std::move(copy), "Solver");
    }
    // The shape's solver settings may already have brought a material; only otherwise is an unset
    // choice from the materials folder added.
    if (!properties.getProperty<EntityPropertiesEntityList>("Material"))
        EntityPropertiesEntityList::createProperty("Solver", "Material", materialsFolder, materialsFolderID, "",
                                                   invalidUID, "", properties);
    std::array<double, 3> color{0.8, 0.8, 0.8};
    if (const auto* shapeColor = shape.getProperties().getProperty<EntityPropertiesColor>("Color"))
        color = {shapeColor->getColorR(), shapeColor->getColorG(), shapeColor->getColorB()};
    finishItem(item, color, !background);
}

// Counterpart of storeMeshItem for a mesh without a shape: the faces come from the tetrahedra, and
// the colour from the caller. The item is stored even when its tetrahedra cannot be read.
void GmshMeshConverter::storeImportedMeshItem(const std::string& itemName, int volume,
                                              const std::array<double, 3>& color, const std::string& materialsFolder,
                                              UID materialsFolderID)
{
    auto owned = std::make_unique<EntityMeshTetItem>(0, nullptr, nullptr, nullptr);
    EntityMeshTetItem& item = *owned;
    m_items.push_back(std::move(owned));
    item.setName(itemName);
    item.setMesh(m_mesh);
    item.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application->getServiceName());

    std::vector<int> faces;
    bool hasTets = false;
    try {
        hasTets = readTets(item, volume, nullptr, &faces);
    } catch (const std::exception&) {
        display("ERROR: No tetrahedrons available for shape: " + itemName + "\n");
    }
    if (hasTets)
        storeTetEdges(item, volume);
    item.setNumberFaces(faces.size());
    for (size_t f = 0; f < faces.size(); ++f)
        item.setFace(f, faces[f]);
    EntityPropertiesEntityList::createProperty("Solver", "Material", materialsFolder, materialsFolderID, "", invalidUID,
                                               "", item.getProperties());
    finishItem(item, color, true);
}

void GmshMeshConverter::finishItem(EntityMeshTetItem& item, const std::array<double, 3>& color, bool forceVisible)
{
    // Colour parts run from 0 to 1 and are rounded to the range 0 to 255: 0.8 gives 204.5, cut to
    // 204.
    EntityPropertiesColor::createProperty(
        "Appearance", "Color", {int(color[0] * 255 + 0.5), int(color[1] * 255 + 0.5), int(color[2] * 255 + 0.5)}, "",
        item.getProperties());
    item.setColor(color[0], color[1], color[2]);
    item.setInitiallyHidden(true);
    item.updateStatistics();
    // The item was created with ID 0. The IDs are assigned before storing, and the versions passed
    // to the model are read after it, so this order matters.
    item.setEntityID(newUID());
    item.loadTets().setEntityID(newUID());
    if (EntityMeshTetItemDataTetedges* edges = item.getMeshDataTetEdges())
        edges->setEntityID(newUID());
    item.storeToDataBase();

    components::ModelComponent* const model = m_application->getModelComponent();
    model->addNewTopologyEntity(item.getEntityID(), item.getEntityStorageVersion(), forceVisible);
    EntityMeshTetItemDataTets& tets = item.loadTets();
    model->addNewDataEntity(tets.getEntityID(), tets.getEntityStorageVersion(), item.getEntityID());
    if (EntityMeshTetItemDataTetedges* edges = item.getMeshDataTetEdges())
        model->addNewDataEntity(edges->getEntityID(), edges->getEntityStorageVersion(), item.getEntityID());
}

// Stores the faces and lists them in the model as a tree: mesh data, face table, single faces. The
// table got its ID in convertFaces, which must have run.
void GmshMeshConverter::storeFaces()
{
    EntityMeshTetData& data = *m_mesh->getMeshData();
    data.storeMeshFaces();
    EntityMeshTetFaceData& faces = data.loadMeshFaces();
    components::ModelComponent* const model = m_application->getModelComponent();
    model->addNewDataEntity(faces.getEntityID(), faces.getEntityStorageVersion(), data.getEntityID());
    for (const auto& [surface, first] : faces.getAllFaces())
        model->addNewDataEntity(first->getEntityID(), first->getEntityStorageVersion(), faces.getEntityID());
}

// Keeps gmsh's own form of the mesh, written as text, in a binary data entity beside the converted
// one. The mesh data only receives the entity's ID here and is not stored by this method.
bool GmshMeshConverter::storeGmshMeshFile()
{
    const WorkingFolder folder;
    const std::string path = folder.getPath() + "/out.msh";
    gmsh::setNumber("Mesh.Binary", 0);
    gmsh::write(path);

    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Also catches a file that could not be opened, since that state is neither good nor end of
    // file.
    if (!file.good() && !file.eof())
        throw std::runtime_error("The mesh file " + path + " cannot be read");
    EntityBinaryData binary(newUID(), nullptr, nullptr, nullptr);
    binary.setData(std::move(bytes));
    binary.storeToDataBase();
    EntityMeshTetData& data = *m_mesh->getMeshData();
    m_application->getModelComponent()->addNewDataEntity(binary.getEntityID(), binary.getEntityStorageVersion(),
                                                         data.getEntityID());
    data.setGmshDataStorageId(binary.getEntityID());
    return true;
}

// Shows what storeErrorSurfaces has gathered, so it belongs after those calls; without any points
// nothing is displayed.
void GmshMeshConverter::reportIntersectionPoints() const
{
    std::string report;
    for (const auto& [point, surfaces] : m_intersectionPoints) {
        std::ostringstream line;
        line.imbue(std::locale::classic());
        line << "The point (" << point[0] << ", " << point[1] << ", " << point[2]
             << ") intersects with the following surfaces: ";
        for (size_t i = 0; i < surfaces.size(); ++i)
            line << (i ? ", " : "") << surfaces[i];
        report += line.str() + "\n";
    }
    if (!report.empty())
        display(report);
}

} // namespace bv::tetMesher
