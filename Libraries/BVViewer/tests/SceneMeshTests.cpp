/*
 * Checks how tetrahedral and cartesian meshes turn stored faces into triangles, outlines and
 * colours. A mesh node holds the storage keys, and its item nodes name the faces they consist of,
 * with a minus for a face used the other way round. The tests store the entities, build nodes that
 * know them by ID and version, and measure the drawing as items are hidden, made transparent or
 * switched to wireframe. Damaged entries in the stored data must be skipped with one log message
 * while the rest is still drawn.
 */
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetData.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"
#include "BVViewer/SceneMeshes/SceneNodeCartesianMeshItem.h"
#include "BVViewer/SceneMeshes/SceneNodeMesh.h"
#include "BVViewer/SceneMeshes/SceneNodeMeshItem.h"
#include "BVViewer/tests/SceneTest.h"

namespace bv::viewer::sceneTest {

/// Two unit cubes side by side along x. Faces 1 to 5 are the red one's, 6 lies between them, 7 to 11 are the green
/// one's. Each face is four triangles around its centre.
class SceneTetMesh : public SceneTest {
protected:
    void store(int order)
    {
        data = create<EntityMeshTetData>("Mesh");
        int id = 0;
        // The first vector crossed with the second points out of the cube: ez x ey is -x, for the
        // low side in x. In the second round this makes face 6 point into the red cube, which is
        // why red lists it as -6.
        for (const double x : {0, 1}) {
            const osg::Vec3d low(x, 0, 0), ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
            addSquare(++id, low, ez, ey, order);
            addSquare(++id, low, ex, ez, order);
            addSquare(++id, low, ey, ex, order);
            addSquare(++id, low + ey, ez, ex, order);
            addSquare(++id, low + ez, ex, ey, order);
        }
        addSquare(++id, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}, order);
        // The count is known only after the squares have been added. m_nodes is not emptied
        // between calls, so a later order keeps the earlier numbers and adds its own nodes after
        // them.
        data->setNumberOfNodes(m_nodes.size());
        for (const auto& [position, number] : m_nodes) {
            data->setNodeCoordX(number, position.x());
            data->setNodeCoordY(number, position.y());
            data->setNodeCoordZ(number, position.z());
        }
        data->storeToDataBase();
        // The items ask getNode for two cube corners, which have their numbers by now. A new
        // position at this point would come too late for the node list stored above.
        red = storeItem({1, 0, 0}, {1, 2, 3, 4, 5, -6});
        green = storeItem({0, 1, 0}, {6, 7, 8, 9, 10, 11});
    }

    void show(bool tetEdges = false)
    {
        // The mesh of an earlier call goes with its items, so pointers to them that were kept from
        // before are stale after this.
        root.destroyChild(mesh);
        mesh = add<SceneNodeMesh>(root, data.get());
        mesh->setStorage(collectionName, data->getEntityID(), data->getEntityStorageVersion());
        mesh->setDisplayTetEdges(tetEdges);
        first = add<SceneNodeMeshItem>(*mesh, red.get());
        second = add<SceneNodeMeshItem>(*mesh, green.get());
        // Both items exist before the first one loads, as the look of face 6 depends on the two
        // together.
        first->loadMeshItem();
        second->loadMeshItem();
    }

    UID getNode(const osg::Vec3d& position)
    {
        // The same point is reached by different sums, and the map compares exactly, so rounding
        // errors would give neighbours separate nodes. Twelfths hold each position in use: halves
        // for centres, quarters for order 2, and thirds and sixths for order 3.
        const auto snap = [](double value) { return std::round(value * 12) / 12; };
        // A new position gets the present size as its number, so numbers run from 0 without gaps.
        // A known position keeps the number it has.
        return m_nodes.try_emplace({snap(position.x()), snap(position.y()), snap(position.z())}, m_nodes.size())
            .first->second;
    }

    std::unique_ptr<EntityMeshTetData> data;
    std::unique_ptr<EntityMeshTetItem> red, green;
    SceneNodeMesh* mesh = nullptr;
    SceneNodeMeshItem* first = nullptr;
    SceneNodeMeshItem* second = nullptr;

private:
    void addSquare(int id, const osg::Vec3d& low, const osg::Vec3d& u, const osg::Vec3d& v, int order)
    {
        // The first corner is repeated at the end, so that side 3 can also read around[side + 1].
        const osg::Vec3d around[] = {low, low + u, low + u + v, low + v, low};
        auto face = create<EntityMeshTetFace>();
        face->setNumberTriangles(4);
        for (int side = 0; side < 4; ++side) {
            const osg::Vec3d corners[] = {around[side], around[side + 1], low + (u + v) / 2, around[side]};
            // Corners come first, then the inner nodes of each edge in turn, then the centre for
            // order 3. That makes 3, 6 or 10 nodes for orders 1, 2 and 3.
            std::vector nodes{getNode(corners[0]), getNode(corners[1]), getNode(corners[2])};
            for (int edge = 0; edge < 3; ++edge) {
                for (int step = 1; step < order; ++step)
                    nodes.push_back(getNode(corners[edge] + (corners[edge + 1] - corners[edge]) * step / order));
            }
            if (order == 3)
                nodes.push_back(getNode((corners[0] + corners[1] + corners[2]) / 3));
            face->getTriangle(side) = TetMeshElement(nodes);
        }
        data->setFace(id, std::move(face));
    }

    std::unique_ptr<EntityMeshTetItem> storeItem(const Rgb& color, const std::vector<int>& faces)
    {
        auto item = create<EntityMeshTetItem>("Mesh/Item");
        item->setColor(color[0], color[1], color[2]);
        item->setNumberFaces(faces.size());
        for (size_t index = 0; index < faces.size(); ++index)
            item->setFace(index, faces[index]);
        // One edge across the first cube, of length sqrt(3), by which the wireframe test
        // recognises it.
        const UID diagonal[] = {getNode({0, 0, 0}), getNode({1, 1, 1})};
        item->setNumberTetEdges(1);
        item->setTetEdgeNodes(0, diagonal);
        item->storeToDataBase();
        updateDocument(*item, bson::document("$set", bson::document("NumberTets", 24)));
        return item;
    }

    std::map<osg::Vec3d, UID> m_nodes;
};

TEST_F(SceneTetMesh, EveryOrderDrawsTheOuterSurfaceAndTheInnerFaceOfASingleCube)
{
    for (const int order : {1, 2, 3}) {
        SCOPED_TRACE(order);
        store(order);
        show();
        // Ten outer squares of four triangles, each split into order x order parts: 40, 160 and
        // 360. The shared face 6 is not drawn while both items show.
        EXPECT_EQ(drawn().triangles, 40 * order * order);
        EXPECT_NEAR(drawn().area, 10, 1e-4);
        EXPECT_NEAR(drawn().volume, 2, 1e-4);
        // Each square adds its four sides and its two diagonals, not the lines of the finer split.
        // An edge between two squares is counted for both.
        EXPECT_NEAR(drawn().length, 10 * (4 + 2 * std::sqrt(2)), 1e-3);
        second->setVisible(false);
        // With the green cube hidden, the red one must close itself with face 6, which makes six
        // unit squares.
        EXPECT_NEAR(drawn().area, 6, 1e-4);
    }
    render("scene-tets-single", {4, -3, 3}, {1, 0.5, 0.5});
    // Face 6 is stored facing -x, so the eye at x = 4 looks at its back, which must be coloured
    // all the same.
    EXPECT_EQ(hueAt({1, 0.5, 0.2}), "red") << "seen from behind";
    second->setVisible(true);
    render("scene-tets", {4, -3, 3}, {1, 0.5, 0.5});
    EXPECT_EQ(hueAt({0.5, 0, 0.2}), "red");
    EXPECT_EQ(hueAt({1.5, 0, 0.2}), "green");
}

TEST_F(SceneTetMesh, ASharedFaceGoesToTheDenserItem)
{
    store(1);
    show();
    // The letters mean opaque, transparent and hidden.
    const auto set = [](SceneNodeBase* item, char state) {
        item->setVisible(state != '-');
        item->setTransparent(state == 't');
    };
    // The first letter is red's state, the second green's. The face is hidden when both items look
    // alike, goes to the opaque one when they differ, and to the one that is left when the other
    // is hidden. The states are not reset between cases, so the changes from one to the next are
    // tested too.
    const std::pair<const char*, const char*> cases[] = {
        {"oo", ""},          {"ot", "red"},   {"o-", "red"},         {"to", "green"}, {"tt", ""},
        {"t-", "faint red"}, {"-o", "green"}, {"-t", "faint green"}, {"--", ""}};
    for (const auto& [states, expected] : cases) {
        set(first, states[0]);
        set(second, states[1]);
        const MeshFaceStatus face = mesh->getFaceStatus(6);
        const std::string look = std::string(face.transparent ? "faint " : "") + (face.color[0] == 1 ? "red" : "green");
        EXPECT_EQ(face.visible ? look : "", expected) << states;
    }

    set(first, 'o');
    set(second, 'o');
    // In wireframe the inner face shows although both items are opaque.
    mesh->setWireframe(true);
    EXPECT_TRUE(mesh->getFaceStatus(6).visible);
    mesh->setWireframe(false);
    // The green cube is left alone and must take over the shared face to stay closed. The pointer
    // first must not be used after this.
    mesh->destroyChild(first);
    EXPECT_NEAR(drawn().area, 6, 1e-4);
}

TEST_F(SceneTetMesh, EdgesOfTetrahedraShowInWireframeOnlyAndMayComeFromAFile)
{
    store(1);
    // Three starts followed by three ends. The edges run from the origin to (2, 0, 0), from the
    // origin to (0, 1, 0), and from node 9999, which does not exist, to node 0.
    const UID ends[] = {getNode({0, 0, 0}), getNode({0, 0, 0}), 9999, getNode({2, 0, 0}), getNode({0, 1, 0}), 0};
    std::istringstream bytes(std::string(reinterpret_cast<const char*>(ends), sizeof ends));
    const bson::ObjectId file = DataStorageAPI::DocumentAPI::InsertDocumentUsingGridFs(bytes, "edges");
    updateDocument(green->loadTetEdges(), bson::document("$set", bson::document("FileId", file, "NumberEdges", 3)));

    LogCapture log;
    show(true);
    EXPECT_THAT(log.takeTexts(), ElementsAre(HasSubstr("Skipped 1 damaged")));
    // The edges are loaded, but solid items do not draw them.
    EXPECT_EQ(Drawn(first->getShapeNode()).segments, 0);

    first->setWireframe(true);
    second->setWireframe(true);
    EXPECT_NEAR(Drawn(first->getShapeNode()).length, std::sqrt(3), 1e-5);
    // The two good edges of the file, 2 + 1. The diagonal stored with the item would add sqrt(3),
    // so the file replaces it.
    EXPECT_NEAR(Drawn(second->getShapeNode()).length, 3, 1e-5);
    EXPECT_EQ(drawn().triangles, 0);
    mesh->setDisplayTetEdges(false);
    EXPECT_EQ(Drawn(first->getShapeNode()).segments, 0);
}

TEST_F(SceneTetMesh, DamagedFacesAreSkippedAndOldOnesRead)
{
    store(1);
    const auto replaceTriangles = [&](int face, const bson::Document& triangles) {
        updateDocument(*data->getFace(face), bson::document("$set", bson::document("Triangles", triangles)));
    };
    // The list starts with the number of triangles, and each triangle with its number of nodes.
    // Here two triangles follow, 0 1 2 and 0 1 9999, and the second is skipped for its unknown
    // node.
    replaceTriangles(1, bson::document("Nodes", std::vector{2, 3, 0, 1, 2, 3, 0, 1, 9999}));
    // One triangle that claims four nodes, a number that fits no order, so nothing of this face is
    // drawn.
    replaceTriangles(2, bson::document("Nodes", std::vector{1, 4, 0, 1, 2, 3}));
    // The older layout, with one column for each corner: a single triangle 0 1 2.
    replaceTriangles(3, bson::document("Node1", std::vector{0}, "Node2", std::vector{1}, "Node3", std::vector{2}));

    LogCapture log;
    show();
    // Of the ten outer squares seven are whole. Face 1 and face 3 give one triangle each, and face
    // 2 gives none.
    EXPECT_EQ(drawn().triangles, 7 * 4 + 1 + 1);
    EXPECT_THAT(log.takeTexts(), ElementsAre(HasSubstr("A triangle has 4 nodes"), HasSubstr("Skipped 1 damaged")));
}

using SceneCartesianMesh = SceneTest;

TEST_F(SceneCartesianMesh, CellFacesEncloseTheirCells)
{
    const auto data = create<EntityMeshCartesianData>("Mesh");
    // On each axis a number names the low side of that cell, and a minus makes the face point down
    // the axis. The upper side of cell 17 is therefore the low side of the next cell: 21 in y (17
    // + 4) and 29 in z (17 + 12). INT64_MIN tests a number whose sign cannot be turned, as it has
    // no positive counterpart.
    const auto setCellFaces = [&](int id, const std::array<std::vector<int64_t>, 3>& cells) {
        auto face = create<EntityMeshCartesianFace>();
        for (int axis = 0; axis < 3; ++axis) {
            face->setNumberCellFaces(axis, cells[axis].size());
            for (size_t index = 0; index < cells[axis].size(); ++index)
                face->setCellFace(axis, index, cells[axis][index]);
        }
        data->getMeshFaces()->setFace(id, std::move(face));
    };
    // With 4 x 3 x 3 lines, the cells (1, 1, 1) and (2, 1, 1) are 17 and 18. The last entries lie outside the grid.
    setCellFaces(1, {{{-17, 19, 1000}, {-17, -18, 21, 22, 3}, {-17, -18, 29, 30, INT64_MIN}}});

    auto free = create<EntityMeshCartesianFace>();
    free->setType(EntityMeshCartesianFace::POINTS);
    free->setNumberCellFaces(2);
    // A triangle of nodes 0, 1 and 2, with -1 for the unused fourth corner. The face after it
    // names node 3, but the nodes end at 2.
    free->setCellFace(0, 0, 1, 2, -1);
    free->setCellFace(1, 0, 1, 2, 3);
    data->getMeshFaces()->setFace(2, std::move(free));
    data->getMeshNodes()->setNumberOfNodes(3);
    data->getMeshNodes()->setNodeCoordX(1, 2);
    data->getMeshNodes()->setNodeCoordY(2, 1);
    data->storeToDataBase();

    auto* mesh = add<SceneNodeCartesianMesh>(root, data.get());
    // Hangs the drawing of the mesh below that of the root, which is where drawn() and render()
    // look.
    root.getShapeNode()->addChild(mesh->getShapeNode());
    mesh->setMeshLineColor({0.6, 0.6, 0.6});
    mesh->setMeshLines({0, 1, 2, 4}, {0, 1, 3}, {0, 1, 2.5});
    mesh->setStorage(data->getMeshFacesStorageId(), data->getMeshFaces()->getEntityStorageVersion(),
                     data->getMeshNodesStorageId(), data->getMeshNodes()->getEntityStorageVersion());
    auto* block = add<SceneNodeCartesianMeshItem>(*mesh);
    block->setColor({0, 0, 1});
    block->setFaces({1});
    auto* sheet = add<SceneNodeCartesianMeshItem>(*mesh);
    sheet->setVisible(false);
    sheet->setColor({1, 0, 0});
    sheet->setFaces({-2});
    // The 4 + 3 + 3 lines give ten planes of two triangles. The block is visible already, but its
    // faces are expected only after the sheet is switched on below.
    EXPECT_EQ(drawn().triangles, 2 * 10) << "only the grid planes";

    LogCapture log;
    sheet->setVisible(true);
    // Three entries outside the grid and the face with node 3, reported together in one message.
    EXPECT_THAT(log.takeTexts(), ElementsAre(HasSubstr("Skipped 4 damaged")));
    render("scene-cartesian", {9, -7, 7}, {2, 1.5, 1});
    EXPECT_EQ(hueAt({3, 2.2, 2.5}), "blue");
    EXPECT_EQ(hueAt({1.4, 0.12, 0}), "red");

    // Each quad is there twice: filled, and as its outline.
    mesh->setShowMeshLines(false);
    // The two cells form a block of 3 x 2 x 1.5. The sheet lies in the plane z = 0 through the
    // origin and adds no volume.
    EXPECT_NEAR(drawn().volume, 2 * (3 * 2 * 1.5), 1e-4);
    block->setVisible(false);
    // Only the sheet is left, a triangle with legs 2 and 1 and so of area 1.
    EXPECT_NEAR(drawn().area, 2 * 1, 1e-5);
}

} // namespace bv::viewer::sceneTest
