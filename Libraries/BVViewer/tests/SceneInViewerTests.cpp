/*
 * Stores meshes, results and boxes in the project database, adds them to a model as tree items and
 * checks what the viewer widget then paints. An entity has to be filled and stored first, since
 * the model is handed its ID and version and not the object. Three tests count red pixels in
 * screenshots. The last one counts paint events, because there the question is whether a change
 * repaints the widget without being told to.
 */
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetData.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"
#include "BVViewer/tests/ViewerTest.h"
#include "Support/Project/TestProject.h"

#include <osg/ShapeDrawable>
#include <osgDB/Registry>

#include <QTest>

#include <sstream>

namespace bv::viewer::viewerTest {

/// Stored entities, as they reach the real widget through the model.
class StoredScene : public ModelTest, public test::TestProject {
protected:
    static StoredDocument store(EntityBase& entity)
    {
        entity.storeToDataBase();
        // The version is read after storing, so that it names the state just written.
        return {entity.getEntityID(), entity.getEntityStorageVersion()};
    }

    QImage look(const QString& name)
    {
        // The views are refreshed and the camera reset before the picture is taken, so pictures
        // before and after a change can be compared. repaint() paints at once instead of waiting
        // for the event loop.
        ViewerAPI::refreshAllViews(modelID);
        viewer->resetView();
        viewer->repaint();
        return screenshot(*viewer, name);
    }

    /// Right of the corner with the axis cross.
    static int countRedPixels(const QImage& picture)
    {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            // The left quarter is left out because the cross has a red axis of its own. The limits
            // accept shaded red such as (120, 0, 0) and refuse white, whose green is 255.
            for (int x = picture.width() / 4; x < picture.width(); ++x)
                count += qRed(picture.pixel(x, y)) > 80 && qGreen(picture.pixel(x, y)) < 30;
        }
        return count;
    }
};

TEST_F(StoredScene, AMeshShowsUntilItsItemIsRemoved)
{
    // A tetrahedron with legs of length 2 along the axes. The node order turns each triangle's
    // normal outwards: 0, 2, 1 gives y cross x, which points down from the bottom.
    const auto data = create<EntityMeshTetData>();
    data->setNumberOfNodes(4);
    data->setNodeCoordX(1, 2);
    data->setNodeCoordY(2, 2);
    data->setNodeCoordZ(3, 2);
    EntityMeshTetFace* face = data->setFace(1, create<EntityMeshTetFace>());
    face->setNumberTriangles(4);
    size_t index = 0;
    for (const std::vector<UID>& nodes : {std::vector<UID>{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}})
        face->getTriangle(index++) = TetMeshElement(nodes);
    const auto body = create<EntityMeshTetItem>();
    body->setColor(1, 0, 0);
    body->setNumberFaces(1);
    body->setFace(0, 1);

    openViewer();
    model().addVisualizationMeshNodeFromFacetDataBase(createItem("Mesh"), {}, false, collectionName, store(*data));
    EntityTreeItem item = createItem("Mesh/Body");
    // The tree item takes over the ID of the stored body, because removeShapes below names it by
    // that ID.
    item.setEntityID(body->getEntityID());
    item.setEntityVersion(store(*body).version);
    model().addVisualizationMeshItemNodeFromFacetDataBase(item, false, collectionName, {});
    EXPECT_GT(countRedPixels(look("scene-mesh-in-viewer")), 5000);

    model().removeShapes({body->getEntityID()});
    EXPECT_EQ(countRedPixels(look("scene-mesh-removed")), 0);
}

TEST_F(StoredScene, AResultBringsItsColourScaleWhileItIsShownOpaque)
{
    const osg::ref_ptr ball = new osg::ShapeDrawable(new osg::Sphere({}, 2));
    ball->setColor({0, 0, 1, 1});
    const osg::ref_ptr scene = new osg::Geode;
    scene->addDrawable(ball);
    std::ostringstream bytes;
    // Writes the scene in OSG's binary format to memory. These bytes are the content of the
    // entity, which the viewer has to read back.
    osgDB::Registry::instance()->getReaderWriterForExtension("osgb")->writeNode(*scene, bytes);
    const auto data = create<EntityBinaryData>();
    data->setData(bytes.view().data(), bytes.view().size());

    openViewer();
    model().addVTKNode(createItem("Field"), false, collectionName, store(*data),
                       R"({"Label": "E", "Values": [0.0, 1.0], "ColorR": [1.0], "ColorG": [0.0], "ColorB": [0.0]})");
    // Only the scale is red.
    const auto showsScale = [&](const char* name) { return countRedPixels(look(name)) > 500; };
    EXPECT_TRUE(showsScale("scene-result-in-viewer"));
    // Transparency alone must take the scale away, and opacity must bring it back, with no new
    // data in between.
    node("Field").setTransparent(true);
    EXPECT_FALSE(showsScale("scene-result-without-scale"));
    node("Field").setTransparent(false);
    EXPECT_TRUE(showsScale("scene-result-in-viewer"));
    model().removeShapes({lastEntityID});
    EXPECT_FALSE(showsScale("scene-result-removed"));
}

TEST_F(StoredScene, ACartesianMeshShowsItsCellsAmongItsLines)
{
    // With three lines in each direction, the cell (1, 0, 0) is 1, and its upper neighbours are 2, 4 and 10.
    const auto faces = create<EntityMeshCartesianFaceList>();
    EntityMeshCartesianFace* face = faces->setFace(1, create<EntityMeshCartesianFace>());
    // A number names the low side of that cell on the axis, and a minus turns the face downwards.
    // So -1 is the lower side of cell 1, and its upper sides are the low sides of its neighbours:
    // 1 + 1, 1 + 3 and 1 + 9.
    for (const auto& [axis, upper] : {std::pair(0, 2), {1, 4}, {2, 10}}) {
        face->setNumberCellFaces(axis, 2);
        face->setCellFace(axis, 0, -1);
        face->setCellFace(axis, 1, upper);
    }

    openViewer();
    // With these lines the cell reaches from 1 to 3 in x, from 0 to 2 in y and from 0 to 1 in z.
    const CartesianMeshDescription mesh{
        {}, {0, 0, 1}, true, {{{0, 1, 3}, {0, 2, 3}, {0, 1, 2}}}, collectionName, store(*faces), {}};
    model().addVisualizationCartesianMeshNode(createItem("Mesh"), false, mesh);
    model().addVisualizationCartesianMeshItemNode(createItem("Mesh/Body"), false, {1}, {1, 0, 0});
    EXPECT_GT(countRedPixels(look("scene-cartesian-in-viewer")), 5000);
}

TEST_F(StoredScene, AShapeIsDrawnAgainWhenItsFacetsOrColourChange)
{
    // Each call stores a new entity and returns its key, so an update points the shape to another
    // document instead of a newer version of the first.
    const auto storeBox = [&](const std::array<double, 3>& high) {
        const test::BoxFacets box({0, 0, 0}, high);
        const auto facets = create<EntityFacetData>();
        facets->getNodeVector() = box.nodes;
        facets->getTriangleList() = box.triangles;
        facets->getEdgeList() = box.edges;
        facets->getFaceNameMap() = box.faceNames;
        return store(*facets);
    };
    openViewer();
    const EntityTreeItem item = createItem("Geometry/Box");
    model().addNodeFromFacetDataBase(item, {{0.2, 0.4, 1}, {}}, {}, storeBox({4, 3, 2}),
                                     {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {});
    look("scene-box-before-update");

    // Sees the viewer's events before the viewer does. Returning false lets them pass on, so the
    // widget still paints.
    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
        int paints = 0;
    } counter;
    viewer->installEventFilter(&counter);
    // The first wait lets paints that are still pending run out before the count starts. The
    // second runs the event loop long enough to deliver a paint that the change asked for. Nothing
    // here calls repaint(), so a count above 0 comes from the change.
    const auto paintsAfter = [&](const std::function<void()>& change) {
        QTest::qWait(50);
        counter.paints = 0;
        change();
        QTest::qWait(200);
        return counter.paints;
    };
    EXPECT_GT(paintsAfter([&] { model().updateObjectFacetsFromDataBase(item.getEntityID(), storeBox({1, 1, 1})); }), 0);
    EXPECT_GT(paintsAfter([&] { model().updateObjectColor(item.getEntityID(), {{1, 0, 0}, {}}); }), 0);
    viewer->removeEventFilter(&counter);
}

} // namespace bv::viewer::viewerTest
