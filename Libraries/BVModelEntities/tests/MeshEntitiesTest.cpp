/*
 * Stores mesh, vector, annotation and facet entities and checks both what reloads and the exact
 * documents and viewer messages they produce. The fixture supplies project access and an observer
 * that records messages, and its helpers rebuild entities from altered documents or cut a document
 * down to the part of interest. Parent documents and messages refer to data by ID and version, so
 * tests store the data before they compare such references. Damaged, outdated and incomplete
 * documents are fed in as well, to fix which of them are refused, which are read and when the
 * error appears.
 */
#include "BVCore/Json/Json.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVModelEntities/Annotations/EntityAnnotation.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianItem.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <cmath>
#include <gmock/gmock.h>
#include <numeric>
#include <random>
#include <sstream>

namespace {

using testing::ElementsAre;

// GoogleTest builds a new fixture object for each test, so no test sees the entities or messages
// of another. Inheriting from the project lets the test bodies call its helpers without a prefix.
class MeshEntities : public testing::Test, protected bv::test::TestProject {
protected:
    /// The document of a new entity of the class, in which the members replace or join its own.
    template <typename Entity>
    std::unique_ptr<Entity> restoreWith(bv::bson::View members, std::string_view dropped = {})
    {
        // A freshly constructed entity supplies valid defaults for whatever the test does not
        // mention. Its own members are appended only if their key is neither replaced nor dropped,
        // since a key would otherwise appear twice in the document.
        const bv::bson::Builder original = Entity(1).serialiseAsMongoDocument();
        bv::bson::Builder document(members);
        for (const bv::bson::Element& member : original.getView()) {
            if (!members.contains(member.getKey()) && member.getKey() != dropped)
                document.append(member);
        }
        return entityCast<Entity>(restore(document.getView()));
    }

    template <typename Entity>
    void expectRefused(std::initializer_list<std::string_view> damages, std::string_view dropped = {})
    {
        for (const std::string_view damage : damages) {
            // Parsing happens outside the EXPECT_THROW, so a mistake in the JSON of a test cannot
            // pass for a refusal by the entity.
            const bv::bson::Document members = bv::bson::fromJson(damage);
            EXPECT_THROW(restoreWith<Entity>(members, dropped), bv::bson::Exception) << damage;
        }
    }

    /// The class's own part of a stored document, from the given key on.
    std::string getLayout(const EntityBase& entity, const std::string& firstKey)
    {
        // Cuts off everything before the first key, which keeps IDs and versions of the base class
        // out of the comparison. The text runs to the end of the document, so expected strings end
        // with its closing brace. If the key is missing, find returns npos and substr throws,
        // which fails the test.
        const std::string text = bv::bson::toJson(without(without(getDocument(entity), "InsertType"), "_id"));
        return text.substr(text.find('"' + firstKey + '"'));
    }

    // Two triangles that share the nodes 2 and 3. The box spans 0 to 1 in y and z, and xmax lets a
    // test tell which face widened a combined box.
    static std::unique_ptr<EntityMeshTetFace> makeFace(int surface, double xmax)
    {
        auto face = std::make_unique<EntityMeshTetFace>();
        face->setSurfaceId(surface);
        face->setNumberTriangles(2);
        face->getTriangle(0) = EntityMeshTetTriangle({1, 2, 3});
        face->getTriangle(1) = EntityMeshTetTriangle({2, 3, 4});
        face->getBoundingBox().extend(0, xmax, 0, 1, 0, 1);
        return face;
    }

    // Needs at least one recorded message, since back() on an empty list is undefined.
    const bv::JsonDocument& getLastMessage() const { return observer.messages.back().content; }
};

TEST_F(MeshEntities, AMeshAbove16MiBReloadsWithIdenticalNodesAndElements)
{
    // An element of a BSON array costs a type byte and its index as text on top of the 8 value
    // bytes. Three coordinates for 380,000 nodes therefore take about 17.9 million bytes, where
    // the raw numbers take 9.1 million; 16 MiB are 16.8 million.
    constexpr size_t nodeCount = 380'000;
    constexpr size_t tetCount = 110'000;
    // The standard fixes the output of this generator, so a fixed seed gives the same mesh on
    // every run.
    std::mt19937_64 random(7);
    const auto mesh = create<EntityMeshTet>("Meshes/M");
    mesh->setNumberOfNodes(nodeCount);
    for (size_t node = 0; node < nodeCount; ++node) {
        // Scales 64 random bits to 0..1 for x, to at most 2^-16 for y and down to -2^24 for z. The
        // values use the full precision of a double, so any rounding on the way to the database
        // shows.
        mesh->setNodeCoordX(node, std::ldexp(random(), -64));
        mesh->setNodeCoordY(node, std::ldexp(random(), -80));
        mesh->setNodeCoordZ(node, -std::ldexp(random(), -40));
    }
    // adoptChild returns the adopted child, so the chain builds the container under the mesh and
    // the item under the container.
    auto& item = mesh->adoptChild(create<EntityContainer>("Meshes/M/Mesh"))
                     .adoptChild(create<EntityMeshTetItem>("Meshes/M/Mesh/Body"));
    item.setNumberTets(tetCount);
    for (size_t tet = 0; tet < tetCount; ++tet) {
        item.setNumberOfTetNodes(tet, 10);
        for (int corner = 0; corner < 10; ++corner)
            item.setTetNode(tet, corner, random() % nodeCount);
    }
    mesh->setFace(5, makeFace(5, 1.0));
    item.setNumberFaces(1);
    // The item refers to a face of the mesh by its index, here negated. getFace looks it up by
    // magnitude, so this entry leads to face 5.
    item.setFace(0, -5);
    mesh->storeMeshData();

    const auto reloaded = storeAndReload(*mesh);
    const EntityMeshTetNodes& nodes = *mesh->getMeshData()->getMeshNodes();
    EXPECT_GT(getDocument(nodes).getByteCount(), 16u << 20);
    EXPECT_GT(getDocument(item.loadTets()).getByteCount(), 16u << 20);

    // Reloading brings only the reference to the mesh data. Nodes and elements are fetched by the
    // load calls that follow.
    EXPECT_TRUE(reloaded->hasMeshData() && !reloaded->hasMeshDataLoaded());
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(reloaded->getMeshData()->loadMeshNodes().getCoords(axis) == nodes.getCoords(axis));
    auto& reloadedItem = dynamic_cast<EntityMeshTetItem&>(*reloaded->getEntityFromName("Meshes/M/Mesh/Body"));
    EXPECT_TRUE(reloadedItem.loadTets().getTets() == item.loadTets().getTets());
    EXPECT_EQ(reloadedItem.getFace(0)->getTriangles(), mesh->getFace(5)->getTriangles());
    // Loading on demand must not mark an entity as modified, or merely reading a mesh would look
    // like a change to be stored.
    EXPECT_FALSE(reloaded->getModified() || reloadedItem.getModified());

    // A file that has lost a piece, or whose recorded length is shorter than its content, is refused as a whole.
    using bv::bson::document;
    // GridFS splits a file between two collections: one document per file in ".files" and its
    // numbered pieces in ".chunks".
    const auto bucket = [&](const char* part) {
        return DataStorageAPI::ConnectionAPI::getInstance().getCollection("Projects", collectionName + part);
    };
    // Finds the document of exactly the version that the entity was stored with and takes from it
    // the ID of its GridFS file.
    const auto fileOf = [&](const EntityBase& part) {
        const auto stored =
            collection.findOne(document("EntityID", part.getEntityID(), "Version", part.getEntityStorageVersion()));
        return stored.value()["FileId"].getObjectId();
    };
    // Chunk numbers start at 0, so this removes the fourth piece. The result 1 confirms that there
    // was such a piece to delete.
    EXPECT_EQ(bucket(".chunks").deleteOne(document("files_id", fileOf(nodes), "n", 3)), 1);
    const auto tetsFile = bucket(".files").findOne(document("_id", fileOf(item.loadTets()))).value();
    const int64_t length = tetsFile["length"].getInt64() - 1000;
    EXPECT_EQ(
        bucket(".files")
            .updateOne(document("_id", tetsFile["_id"].getObjectId()), document("$set", document("length", length)))
            .matched,
        1);
    // The reload itself still works, as it does not touch the two files. The errors come from the
    // calls that read them.
    const auto damaged = reload(*mesh);
    EXPECT_THROW(damaged->getMeshData()->loadMeshNodes(), bv::RuntimeException);
    auto& damagedItem = dynamic_cast<EntityMeshTetItem&>(*damaged->getEntityFromName("Meshes/M/Mesh/Body"));
    EXPECT_THROW(damagedItem.loadTets(), bv::RuntimeException);
}

TEST_F(MeshEntities, TetDocumentsHaveTheLayoutThatViewerAndSolversRead)
{
    const auto mesh = create<EntityMeshTet>("M");
    mesh->setFace(7, makeFace(7, 1.0))->addAnnotation(true, 42);
    // Set after face 7, yet the stored index list below reads [3,7]: it is ordered by index, not
    // by insertion.
    mesh->setFace(3, makeFace(3, 4.0));
    const auto item = create<EntityMeshTetItem>("M/Mesh/Body");
    // The item holds only face indices, so it needs the mesh to reach the faces and their
    // triangles.
    item->setMesh(mesh.get());
    item->setNumberFaces(2);
    item->setFace(0, 3);
    item->setFace(1, -7);
    item->setNumberTets(1);
    item->setNumberOfTetNodes(0, 4);
    // Only the last of the four corners is set. The others stay 0, which gives the stored sequence
    // 0, 0, 0, 9.
    item->setTetNode(0, 3, 9);
    item->setNumberTetEdges(1);
    // The temporary array lives only until this statement ends, so the item has to copy the two
    // IDs.
    item->setTetEdgeNodes(0, std::array<bv::UID, 2>{5, 6}.data());
    // Has to follow setMesh and setFace, because the count comes from the faces: two faces of two
    // triangles each make the 4 in the stored document.
    item->updateStatistics();
    item->storeToDataBase();
    mesh->storeMeshData();

    // The node list is flat: the number of triangles, then for each one its corner count and its
    // corners. So 2 | 3,1,2,3 | 3,2,3,4 describes the two triangles of makeFace.
    EXPECT_EQ(
        getLayout(*mesh->getFace(7), "Triangles"),
        R"("Triangles":{"Nodes":[2,3,1,2,3,3,2,3,4]},"FaceAnnotationIDs":{"Orientation":[true],"AnnotationID":[42]}})");
    // The entity IDs behind the index list differ between runs, so only the start of the text is
    // compared.
    EXPECT_THAT(getLayout(mesh->getMeshData()->loadMeshFaces(), "MeshFacesIndex"),
                testing::StartsWith(R"("MeshFacesIndex":[3,7],"MeshFacesID":[)"));
    EXPECT_EQ(getLayout(item->loadTetEdges(), "Node1"), R"("Node1":[5],"Node2":[6]})");
    EXPECT_EQ(
        getLayout(*item, "NumberTriangles"),
        R"("NumberTriangles":4,"NumberTets":1,"NumberTetEdges":1,"ColorR":0.0,"ColorG":0.0,"ColorB":0.0,"Faces":[3,-7]})");
    // Face 3 reaches x = 4 and face 7 only x = 1, so the item's box encloses both.
    EXPECT_EQ(reload(*item)->getBoundingBox().getXmax(), 4.0);

    const bv::bson::Document tets = getDocument(item->loadTets());
    // Compares BSON values instead of JSON text because the number types matter too: the
    // tetrahedron count and the nodes are 64-bit integers, the corner count between them is a
    // 32-bit one.
    const bv::bson::Document expected = bv::bson::document("Nodes", bv::bson::array(1L, 4, 0L, 0L, 0L, 9L));
    EXPECT_TRUE(tets["Nodes"].getArray().asDocument() == expected["Nodes"].getArray().asDocument());
    EXPECT_EQ(getDocument(*item)["MeshDataTetsVersion"].getUInt64(), item->loadTets().getEntityStorageVersion());
}

TEST_F(MeshEntities, ChangingAStoredFaceReachesTheDocumentsAboveIt)
{
    const auto data = create<EntityMeshTetData>("M/Mesh");
    data->setFace(1, makeFace(1, 1.0));
    data->storeToDataBase();
    // Drops the loaded mesh data, so the next getFace works on a face fetched from the database
    // and not on the one created above.
    data->releaseMeshData();

    // Readers without a model state follow the stored versions alone.
    const auto storeAndRead = [&] {
        data->storeToDataBase();
        return bv::EntityAPI::read<EntityMeshTetData>(*data);
    };
    // The face is referenced from the face list, and that list from the mesh data. A new version
    // of the face therefore has to bring new versions of both documents, or a reader would still
    // arrive at the old face.
    data->getFace(1)->setSurfaceId(10);
    EXPECT_EQ(storeAndRead()->getFace(1)->getSurfaceId(), 10);
    data->setFace(2, makeFace(20, 1.0));
    EXPECT_EQ(storeAndRead()->getFace(2)->getSurfaceId(), 20);
    EXPECT_EQ(storeAndRead()->getFace(3), nullptr);

    // Storing again without a change must keep the version, so repeated saves do not pile up equal
    // documents.
    const bv::UID version = data->getEntityStorageVersion();
    EXPECT_EQ(storeAndRead()->getEntityStorageVersion(), version);
}

TEST_F(MeshEntities, OlderElementLayoutsAreReadAndTheirFilesChecked)
{
    using Tets = EntityMeshTetItemDataTets;
    const std::vector expected{EntityMeshTetItemTet({0, 1, 2, 3}), EntityMeshTetItemTet({1, 2, 3, 4})};
    // In this layout each corner has its own column, and tetrahedron i takes entry i of all four:
    // the first is 0, 1, 2, 3 and the second 1, 2, 3, 4. "Nodes" is dropped so that only the
    // columns are there to read.
    EXPECT_EQ(
        restoreWith<Tets>(bv::bson::fromJson(R"({"Node1": [0, 1], "Node2": [1, 2], "Node3": [2, 3], "Node4": [3, 4]})"),
                          "Nodes")
            ->getTets(),
        expected);
    EXPECT_EQ(restoreWith<EntityMeshTetFace>(
                  bv::bson::fromJson(R"({"Triangles": {"Node1": [4], "Node2": [5], "Node3": [6]}})"))
                  ->getTriangle(0),
              EntityMeshTetTriangle({4, 5, 6}));

    // The same columns one after another as raw 64-bit integers. Read as two tetrahedra, each
    // column has 2 entries. Read as four edges, the columns are 0, 1, 1, 2 and 2, 3, 3, 4, so edge
    // 3 ends at node 4.
    const int64_t columns[] = {0, 1, 1, 2, 2, 3, 3, 4};
    std::istringstream content(std::string(reinterpret_cast<const char*>(columns), sizeof columns));
    const bv::bson::ObjectId file = DataStorageAPI::DocumentAPI::InsertDocumentUsingGridFs(content, "tets");
    EXPECT_EQ(restoreWith<Tets>(bv::bson::document("FileId", file, "NumberTets", 2L), "Nodes")->getTets(), expected);
    EXPECT_EQ(restoreWith<EntityMeshTetItemDataTetedges>(bv::bson::document("FileId", file, "NumberEdges", 4L))
                  ->getEdges()
                  .at(3)
                  .getNode(1),
              4u);
    // The file holds 64 bytes. Three tetrahedra would need 96, a negative count makes no sense,
    // and 2^59 of them times 32 bytes is 2^64, which wraps to 0 in 64-bit arithmetic and could
    // slip past a plain size comparison.
    for (const int64_t count : {3L, -1L, 1L << 59})
        EXPECT_THROW(restoreWith<Tets>(bv::bson::document("FileId", file, "NumberTets", count), "Nodes"),
                     bv::bson::Exception);
}

TEST_F(MeshEntities, ShortOrDamagedDocumentsAreRefused)
{
    // In turn: no count at all, two tetrahedra announced but one present, a list cut off within
    // its corners, a negative count, a negative corner count, numbers left over after the last
    // element, and text in place of a number.
    expectRefused<EntityMeshTetItemDataTets>(
        {R"({"Nodes": []})", R"({"Nodes": [2, 4, 0, 1, 2, 3]})", R"({"Nodes": [1, 4, 0, 1, 2]})", R"({"Nodes": [-1]})",
         R"({"Nodes": [1, -4, 0]})", R"({"Nodes": [0, 1, 7]})", R"({"Nodes": [1, 1, "7"]})"});
    expectRefused<EntityMeshTetItemDataTets>({"{}", R"({"Node1": [0], "Node2": [0], "Node3": [0], "Node4": []})"},
                                             "Nodes");
    // Members that a test does not name keep the values of an empty entity. Here one entry in
    // Node1 meets an empty Node2, and columns of unequal length are refused.
    expectRefused<EntityMeshTetItemDataTetedges>({R"({"Node1": [1]})"});
    expectRefused<EntityMeshTetNodes>({R"({"CoordX": [1.0], "CoordY": [1.0]})", R"({"CoordX": 1.0})"});
    expectRefused<EntityMeshTetFace>({R"({"Triangles": {"Nodes": [1, 3, 0]}})", R"({"BoundingBox": {}})",
                                      R"({"FaceAnnotationIDs": {"Orientation": [true], "AnnotationID": []}})"});
    expectRefused<EntityMeshTetFaceData>({R"({"MeshFacesIndex": [1], "MeshFacesID": [2]})"});
    expectRefused<EntityMeshTetInfo>({R"({"VolumesID": [1]})"});
    expectRefused<EntityMeshTet>({"{}"}, "MeshData");
    expectRefused<EntityMeshCartesianFace>({R"({"Type": 1, "P0": [1], "P1": [1], "P2": [1]})"});
    expectRefused<EntityAnnotationData>({R"({"EdgesColor": [1.0]})", R"({"PointX": [1.0]})",
                                         R"({"Triangle1X": [1.0], "Triangle1Y": [1.0], "Triangle1Z": [1.0]})"});
    expectRefused<EntityFacetData>({R"({"Triangles": {"Node1": [0], "Node2": [0], "Node3": [0], "faceID": [1]}})"});
    // A positive count n stands for n separate values, a negative one for a single value repeated.
    // The cases are a length without data, a count of 2 with one value, a run of 3 in a vector of
    // 2, and two counts whose sum wraps to 0 in 64 bits.
    expectRefused<EntityCompressedVector>(
        {R"({"uncompressedLength": 1})", R"({"uncompressedLength": 2, "dataValues": [1.0], "dataCount": [2]})",
         R"({"uncompressedLength": 2, "dataValues": [1.0], "dataCount": [-3]})",
         R"({"dataValues": [1.0, 1.0], "dataCount": [-9223372036854775808, -9223372036854775808]})"});
}

TEST_F(MeshEntities, AMissingDataEntityIsReportedByItsAccessors)
{
    using bv::bson::document;
    using NotFound = bv::ObjectNotFoundException;
    // No entity has the ID 17. Restoring succeeds because references are resolved late.
    // getMeshData then answers with null, whereas the accessors that need the data throw.
    const auto mesh = restoreWith<EntityMeshTet>(document("MeshData", 17L));
    EXPECT_EQ(mesh->getMeshData(), nullptr);
    EXPECT_THROW(mesh->getNodeCoordX(0), NotFound);
    EXPECT_THROW(restoreWith<EntityMeshTetData>(document("MeshFacesID", 17L))->getFace(1), NotFound);
    EXPECT_THROW(restoreWith<EntityMeshTetItem>(document("MeshDataTetsID", 17L))->getTetNode(0, 0), NotFound);
    EXPECT_THROW(restoreWith<EntityMeshTetFaceData>(
                     bv::bson::fromJson(R"({"MeshFacesIndex": [1], "MeshFacesID": [17], "MeshFacesVersion": [1]})"))
                     ->getFace(1),
                 NotFound);

    // The smallest int has no magnitude among the ints, so it names no face.
    const auto owner = create<EntityMeshTet>("M");
    owner->setFace(5, makeFace(5, 1.0));
    const auto item = restoreWith<EntityMeshTetItem>(bv::bson::fromJson(R"({"Faces": [-5, -2147483648]})"));
    item->setMesh(owner.get());
    EXPECT_EQ(item->getFace(0), owner->getFace(5));
    EXPECT_EQ(item->getFace(1), nullptr);

    bv::test::LogCapture log;
    const auto annotation = restoreWith<EntityAnnotation>(document("DataID", 17L));
    // An annotation differs from the meshes here: with its data missing, adding a point has no
    // effect, does not mark it as modified and only logs the ID.
    annotation->addPoint(0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(annotation->getPoints().empty() && !annotation->getModified());
    EXPECT_TRUE(log.contains("17"));
}

TEST_F(MeshEntities, SettingsAreShownOnlyWhileTheyApply)
{
    const auto listHidden = [](const EntityBase& mesh) {
        std::vector<std::string> names;
        for (const EntityPropertiesBase* property : mesh.getProperties().getListOfAllProperties()) {
            if (!property->getVisible())
                names.push_back(property->getName());
        }
        return names;
    };

    EntityMeshTet tet;
    tet.createProperties("Materials", 2);
    EXPECT_EQ(tet.getProperties().getNumberOfProperties(), 25u);
    PropertyHelper::setBoolPropertyValue(false, &tet, "Curvature refinement");
    // The first call reports that something changed. The second must find the visibilities already
    // settled, so a repeated update does not signal a further change.
    EXPECT_TRUE(tet.updateFromProperties() && !tet.updatePropertyVisibilities());
    EXPECT_EQ(listHidden(tet).size(), 3u);

    EntityMeshCartesian grid;
    grid.createProperties("Materials", 2);
    EXPECT_EQ(grid.getProperties().getNumberOfProperties(), 28u);
    EXPECT_EQ(listHidden(grid).size(), 16u);
    // Relative mode hides the absolute distances, and separate directions replace the common
    // distance by one for each side. Turning off the edge refinement hides its factor as well.
    PropertyHelper::setSelectionPropertyValue("Extend relative", &grid, "Background mode");
    PropertyHelper::setBoolPropertyValue(false, &grid, "Extend in all directions");
    PropertyHelper::setBoolPropertyValue(false, &grid, "Edge singularity refinement");
    EXPECT_TRUE(grid.updateFromProperties() && !grid.updatePropertyVisibilities());
    std::vector<std::string> hidden = listHidden(grid);
    // erase_if returns how many names it removed, so this line checks the seven absolute distances
    // and leaves the other hidden settings for the next check.
    EXPECT_EQ(std::erase_if(hidden, [](const std::string& name) { return name.ends_with("(abs)"); }), 7u);
    EXPECT_THAT(hidden, ElementsAre("Boundary distance (rel)", "Edge refinement factor"));
}

TEST_F(MeshEntities, TetEntitiesTellTheViewerWhatToReadAndWhatChanged)
{
    const auto data = create<EntityMeshTetData>();
    auto& item = data->adoptChild(create<EntityMeshTetItem>("Body"));
    PropertyDefiner(data->getProperties(), "Mesh Visualization").addBool("Show volume mesh", false);
    PropertyDefiner(item.getProperties(), "Appearance").addColor("Color", {0, 0, 0});
    item.setNumberTetEdges(1);
    // The messages below quote versions, so the entities must be stored before the viewer is told
    // about them.
    data->storeToDataBase();

    data->addVisualizationNodes();
    EXPECT_THAT(observer.messages.back().prefetch,
                ElementsAre(std::pair(item.getEntityID(), item.getEntityStorageVersion())));
    EXPECT_EQ(bv::json::getUInt64(getLastMessage(), "Model.TetEdges.Version"),
              item.loadTetEdges().getEntityStorageVersion());

    PropertyHelper::setBoolPropertyValue(true, data.get(), "Show volume mesh");
    PropertyHelper::setColourPropertyValue({255, 0, 51}, &item, "Color");
    // The second round finds the properties unchanged and must send nothing. The list of actions
    // below therefore holds each update only once.
    for (int round = 0; round < 2; ++round) {
        data->updateFromProperties();
        item.updateFromProperties();
    }
    EXPECT_THAT(observer.getActions(),
                ElementsAre("UI.VIEW.OBJ.AddMeshNodeFromFacetDatabase", "UI.VIEW.OBJ.AddMeshItemFromFacetDatabase",
                            "UI.VIEW.OBJ.TetMeshNodeShowTetEdges", "UI.VIEW.OBJ.UpdateMeshColor"));
    // Colour components are scaled from 0..255 to 0..1, so 51 becomes 51 / 255 = 0.2.
    EXPECT_THAT(bv::json::getDoubleVector(getLastMessage(), "Model.Item.Surface.Color"), ElementsAre(1.0, 0.0, 0.2));
    EXPECT_TRUE(data->getModified());
    EXPECT_EQ(storeAndReload(item)->getColor()[2], 0.2);
}

TEST_F(MeshEntities, TheCartesianMatricesMeasureTheGrid)
{
    const auto data = create<EntityMeshCartesianData>("M/Mesh");
    // 3 x 2 x 3 lines make 18 points. Each matrix holds one value per point and axis, 54 in total,
    // ordered by axis, then z, y and x, with x running fastest.
    data->getMeshLinesX() = {0, 1, 3};
    data->getMeshLinesY() = {0, 2};
    data->getMeshLinesZ() = {1, 1.5, 6};
    const auto constant = [](double value, size_t length = 54) {
        auto matrix = std::make_unique<EntityCartesianVector>();
        matrix->setConstantValue(value, length);
        return matrix;
    };
    data->setDsMatrix(constant(1));
    data->setDaMatrix(constant(1));
    data->setDualDsMatrix(constant(1));
    data->setDualDaMatrix(constant(1));
    data->setDepsMatrix(constant(4));
    // One value short of the 54, so that applying this matrix is refused further down.
    data->setDmuMatrix(constant(1, 53));
    const auto mesh = storeAndReload(*data);

    std::vector<double> ds, da, dualDs, dualDa;
    // An empty vector is filled with the result, whereas one that already has the right length is
    // multiplied by it.
    ASSERT_TRUE(mesh->applyDsMatrix(ds, false) && mesh->applyDaMatrix(da, true));
    ASSERT_TRUE(mesh->applyDualDsMatrix(dualDs, false) && mesh->applyDualDaMatrix(dualDa, false));
    // The x steps are 1 and 2. The last point of each row has no step after it and gets the factor
    // 1.
    EXPECT_THAT(std::span(ds).subspan(0, 6), ElementsAre(1, 2, 1, 1, 2, 1));
    // Faces normal to y in the second z layer, whose height is 6 - 1.5 = 4.5. With x steps of 1
    // and 2 the areas are 4.5 and 9, and again 1 where no step follows.
    EXPECT_THAT(std::span(da).subspan(18 + 6, 6), ElementsAre(4.5, 9, 1, 4.5, 9, 1));
    // A dual edge reaches halfway into the steps on both sides: 1 / 2, then (1 + 2) / 2, and at
    // the border 2 / 2.
    EXPECT_THAT(std::span(dualDs).subspan(0, 3), ElementsAre(0.5, 1.5, 1));

    // Along each axis, the existing edges times their dual faces fill the box of 3 x 2 x 5.
    for (size_t axis = 0; axis < 3; ++axis) {
        double volume = 0;
        for (size_t point = 0; point < 18; ++point) {
            // The last point along an axis has no edge beyond it. Its filler factor of 1 must not
            // count towards the volume.
            const bool isLast[] = {point % 3 == 2, point / 3 % 2 == 1, point / 6 == 2};
            volume += isLast[axis] ? 0 : ds[18 * axis + point] * dualDa[18 * axis + point];
        }
        EXPECT_EQ(volume, 30.0) << axis;
    }

    ASSERT_TRUE(mesh->applyDsMatrix(ds, false) && mesh->applyDepsMatrix(ds, false));
    // ds still holds the step 2 from the first call. The second call multiplies it by 2 again, and
    // the permittivity matrix by 4, which makes 16.
    EXPECT_EQ(ds[1], 2 * 2 * 4);
    std::vector<double> wrong{5};
    // Refused in turn: a vector of the wrong length, a matrix of the wrong length and a matrix
    // that was not set. The next check shows that the refused vector keeps its content.
    EXPECT_FALSE(mesh->applyDsMatrix(wrong, false) || mesh->applyDmuMatrix(ds, false) ||
                 mesh->applyDsigmaMatrix(ds, false));
    EXPECT_THAT(wrong, ElementsAre(5));
    // Largest step over smallest step across all axes, both found in z here: 4.5 / 0.5.
    EXPECT_EQ(mesh->getStepRatio(), 9.0);
    EXPECT_FALSE(mesh->getModified());
}

TEST(CartesianMeshLines, TheSearchStaysInsideTheGrid)
{
    EntityMeshCartesianData mesh;
    mesh.getMeshLinesY() = {0, 1, 2, 3};
    // Value, lower index, upper index. On an inner line such as 2 both indices agree. The lower
    // index stops at the last but one line, so 3 and 9 both give the interval from 2 to 3, and
    // values below the grid give 0 for both.
    const std::tuple<double, size_t, size_t> cases[] = {{-1, 0, 0}, {0, 0, 0}, {1.5, 1, 2},
                                                        {2, 2, 2},  {3, 2, 3}, {9, 2, 3}};
    for (const auto& [value, lower, upper] : cases)
        EXPECT_EQ(std::pair(mesh.findLowerIndex(1, value), mesh.findUpperIndex(1, value)), std::pair(lower, upper))
            << value;
    // An axis without lines yields 0 for both indices.
    EXPECT_EQ(mesh.findLowerIndex(0, 1.0) + mesh.findUpperIndex(0, 1.0), 0u);
}

TEST_F(MeshEntities, ACartesianMeshReloadsAndShowsItsFacesNodesAndItems)
{
    const auto mesh = create<EntityMeshCartesian>("M");
    auto& data = mesh->adoptChild(create<EntityMeshCartesianData>());
    mesh->setMeshDataID(data.getEntityID());
    data.getMeshLinesY() = {0, 2};
    data.getMeshNodes()->setNumberOfNodes(2);
    data.getMeshNodes()->setNodeCoordZ(1, 0.25);
    // The list takes over the face and returns a plain pointer to it, through which the test goes
    // on filling the face and later reads its document.
    EntityMeshCartesianFace* cells = data.getMeshFaces()->setFace(4, std::make_unique<EntityMeshCartesianFace>());
    cells->setNumberCellFaces(1, 1);
    cells->setCellFace(1, 0, 11);
    EntityMeshCartesianFace* polygons = data.getMeshFaces()->setFace(7, std::make_unique<EntityMeshCartesianFace>());
    // This face describes its cells by four point numbers each, where the other one keeps a list
    // of cell numbers per axis.
    polygons->setType(EntityMeshCartesianFace::POINTS);
    polygons->setNumberCellFaces(1);
    polygons->setCellFace(0, 1, 2, 3, -1);
    auto& item = data.adoptChild(create<EntityMeshCartesianItem>("Body"));
    item.setMaterial("Air");
    item.setMaterial("Copper");
    item.setNumberFaces(1);
    item.setFace(0, -7);

    const auto reloaded = storeAndReload(*mesh);
    EXPECT_EQ(getLayout(*cells, "CellFacesX"), R"("CellFacesX":[],"CellFacesY":[11],"CellFacesZ":[]})");
    EntityMeshCartesianData* reloadedData = reloaded->getMeshData();
    // The data named by the ID must be the very object that hangs in the tree as a child, and not
    // a second copy loaded beside it.
    ASSERT_EQ(reloadedData, reloaded->getChildrenList().front());
    reloadedData->addVisualizationNodes();
    ASSERT_THAT(observer.getActions(),
                ElementsAre("UI.VIEW.OBJ.AddCartesianMeshNode", "UI.VIEW.OBJ.AddCartesianMeshItem"));
    EXPECT_THAT(bv::json::getDoubleVector(observer.messages[0].content, "Mesh.Cartesian.Y"), ElementsAre(0, 2));
    EXPECT_EQ(bv::json::getUInt64(observer.messages[0].content, "Mesh.Node.Version"),
              data.getMeshNodes()->getEntityStorageVersion());
    EXPECT_THAT(bv::json::getIntVector(getLastMessage(), "Model.Item.FacesList"), ElementsAre(-7));
    EXPECT_THAT(reloadedData->getMeshFaces()->getFace(7)->getCellFacePoints(0), ElementsAre(1, 2, 3, -1));
    EXPECT_EQ(reloadedData->getMeshNodes()->getNodeCoordZ(1), 0.25);
    EXPECT_EQ(reload(item)->getMaterial(), "Copper");

    // A face changed after it was stored reaches the documents of its list and of the mesh.
    reloadedData->getMeshFaces()->getFace(7)->setSurfaceId(12);
    reloadedData->storeToDataBase();
    EXPECT_EQ(bv::EntityAPI::read<EntityMeshCartesianData>(*reloadedData)->getMeshFaces()->getFace(7)->getSurfaceId(),
              12);
}

TEST_F(MeshEntities, VectorsFoldRunsAroundTheirFirstValue)
{
    // A value joins a run if it lies within the tolerance of the run's first value, limit
    // included. With 0.5, 1.4 joins 1.0, but 1.8 does not, although it is close to 1.4. The run
    // then restores as its first value. NaN compares false with everything, so it neither joins a
    // run nor gathers one.
    const struct {
        double tolerance;
        std::vector<double> values;
        std::string stored;
        std::vector<double> restored;
    } cases[] = {
        {0, {}, R"([],"dataCount":[])", {}},
        {0, {1, 1, 2, 3, 3, 3, 4}, R"([1.0,2.0,3.0,4.0],"dataCount":[-2,1,-3,1])", {1, 1, 2, 3, 3, 3, 4}},
        {0.5, {1.0, 1.4, 1.8, 1.2}, R"([1.0,1.8,1.2],"dataCount":[-2,2])", {1.0, 1.0, 1.8, 1.2}},
        {1, {0, 1, -1}, R"([0.0],"dataCount":[-3])", {0, 0, 0}},
        {9, {1, NAN, 2}, R"([1.0,null,2.0],"dataCount":[3])", {1, NAN, 2}},
    };
    for (const auto& [tolerance, values, stored, restored] : cases) {
        const auto vector = create<EntityCartesianVector>();
        vector->setResultType(EntityResultBase::DualFace);
        vector->setTolerance(tolerance);
        vector->setValues(values);
        const auto reloaded = storeAndReload(*vector);
        EXPECT_EQ(getLayout(*vector, "dataValues"), "\"dataValues\":" + stored + R"(,"resultType":4})");
        EXPECT_EQ(reloaded->getResultType(), EntityResultBase::DualFace);

        std::vector<double> sum(values.size(), 0.0);
        EXPECT_TRUE(reloaded->add(sum));
        EXPECT_THAT(sum, testing::Pointwise(testing::NanSensitiveDoubleEq(), restored));
        // A target that is one entry longer than the vector is refused.
        sum.push_back(0);
        EXPECT_FALSE(reloaded->add(sum));
    }
}

TEST_F(MeshEntities, AnAnnotationIsStoredBeforeTheViewerIsToldToReadIt)
{
    const auto annotation = create<EntityAnnotation>("Errors/1");
    annotation->addPoint(1, 2, 3, 1, 0, 0);
    annotation->addTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0.65, 0);
    // Nothing has been stored explicitly up to here. This call must store the annotation data
    // before it sends the message, since the viewer fetches the document by the ID and version it
    // is given.
    annotation->addVisualizationItem(true);

    ASSERT_THAT(observer.getActions(), ElementsAre("UI.VIEW.OBJ.AddAnnotatioNodeFromDatabase"));
    const auto [id, version] = observer.messages[0].prefetch.front();
    EXPECT_EQ(bv::json::getUInt64(getLastMessage(), "Model.Item.ID"), id);
    const bv::bson::Document shown = DataBase::instance().getDocument(id, version).value();
    // The twelve numbers of a triangle are three corners and then red, green and blue, so 0.65 is
    // the green part.
    EXPECT_THAT(shown["TriangleG"].get<std::vector<double>>(), ElementsAre(0.65));
    EXPECT_THAT(shown["PointZ"].get<std::vector<double>>(), ElementsAre(3));
    EXPECT_THAT(reload(*annotation)->getTriangleP3(), ElementsAre(ElementsAre(0, 1, 0)));
}

TEST_F(MeshEntities, FacetsSurviveStoringAndPasting)
{
    const auto facets = create<EntityFacetData>();
    facets->getNodeVector().resize(3);
    // Neither 0.1 nor 1/3 has an exact binary form, so they come back equal only if the JSON text
    // carries enough digits.
    facets->getNodeVector()[1].setCoords(0.1, 1.0 / 3, 2);
    facets->getTriangleList().emplace_back(0, 1, 2, 7);
    facets->getEdgeList().emplace_back().setNpoints(2);
    facets->getFaceNameMap() = {{7, "Top"}};
    facets->getErrorString() = "Open shell";

    bv::JsonDocument clipboard;
    ASSERT_TRUE(clipboard.fromJson(facets->serialiseAsJSON()));
    const auto pasted = storeAndReload(*facets);
    EntityMap entities;
    // Pasting overwrites an entity that was loaded from the same document. It must take a new ID
    // and enter itself in the map under that ID, otherwise the copy and its source would share one
    // identity.
    ASSERT_TRUE(pasted->deserialiseFromJSON(clipboard.getConstObject(), {}, entities));
    EXPECT_NE(pasted->getEntityID(), facets->getEntityID());
    EXPECT_EQ(entities.at(pasted->getEntityID()), pasted.get());
    for (const auto& copy : {reload(*facets), storeAndReload(*pasted)}) {
        EXPECT_TRUE(copy->getNodeVector() == facets->getNodeVector() && copy->getEdgeList() == facets->getEdgeList());
        EXPECT_TRUE(copy->getTriangleList() == facets->getTriangleList());
        EXPECT_EQ(copy->getFaceNameMap().at(7) + copy->getErrorString(), "TopOpen shell");
    }
    // A document without face names is accepted and gives an empty map, unlike the incomplete
    // documents that other entities refuse.
    EXPECT_TRUE(restoreWith<EntityFacetData>({}, "FaceNames")->getFaceNameMap().empty());
}

} // namespace
