/*
 * Checks scene nodes without a viewer window: how selection drives the views of a node, how
 * branches are removed, how directions become a frame, and how results and annotations are read
 * from storage. The fixture registers itself as the client, and it and the test visualisers write
 * each call into one shared string. A test compares that string with the expected order of calls,
 * then takes it, which empties it for the next step. Drawings are measured or rendered by the base
 * fixture.
 */
#include "BVCore/Json/Json.h"
#include "BVModelEntities/Annotations/EntityAnnotationData.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Scene/SceneNodeAnnotation.h"
#include "BVViewer/Scene/SceneNodeCoordinateSystem.h"
#include "BVViewer/Scene/SceneNodeVTK.h"
#include "BVViewer/Visualisers/Visualiser.h"
#include "BVViewer/tests/SceneTest.h"

#include <osg/ShapeDrawable>

namespace bv::viewer::sceneTest {

using ViewType = WidgetViewBase::ViewType;

/// Writes down what nodes ask of the client and of their visualisers.
class SceneNodes : public SceneTest, public FrontendAPI {
protected:
    struct View : Visualiser {
        View(SceneNodeBase& node, ViewType type, std::string& calls) : Visualiser(node, type), calls(calls) {}
        bool requestVisualization(const VisualiserState& state, HandledVisualisers&) override
        {
            // The flag tells a view that shall come to the front from one that is refreshed where
            // it stands.
            note(state.setAsActiveView ? "request" : "refresh");
            return true;
        }
        void showVisualisation(const VisualiserState&, HandledVisualisers&) override { note("show"); }
        void hideVisualisation(const VisualiserState&, HandledVisualisers&) override { note("hide"); }
        std::string getVisualiserTypeName() const override
        {
            return getViewType() == ViewType::Text ? "text" : "table";
        }
        void note(const char* call) { calls += call + ("-" + getVisualiserTypeName()) + " "; }

        // Belongs to the fixture and is destroyed before the root with its nodes, so a visualiser
        // must not write to it from its destructor.
        std::string& calls;
    };

    SceneNodes() { setInstance(this); }
    // Runs before the base fixture destroys the root, so nodes that die with the root no longer
    // find this client.
    ~SceneNodes() override { setInstance(nullptr); }

    // Goes by the type alone, so by setting focus a test decides which view the user has current.
    bool hasViewFocus(const std::string&, ViewType type) override { return type == focus; }
    void setCurrentVisualizationTabFromEntityName(const std::string&, ViewType) override { calls += "raise "; }
    void updateVTKEntity(UID) override { calls += "update "; }
    std::string takeCalls() { return std::exchange(calls, {}); }

    ViewType focus = ViewType::View3D;
    std::string calls;
};

TEST_F(SceneNodes, SelectionOpensRaisesAndRefreshesViews)
{
    auto* node = add<SceneNodeContainer>(root);
    for (const ViewType type : {ViewType::Table, ViewType::Text})
        node->addVisualiser(std::make_unique<View>(*node, type, calls));
    SelectionData data;
    HandledVisualisers handled;
    // Deselects first, since selecting a selected node again does nothing. The calls of the
    // deselection are dropped, so the log holds just those of the new selection.
    const auto reselect = [&] {
        node->setSelected(false, data, true, {}, handled);
        calls.clear();
        return node->setSelected(true, data, true, {}, handled);
    };

    // No view is open yet, so each visualiser asks for one, in the order in which they were added.
    EXPECT_EQ(reselect(), SelectionHandlingResult(SelectionHandlingEvent::NewViewRequested));
    EXPECT_TRUE(node->setSelected(true, data, true, {}, handled).isEmpty());
    EXPECT_EQ(takeCalls(), "request-table request-text ");

    node->setViewChange(ViewChangedState::ViewOpened, ViewType::Table);
    node->setViewChange(ViewChangedState::ViewOpened, ViewType::Text);
    // A change of the entity refreshes its open views where they stand: the one the user had current stays current.
    calls.clear();
    EXPECT_TRUE(node->requestVisualizationIfNeeded());
    EXPECT_EQ(takeCalls(), "refresh-table refresh-text ");
    EXPECT_EQ(reselect(), SelectionHandlingResult(SelectionHandlingEvent::ActiveViewChanged));
    // Another kind of view has the focus, so the tab is raised once before the open views are
    // shown.
    EXPECT_EQ(takeCalls(), "raise show-table show-text ");
    data.setKeyboardModifiers(Qt::ControlModifier);
    EXPECT_EQ(reselect(), SelectionHandlingResult(SelectionHandlingEvent::ActiveViewChanged));
    // With Ctrl held the views are shown, but the tab stays where it is.
    EXPECT_EQ(takeCalls(), "show-table show-text ");
    focus = ViewType::Text;
    // The text view is already current, so selecting the node changes no view.
    EXPECT_TRUE(reselect().isEmpty());

    calls.clear();
    node->setViewChange(ViewChangedState::ViewContentSaved, ViewType::Table);
    node->setViewChange(ViewChangedState::ViewClosed, ViewType::Text);
    node->setSelected(false, data, true, {}, handled);
    // The closed text view is not hidden on deselection; only the table, still open, is.
    EXPECT_EQ(takeCalls(), "refresh-text hide-table ");
}

TEST_F(SceneNodes, ABranchLeavesTheTreeAndTheScene)
{
    auto* folder = add<SceneNodeContainer>(root);
    root.getShapeNode()->addChild(folder->getShapeNode());
    auto* body = add<SceneNodeGeometry>(*folder);
    body->setFacets({}, {}, {}, {});
    // An observer does not keep the drawing alive, so it can tell at the end whether the removal
    // really freed it.
    const osg::observer_ptr<osg::Switch> drawing = body->getShapeNode();
    EXPECT_TRUE(body->isDescendantOf(&root));
    EXPECT_TRUE(folder->hasVisibleChildren());
    body->setVisible(false);
    EXPECT_FALSE(folder->hasVisibleChildren());

    JsonDocument debug;
    root.getDebugInformation(debug, debug.GetAllocator());
    EXPECT_TRUE(debug["ParentName"].IsNull());
    EXPECT_FALSE(debug["Children"][0]["Children"][0]["Visible"].GetBool());

    root.destroyChild(folder);
    EXPECT_FALSE(root.hasVisibleChildren() || drawing.valid());
    EXPECT_EQ(root.getShapeNode()->getNumChildren(), 0u);
}

TEST(SceneCoordinateSystem, AnyDirectionsGiveARightHandedFrame)
{
    // The values are the origin, the z direction and the x direction. The x direction is kept and
    // z is made perpendicular to it: in the second case z (1, 1, 0) becomes (0, 1, 0) and y is (0,
    // 0, -1), so (1, 2, 3) lands on (1, 3, -2). The third has both directions parallel and still
    // gets a frame. With six values the last one stays at the identity.
    const std::pair<std::vector<double>, osg::Vec3d> imagesOf123[] = {
        {{1, 2, 3, 0, 0, 5, 2, 0, 0}, {2, 4, 6}},
        {{0, 0, 0, 1, 1, 0, 1, 0, 0}, {1, 3, -2}},
        {{0, 0, 0, 0, 0, 1, 0, 0, 1}, {2, 3, 1}},
        {{7, 7, 7, 0, 0, 1}, {1, 2, 3}},
    };
    for (const auto& [position, image] : imagesOf123) {
        SceneNodeCoordinateSystem node;
        node.setPosition(position);
        EXPECT_EQ(osg::Vec3d(1, 2, 3) * node.getTransformation(), image);
    }
}

TEST_F(SceneNodes, AResultIsReadWhenShownAndAskedForWhenUnreadable)
{
    const osg::ref_ptr cube = new osg::Geode;
    cube->addDrawable(new osg::ShapeDrawable(new osg::Box({}, 2)));
    std::ostringstream bytes;
    // Compressed bytes must be readable as well.
    const osg::ref_ptr options = new osgDB::Options("Compressor=zlib");
    osgDB::Registry::instance()->getReaderWriterForExtension("osgb")->writeNode(*cube, bytes, options);
    const auto data = create<EntityBinaryData>();
    auto* result = add<SceneNodeVTK>(root);
    const auto replaceData = [&](std::string_view content) {
        data->setData(content.data(), content.size());
        data->storeToDataBase();
        result->setDataFromStorage(collectionName, data->getEntityID(), data->getEntityStorageVersion(), "");
    };

    result->setVisible(false);
    replaceData(bytes.view());
    // Nothing is read for a hidden result; setVisible(true) below makes up for it.
    EXPECT_EQ(result->getShapeNode()->getNumChildren(), 0u);
    result->setVisible(true);
    render("scene-result", {0, -8, 0}, {});
    // The point lies on the side of the cube that faces the eye.
    const float bright = colorAt({0, -1, 0}).r();
    EXPECT_GT(bright, 0.5);
    result->setTransparent(true);
    render("scene-result-dimmed", {0, -8, 0}, {});
    EXPECT_NEAR(colorAt({0, -1, 0}).r(), bright / 4, 0.01);
    EXPECT_EQ(takeCalls(), "");

    replaceData("no scene");
    // The earlier cube must not stay in view when the new bytes cannot be read. The node then asks
    // the client once for an update.
    EXPECT_EQ(drawn().triangles, 0);
    EXPECT_EQ(takeCalls(), "update ");
}

TEST_F(SceneNodes, AnAnnotationFollowsItsFlagsThroughARefill)
{
    const auto data = create<EntityAnnotationData>();
    data->addPoint(1, 2, 3, 1, 0, 0);
    // A triangle with sides 3, 4 and 5, so its outline is 12 long and its area is 6, both exact
    // enough to compare with ==.
    data->addTriangle(0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 1, 0);
    data->storeToDataBase();
    const auto read = [&] {
        return SceneNodeAnnotation::readStored(data->getEntityID(), data->getEntityStorageVersion());
    };
    SceneNodeAnnotation::Stored stored = read().value();

    SceneNodeAnnotation node;
    const auto parts = [&] {
        const Drawn shown(node.getShapeNode());
        return std::tuple(shown.points, shown.length, shown.area);
    };
    node.initializeFromData(stored.edgeColor, stored.shapes);
    EXPECT_EQ(parts(), std::tuple(1, 12, 6));
    node.setTransparent(true);
    // Transparency leaves the surface and takes points and edges away. Highlighting brings them
    // back, though the node is still transparent.
    EXPECT_EQ(parts(), std::tuple(0, 0, 6));
    node.setHighlighted(true);
    EXPECT_EQ(parts(), std::tuple(1, 12, 6));

    LogCapture log;
    node.setVisible(false);
    // The point is left without a colour and is skipped with a message. The refill must also keep
    // the node hidden, and highlighted once it shows again.
    stored.shapes.pointColors.clear();
    node.initializeFromData(stored.edgeColor, stored.shapes);
    EXPECT_EQ(parts(), std::tuple(0, 0, 0));
    node.setVisible(true);
    EXPECT_EQ(parts(), std::tuple(0, 12, 6));

    // One empty column no longer fits the others, so the whole entity is refused and read()
    // returns no value.
    updateDocument(*data, bson::document("$set", bson::document("Triangle2Y", std::vector<double>())));
    EXPECT_FALSE(read());
    EXPECT_THAT(log.takeTexts(),
                ElementsAre(HasSubstr("Skipped 1 damaged"), HasSubstr("damaged EntityAnnotationData")));
}

} // namespace bv::viewer::sceneTest
