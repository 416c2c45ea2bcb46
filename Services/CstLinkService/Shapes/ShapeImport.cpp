// Application: the project's shapes as faceted geometry entities, the cable harness, and the rebuild of a harness whose
// properties the user changed.

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/SmartParts/EntityCableHarness.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/ToolLinks.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Text/String.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "CstLinkService/Application/Application.h"
#include "CstLinkService/Results/Result1DData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace bv::cstLink {

namespace {

namespace linkKeys = keys::toolLinks;

// Used both to create and to delete the harness, so the two must keep sharing it.
constexpr char harnessName[] = "Geometry/[Cable Harness]";

// Maps a colour fraction from 0 to 1 onto 0 to 255 and cuts off the rest: 0.5 gives 127.5 and so
// 127. Values outside that range are not clamped.
int channel(double fraction)
{
    return static_cast<int>(fraction * 255);
}

} // namespace

// Looks up both folders in the model and returns their IDs, geometry first and materials second.
// It throws if either is absent, so callers ask for them before they create any entity.
std::pair<UID, UID> Application::requireShapeFolders() const
{
    UID ids[2] = {};
    const char* const folders[] = {"Geometry", "Materials"};
    for (int index = 0; index < 2; ++index) {
        EntityInformation folder;
        if (!ModelServiceAPI::getEntityInformation(folders[index], folder))
            throw std::runtime_error(std::string("The project has no folder \"") + folders[index] +
                                     "\" for the shapes");
        ids[index] = folder.getEntityID();
    }
    return {ids[0], ids[1]};
}

// Reads shape and material from alternating lines. The views point into the text and are copied
// into strings only when a pair is kept.
std::vector<std::pair<std::string, std::string>> Application::readShapeMaterials(const std::string& text)
{
    std::vector<std::string_view> lines;
    for (size_t position = 0; position < text.size();)
        lines.push_back(nextConnectorLine(text, position));
    std::vector<std::pair<std::string, std::string>> pairs;
    // The condition needs a full pair, so a last line without a partner is dropped: of five lines,
    // two pairs are read. A pair with an empty half is skipped, but still uses up its two lines
    // and keeps the later ones in step.
    for (size_t line = 0; line + 1 < lines.size(); line += 2) {
        if (!lines[line].empty() && !lines[line + 1].empty())
            pairs.emplace_back(lines[line], lines[line + 1]);
    }
    return pairs;
}

// Compares the shapes that the project names now with those in the record and removes the ones no
// longer named. It also fills m_shapeMaterials, from which createGeometryEntity() takes each
// shape's material, so it belongs before importShapesTriangles().
void Application::importShapesInformation(const std::string& text)
{
    // Starts with every recorded shape as not named. With A and B recorded and B and C in the
    // text, only A stays false and is removed. The separate map also lets removeShape() erase from
    // the record without disturbing a loop over it.
    std::map<std::string, bool> seen;
    for (const auto& [shape, hash] : m_information.getRecord().shapeHashes)
        seen[shape] = false;
    for (const auto& [shape, material] : readShapeMaterials(text)) {
        m_shapeMaterials[shape] = material;
        seen[shape] = true;
    }
    for (const auto& [shape, named] : seen) {
        if (!named)
            m_information.removeShape(shape);
    }
}

// Names, triangles and hashes are three parallel lists, in which the same index means the same
// shape.
void Application::importShapesTriangles(const JsonDocument& request)
{
    const std::vector<std::string> names = json::getStringVector(request, linkKeys::FileName);
    const std::vector<std::string> contents = json::getStringVector(request, linkKeys::FileContent);
    const std::vector<std::string> hashes = json::getStringVector(request, linkKeys::FileHash);
    if (names.size() != contents.size() || names.size() != hashes.size())
        throw std::runtime_error("The shapes' names, triangles and hashes differ in number");
    // Every shape is read before any is stored, so that a damaged text fails the request and stores none of them.
    std::vector<Facets> facets(names.size());
    for (size_t shape = 0; shape < names.size(); ++shape) {
        try {
            readFacets(contents[shape], facets[shape].nodes, facets[shape].triangles);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("The triangles of the shape \"" + names[shape] +
                                     "\" cannot be read: " + error.what() + ". No shape of this request is stored.");
        }
    }
    // Asked for after all texts are read and before the first entity is created, so a missing
    // folder also stores no shape.
    const auto [geometry, materials] = requireShapeFolders();
    for (size_t shape = 0; shape < names.size(); ++shape) {
        createGeometryEntity(names[shape], std::move(facets[shape]), geometry, materials);
        // The hash is recorded only once the entity has been created. If creation throws, the
        // record does not claim that this shape was uploaded.
        m_information.setShapeHash(names[shape], hashes[shape]);
    }
}

// Collects the corners of "vertex" lines in threes and makes a triangle of each three; all other
// lines, such as stored normals, are passed over. Throws if a coordinate is no finite number or
// the text ends within a triangle.
void Application::readFacets(const std::string& text, std::vector<Geometry::Node>& nodes,
                             std::list<Geometry::Triangle>& triangles)
{
    // The text is scanned in place: the first word of a line decides, and only "vertex" lines are read further.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // Cuts the next word off the front of the view and returns it. At the end of the line the word
    // is empty.
    const auto nextWord = [&](std::string_view& line) {
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        size_t length = 0;
        while (length < line.size() && !isBlank(line[length]))
            ++length;
        const std::string_view word = line.substr(0, length);
        line.remove_prefix(length);
        return word;
    };
    // Ignores case, so "VERTEX" counts too, while the size check keeps out longer words such as
    // "vertices".
    const auto isVertex = [](std::string_view word) {
        constexpr std::string_view vertex = "vertex";
        return word.size() == vertex.size() && std::equal(word.begin(), word.end(), vertex.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };

    // New nodes are gathered here and handed over at the end, so the caller's nodes stay untouched
    // if the text proves damaged.
    std::vector<Geometry::Node> added;
    std::array<std::array<double, 3>, 3> corners{};
    int corner = 0;
    size_t position = 0, lineNumber = 0;
    for (std::optional<std::string_view> read; (read = String::nextLine(text, position));) {
        std::string_view line = *read;
        ++lineNumber;
        if (!isVertex(nextWord(line)))
            continue;
        // Each pass takes one more word from the line; words after the third coordinate are
        // ignored.
        for (double& coordinate : corners[corner]) {
            const std::string_view number = nextWord(line);
            const std::optional<double> value = readConnectorNumber(number);
            if (!value)
                throw std::runtime_error("line " + std::to_string(lineNumber) + " (\"" + String::trim(*read) +
                                         "\") has the coordinate \"" + std::string(number) +
                                         "\", which is no finite number");
            coordinate = *value;
        }
        if (++corner < 3)
            continue;
        corner = 0;
        const auto& [p0, p1, p2] = corners;
        // The normal is the cross product of the two edges from the first corner, scaled to length
        // 1, so the order of the corners decides its direction. Corners (0,0,0), (2,0,0) and
        // (0,2,0) give (0,0,4) and then (0,0,1).
        const std::array<double, 3> a{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const std::array<double, 3> b{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        std::array<double, 3> normal{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        // A degenerate triangle has no plane; its normal stays zero rather than dividing by zero.
        for (double& component : normal)
            component = length > 0 ? component / length : 0.0;
        // The index counts the caller's nodes as well as those not yet handed over. With none
        // before, the second triangle gets the nodes 3, 4 and 5. Corners are not shared between
        // triangles, since each node carries the normal of its own triangle.
        const uint64_t first = nodes.size() + added.size();
        for (const auto& point : corners) {
            Geometry::Node& node = added.emplace_back();
            node.setCoords(point[0], point[1], point[2]);
            node.setNormals(normal[0], normal[1], normal[2]);
        }
        triangles.emplace_back(first, first + 1, first + 2, 0);
    }
    // One or two corners left over mean that the text was cut short.
    if (corner != 0)
        throw std::runtime_error("it ends within a triangle, after " + std::to_string(corner) + " of its vertices");
    nodes.insert(nodes.end(), added.begin(), added.end());
}

// Builds the entity of one shape with its colour, material and facets, stores it and collects it
// for the commit. The triangles come by value so that their nodes can be moved into the entity
// instead of copied.
void Application::createGeometryEntity(const std::string& shape, Facets triangles, UID geometryFolder,
                                       UID materialsFolder)
{
    components::ModelComponent& model = requireModel();
    const std::string material = m_shapeMaterials[shape];
    // try_emplace() returns the known colour or adds a value-initialised one, so a material
    // without a colour does not stop the import.
    const std::array<double, 3> colour = m_materialColours.try_emplace(material).first->second;

    EntityGeometry geometry(model.createEntityUID());
    const UID facetsID = model.createEntityUID();
    geometry.setName(geometryEntityName(shape));
    geometry.setTreeItemEditable(false);
    geometry.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    geometry.createProperties(channel(colour[0]), channel(colour[1]), channel(colour[2]), "Geometry", geometryFolder,
                              "Materials", materialsFolder);
    if (auto* property = geometry.getProperties().getProperty<EntityPropertiesEntityList>("Material"))
        property->setValueName(material);
    EntityFacetData* const facets = geometry.getFacets();
    facets->setEntityID(facetsID);
    facets->getNodeVector() = std::move(triangles.nodes);
    facets->getTriangleList() = std::move(triangles.triangles);
    geometry.getProperties().setAllPropertiesReadOnly();
    geometry.storeToDataBase();
    // The facets and the brep are collected as data that belongs to the geometry entity, the
    // geometry itself as a topology entity. This follows the store, so that the IDs and versions
    // are those of the stored entities.
    model.addNewDataEntity(facets->getEntityID(), facets->getEntityStorageVersion(), geometry.getEntityID());
    model.addNewDataEntity(geometry.getBrepEntity()->getEntityID(), geometry.getBrepEntity()->getEntityStorageVersion(),
                           geometry.getEntityID());
    model.addNewTopologyEntity(geometry.getEntityID(), geometry.getEntityStorageVersion(), false);
}

// The hash decides what happens: an empty one deletes the harness, one without text only updates
// the record, and one with text creates the harness entity.
void Application::importHarnessData(const std::string& text, const std::string& hash)
{
    m_information.setHarnessHash(hash);
    if (hash.empty()) {
        ModelServiceAPI::deleteEntityFromModel(harnessName, false);
        return;
    }
    if (text.empty())
        return;
    const auto [geometry, materials] = requireShapeFolders();
    components::ModelComponent& model = requireModel();

    EntityCableHarness harness(model.createEntityUID());
    const UID facetsID = model.createEntityUID(), dataID = model.createEntityUID();
    harness.setName(harnessName);
    harness.setTreeItemEditable(false);
    harness.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    harness.createProperties(150, 150, 240, "Geometry", geometry, "Materials", materials);
    harness.getFacets()->setEntityID(facetsID);
    harness.getData()->setEntityID(dataID);
    // The size includes the terminating zero.
    harness.getData()->setData(text.c_str(), text.size() + 1);
    harness.updatePart();
    // The order matters: everything is locked first and the radius then released, so that it is
    // the one property left for the user to edit. The other way round, the radius would be locked
    // again.
    harness.getProperties().setAllPropertiesReadOnly();
    if (auto* radius = harness.getProperties().getProperty("Cable radius"))
        radius->setReadOnly(false);
    harness.storeToDataBase();
    const EntityBase* const parts[] = {harness.getFacets(), harness.getBrepEntity(), harness.getData()};
    for (const EntityBase* data : parts)
        model.addNewDataEntity(data->getEntityID(), data->getEntityStorageVersion(), harness.getEntityID());
    model.addNewTopologyEntity(harness.getEntityID(), harness.getEntityStorageVersion(), false);
}

// Rebuilds the shape of each changed harness from its current properties and passes the new
// geometry on to the model service.
void Application::propertyChanged(JsonDocument& event)
{
    const std::vector<UID> ids = json::getUInt64Vector(event, keys::model::IDList);
    const std::vector<UID> versions = json::getUInt64Vector(event, keys::model::VersionList);
    components::ModelComponent& model = requireModel();
    // IDs and versions belong together by index; entries without a partner in the other list are
    // ignored.
    for (size_t index = 0; index < ids.size() && index < versions.size(); ++index) {
        const std::unique_ptr<EntityCableHarness> harness =
            EntityAPI::read<EntityCableHarness>(ids[index], versions[index]);
        if (!harness)
            continue;
        // The old brep and facets are dropped and get new entity IDs before updatePart() fills
        // them again, while the harness keeps its own ID.
        harness->resetBrep();
        harness->resetFacets();
        harness->getBrepEntity()->setEntityID(model.createEntityUID());
        harness->getFacets()->setEntityID(model.createEntityUID());
        harness->updatePart();
        harness->storeToDataBase();
        std::string reply;
        // Sent after the store, since the message names the brep and facets by their new IDs and
        // stored versions.
        model.sendMessage(false,
                          JsonDocument()
                              .add(keys::Action, actions::modelSession::UpdateGeometry)
                              .add(keys::model::EntityID, harness->getEntityID())
                              .add(keys::modelSession::BrepID, harness->getBrepEntity()->getEntityID())
                              .add(keys::modelSession::FacetsID, harness->getFacets()->getEntityID())
                              .add(keys::modelSession::BrepVersion, harness->getBrepEntity()->getEntityStorageVersion())
                              .add(keys::modelSession::FacetsVersion, harness->getFacets()->getEntityStorageVersion())
                              .add(keys::modelSession::OverrideGeometry, true),
                          reply);
    }
}

} // namespace bv::cstLink
