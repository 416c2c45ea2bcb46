/*
 * Sends mouse and key events to a real viewer window and checks what reaches the client:
 * selections, replies to a service, grid values and the lock. Points are given in world
 * coordinates and projected through the current camera, so each event lands where the scene is
 * drawn at that moment. A selection mode starts with ask(), takes picks by double click, and ends
 * by itself after a single pick, with Return, or with Escape, which sends nothing. One test at the
 * end of the colour scale checks needs no window and measures the overlay directly.
 */
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVRubberband/Builder/RubberbandConfiguration.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVViewer/Interaction/ViewManipulator.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/Widget/ViewerOverlays.h"
#include "Support/Sandbox/Folders.h"
#include "ViewerTest.h"

namespace bv::viewer::viewerTest {

/// A box from the origin to (4, 3, 2) in a real window. The eye sees its faces "x+", "y-" and "z+".
class Interaction : public ModelTest {
protected:
    void SetUp() override
    {
        openViewer();
        // Fine enough for triangles and edges to be picked through their index.
        box = addBox("Geometry/Box", {{0, 0, 0}, {4, 3, 2}, 40});
    }

    QPointF pixelOf(const osg::Vec3d& point) const
    {
        // Grabbing renders a frame, so the matrices read below belong to the current camera and
        // not to the one before the last event.
        viewer->grabFramebuffer();
        const osg::Camera& camera = viewer->getCamera();
        // OSG multiplies row vectors from the left, so the matrices apply in reading order: world
        // to eye, eye to clip space, clip space to window.
        const osg::Vec3d pixel =
            point * camera.getViewMatrix() * camera.getProjectionMatrix() * camera.getViewport()->computeWindowMatrix();
        // OSG counts window rows from the bottom and Qt from the top. In a view 600 pixels high,
        // row 590 becomes 10.
        return {pixel.x(), viewer->height() - pixel.y()};
    }

    QColor colorAt(const QPointF& pixel) const { return viewer->grab().toImage().pixelColor(pixel.toPoint()); }
    // Tells the box from its surroundings by its blue tint: (100, 120, 140) counts as box because
    // 140 > 130, while a grey with equal parts never does.
    bool showsBoxAt(const osg::Vec3d& point) const
    {
        const QColor color = colorAt(pixelOf(point));
        return color.blue() > color.red() + 30;
    }

    // As in Qt, "button" is the one that caused the event and "held" the state after it: a press
    // includes its own button, a release no longer does, and a move has no causing button. The
    // event is handled before this returns, so results can be checked straight away.
    void send(QEvent::Type type, const QPointF& pixel, Qt::MouseButton button = Qt::NoButton,
              Qt::MouseButtons held = {}, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, pixel, pixel, button, held, modifiers);
        QApplication::sendEvent(viewer, &event);
    }

    void hover(const osg::Vec3d& point) { send(QEvent::MouseMove, pixelOf(point)); }

    // Reproduces the sequence Qt delivers for a double click: press, release, double click,
    // release. The pixel is computed once, so all four events hit the same spot even if the first
    // click changes the view.
    void doubleClick(const osg::Vec3d& point, Qt::KeyboardModifiers modifiers = {},
                     Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF pixel = pixelOf(point);
        send(QEvent::MouseMove, pixel);
        for (const QEvent::Type down : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            send(down, pixel, button, button, modifiers);
            send(QEvent::MouseButtonRelease, pixel, button, {}, modifiers);
        }
    }

    // Both ends are projected before the button goes down, because the drag itself may move the
    // camera. A drag from pixel 100 to 200 passes 130 and 160 before it reaches 200.
    void drag(const osg::Vec3d& from, const osg::Vec3d& to, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF start = pixelOf(from);
        const QPointF end = pixelOf(to);
        send(QEvent::MouseMove, start);
        send(QEvent::MouseButtonPress, start, button, button);
        for (const double share : {0.3, 0.6, 1.0})
            send(QEvent::MouseMove, start + (end - start) * share, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, end, button);
    }

    void type(Qt::Key key) { QTest::keyClick(viewer, key); }

    // Service 7 and action "Blend" are what a reply must carry, and "blend" completes the
    // instruction text shown in the view. The values name the entities that a mode starts with.
    void ask(const std::string& kind, bool multiple, const std::list<std::string>& values = {})
    {
        ViewerAPI::enterEntitySelectionMode(modelID, 7, kind, multiple, {}, "Blend", "blend", {}, values);
    }

    // Looks the node up by its path on each call, so it finds the new box after the old one was
    // removed and added again. The cast throws if the node is of another type.
    SceneNodeGeometry& body() const { return dynamic_cast<SceneNodeGeometry&>(node("Geometry/Box")); }
    // Gives the latest reply. Without one, the unsigned index wraps around and at() throws.
    const JsonDocument& reply() const { return client.replies.at(client.replies.size() - 1).content; }

    // A reply holds the picked points as three parallel arrays, one per coordinate, with one entry
    // for each pick.
    osg::Vec3d replyPoint(size_t index) const
    {
        return {json::getDoubleVector(reply(), "intersectionPointX").at(index),
                json::getDoubleVector(reply(), "intersectionPointY").at(index),
                json::getDoubleVector(reply(), "intersectionPointZ").at(index)};
    }

    std::vector<double> replyValues(std::initializer_list<const char*> keys) const
    {
        std::vector<double> values;
        for (const char* key : keys)
            values.push_back(json::getDouble(reply(), key));
        return values;
    }

    // Changes when a test removes the box and adds it again.
    UID box = 0;
    // One point on each face the eye sees: z = 2 is the top, y = 0 the front and x = 4 the side.
    // The last point floats 2.2 above the top, where a hover or click meets nothing.
    const osg::Vec3d onTop{1.03, 2.01, 2};
    const osg::Vec3d onFront{3.02, 0, 0.53};
    const osg::Vec3d onSide{4, 1.52, 1.03};
    const osg::Vec3d inTheAir{2, 1.5, 4.2};
};

TEST_F(Interaction, HoveringHighlightsAndDoubleClicksSelectEntities)
{
    const UID other = addBox("Geometry/Other", {{4.5, 2, 0}, {5.5, 3, 1}});
    hover(onTop);
    EXPECT_TRUE(body().isHighlighted());
    hover(inTheAir);
    EXPECT_FALSE(body().isHighlighted());

    doubleClick(onTop);
    EXPECT_THAT(client.selectedEntities, ElementsAre(box));
    // Selecting one body turns the others transparent.
    EXPECT_TRUE(node("Geometry/Other").isTransparent());
    screenshot(*viewer, "viewer-selection");

    // With Ctrl a body joins the selection, and a miss leaves the selection alone; the same miss
    // without Ctrl clears it.
    doubleClick({5, 2.5, 1}, Qt::ControlModifier);
    doubleClick(inTheAir, Qt::ControlModifier);
    EXPECT_THAT(client.selectedEntities, ElementsAre(box, other));
    doubleClick(inTheAir);
    EXPECT_THAT(client.selectedEntities, IsEmpty());

    press("Wireframe");
    doubleClick({2, 3, 2.02}); // Just above an edge, where there is no face behind.
    EXPECT_THAT(client.selectedEntities, ElementsAre(box));
}

TEST_F(Interaction, TheTreeHighlightsTheBodyOfTheItemUnderThePointerUntilItLeavesTheItems)
{
    ViewerAPI::setHoverTreeItem(body().getTreeItemID());
    EXPECT_TRUE(body().isHighlighted());
    // Zero means that the pointer is on no item.
    ViewerAPI::setHoverTreeItem(0);
    EXPECT_FALSE(body().isHighlighted());
}

TEST_F(Interaction, PickedFacesGoToTheService)
{
    ask("FACE", true);
    EXPECT_EQ(viewer->getOverlays().getInstructionMessage(),
              "Double-click to select faces to blend (press RETURN to complete or ESC to cancel)");
    // A second double click on a picked face drops it again. The picks run x+, then x+ and z+,
    // then only z+, then z+ and y-, which is the order the reply must have.
    for (const osg::Vec3d& point : {onSide, onTop, onSide, onFront})
        doubleClick(point);
    hover(onSide);
    EXPECT_EQ(viewer->getOverlays().getCursorText(), "x+");
    screenshot(*viewer, "viewer-faces");
    // With multiple picks allowed, nothing is sent before Return.
    EXPECT_THAT(client.replies, IsEmpty());

    type(Qt::Key_Return);
    ASSERT_EQ(client.replies.size(), 1u);
    EXPECT_EQ(client.replies[0].service, 7);
    EXPECT_EQ(client.replies[0].action, "Blend");
    // The body's ID is repeated for each face, so the arrays of the reply stay parallel.
    EXPECT_THAT(json::getUInt64Vector(reply(), "modelID"), ElementsAre(box, box));
    EXPECT_THAT(json::getStringVector(reply(), "faceName"), ElementsAre("z+", "y-"));
    // Picks start from a pixel, so the point found is close to the wanted one but not equal to it.
    EXPECT_LT((replyPoint(0) - onTop).length(), 0.02);
    EXPECT_LT((replyPoint(1) - onFront).length(), 0.02);
    EXPECT_EQ(viewer->getOverlays().getInstructionMessage(), "");
}

TEST_F(Interaction, PickedEdgesGoToTheService)
{
    addBox("Geometry/Coarse", {{4.5, 2, 0}, {5.5, 3, 1}});
    // An edge is named after the two faces that meet in it. The last one belongs to the second
    // box, the others to the first.
    const std::pair<osg::Vec3d, const char*> edges[] = {
        {{1.5, 0, 2}, "y-;z+"}, {{4, 0, 1}, "x+;y-"}, {{2, 3, 2}, "y+;z+"}, {{5.5, 2.5, 1}, "x+;z+"}};
    for (const auto& [point, name] : edges) {
        client.replies.clear();
        // Only one pick is allowed here, so the first valid one is sent at once, without Return.
        // Picks that yield no edge must leave the mode waiting, which the two clicks below rely
        // on.
        ask("EDGE", false);
        doubleClick({4, 0, 2});   // Three faces meet in a corner.
        doubleClick({1.5, 3, 0}); // This edge is hidden.
        EXPECT_THAT(client.replies, IsEmpty());

        doubleClick(point);
        ASSERT_EQ(client.replies.size(), 1u) << name;
        EXPECT_THAT(json::getStringVector(reply(), "edgeName"), ElementsAre(name));
        EXPECT_LT((replyPoint(0) - point).length(), 0.15) << name;
    }
    // A selected body is drawn with its outline in place of its edges; they are picked all the same.
    client.replies.clear();
    ViewerAPI::selectObject(modelID, box);
    ASSERT_TRUE(body().isSelected());
    ask("EDGE", false);
    doubleClick({1.5, 0, 2});
    ASSERT_EQ(client.replies.size(), 1u);
    EXPECT_THAT(json::getStringVector(reply(), "edgeName"), ElementsAre("y-;z+"));
}

TEST_F(Interaction, PicksOfAnInterruptedModeOrARemovedBodyAreNotSent)
{
    ask("FACE", true);
    doubleClick(onTop);
    // Starting a mode again ends the running one and discards its pick on the top face, so Return
    // sends only the side.
    ask("FACE", true);
    doubleClick(onSide);
    type(Qt::Key_Return);
    EXPECT_THAT(json::getStringVector(reply(), "faceName"), ElementsAre("x+"));

    // In each mode the body disappears between the pick and the end of the mode. Moving the
    // pointer over its former place and collecting debug information must still work, and nothing
    // may be sent.
    const std::pair<const char*, osg::Vec3d> modes[] = {
        {"FACE", onTop}, {"EDGE", {1.5, 0, 2}}, {"SHAPE", onTop}, {"TRANSFORM", onTop}};
    for (const auto& [kind, point] : modes) {
        client.replies.clear();
        ViewerAPI::selectObject(modelID, box);
        ask(kind, true, {"Geometry/Box"});
        doubleClick(point);
        ViewerAPI::removeShapes(modelID, {box});
        hover(onSide);
        JsonDocument debug;
        ViewerAPI::getDebugInformation(debug, debug.GetAllocator());
        // Wrapping the literal in a string makes this compare the text; two character pointers
        // would compare addresses.
        type(kind == std::string("TRANSFORM") ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_THAT(client.replies, IsEmpty()) << kind;
        EXPECT_FALSE(client.isLocked);
        // The next pass needs the body again, under its new ID.
        box = addBox("Geometry/Box");
    }
}

TEST_F(Interaction, CuboidIsDrawnOnATurnedWorkingPlane)
{
    // The plane lies on top of the box. Its u axis is y, and its v axis is -x.
    ViewerAPI::addCoordinateSystemNode(modelID, createItem("Local"), {}, {3, 0.5, 2, 0, 0, 1, 0, 1, 0}, true);
    // Turns plane coordinates into world coordinates. The point (1.5, 2.5, 0) becomes (3 - 2.5,
    // 0.5 + 1.5, 2) = (0.5, 2, 2), which is on the top face.
    const auto world = [](double u, double v, double w) { return osg::Vec3d(3 - v, 0.5 + u, 2 + w); };
    rbeCore::RubberbandConfiguration cuboid;
    cuboid.setToDefaultCuboid();
    ViewerAPI::createRubberband(viewerID, 9, "Cuboid", cuboid.toJson());

    // The picks are rounded to multiples of 0.5, so this one lands on (0.5, 0.5).
    doubleClick(world(0.55, 0.45, 0));
    doubleClick(world(1, 1, 0));
    // Takes back the second corner, so the next one is measured from the first again.
    type(Qt::Key_Backspace);
    hover(world(1.6, 2.4, 0));
    // The pointer at (1.6, 2.4) counts as (1.5, 2.5). From (0.5, 0.5) that is 1 along u and 2
    // along v, and the distance is the root of 5.
    EXPECT_EQ(viewer->getOverlays().getInfoText(), " x=1.500000,  y=2.500000,  z=0.000000\n"
                                                   "dx=1.000000, dy=2.000000, dz=0.000000\ndistance=2.236068");
    doubleClick(world(1.5, 2.5, 0));
    hover(world(1.5, 2.5, 0.9));
    EXPECT_EQ(viewer->getOverlays().getInfoText(), "height=1.000000");
    screenshot(*viewer, "viewer-rubberband");
    doubleClick(world(1.5, 2.5, 1));
    doubleClick(world(1.5, 2.5, 1));

    ASSERT_EQ(client.replies.size(), 1u);
    EXPECT_EQ(client.replies[0].action, "Cuboid");
    // Sets make the comparison independent of the order in which the reply lists the corners.
    std::set<std::array<double, 3>> corners;
    for (const JsonValue& point : reply().GetArray())
        corners.insert({point["U"].GetDouble(), point["V"].GetDouble(), point["W"].GetDouble()});
    std::set<std::array<double, 3>> expected;
    // Each of the three bits chooses one coordinate. Corner 5 has bits 0 and 2 set and gives (1.5,
    // 0.5, 1).
    for (int corner = 0; corner < 8; ++corner)
        expected.insert({corner & 1 ? 1.5 : 0.5, corner & 2 ? 2.5 : 0.5, corner & 4 ? 1.0 : 0.0});
    EXPECT_EQ(corners, expected);
    // Written row by row with the origin in the last column, it maps (u, v, w) to (3 - v, 0.5 + u,
    // 2 + w), just like world() above.
    EXPECT_THAT(client.rubberbandMatrix, ElementsAre(0, -1, 0, 3, 1, 0, 0, 0.5, 0, 0, 1, 2, 0, 0, 0, 1));
}

TEST_F(Interaction, HandlesMoveAndTurnAShape)
{
    viewer->getManipulator().zoom(0.6f);
    const osg::Quat camera = viewer->getManipulator().getRotation();
    const osg::Vec3d centre(2, 1.5, 1);
    // The handles are placed relative to the bounding radius, so the grab points are derived from
    // it too.
    const double size = body().getShapeNode()->getBound().radius();
    // A name without a node must not keep the mode from starting for the others.
    ask("TRANSFORM", false, {"Geometry/Box", "Unknown"});
    EXPECT_TRUE(client.isLocked);

    const osg::Vec3d arrow = centre + osg::Vec3d(1.15 * size, 0, 0);
    drag(arrow, arrow + osg::Vec3d(1.1, 0, 0));
    // The drag covers 1.1 units, yet the translation is exactly 1, so moves along an arrow are
    // rounded.
    EXPECT_NEAR(client.gridValues.at("Translate X"), 1, 1e-6);

    // The wheel has moved along with the shape, hence the extra 1 along x.
    const auto onWheel = [&](double degrees) {
        return centre + osg::Vec3d(1, 0, 0) +
               osg::Quat(osg::DegreesToRadians(degrees), osg::Z_AXIS) * osg::Vec3d(size, 0, 0);
    };
    drag(onWheel(-60), onWheel(30));
    screenshot(*viewer, "viewer-handles");
    // The corner (4, 3, 2) first moves to (5, 3, 2), which is (2, 1.5, 1) away from the moved
    // centre (3, 1.5, 1). A quarter turn about z makes that (-1.5, 2, 1), so the corner ends at
    // (1.5, 3.5, 2).
    EXPECT_LT((osg::Vec3d(4, 3, 2) * body().getDrawnTransformation() - osg::Vec3d(1.5, 3.5, 2)).length(), 1e-5);
    // Drags that start on a handle must not turn the camera as well.
    EXPECT_EQ(viewer->getManipulator().getRotation(), camera);

    type(Qt::Key_Return);
    // The rotation centre is reported where it was before the translation, at (2, 1.5, 1).
    EXPECT_THAT(replyValues({"Translate X", "Translate Y", "Translate Z", "Axis X", "Axis Y", "Axis Z", "Angle",
                             "RotationCenter X", "RotationCenter Y", "RotationCenter Z"}),
                Pointwise(DoubleNear(1e-5), {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 90.0, 2.0, 1.5, 1.0}));
    EXPECT_FALSE(client.isLocked);
    EXPECT_THAT(viewer->getHandlers(), IsEmpty());
}

TEST_F(Interaction, TypedValuesFollowTheWorkingAxesAndEscapeRestores)
{
    // The working x axis is the world's y axis, so values typed for X act along y.
    ViewerAPI::addCoordinateSystemNode(modelID, createItem("Local"), {}, {0, 0, 0, 0, 0, 1, 0, 1, 0}, true);
    ask("TRANSFORM", false, {"Geometry/Box"});
    std::list<const Property*> typed;
    for (const auto& [path, value] :
         {std::pair{"Translation/Translate X", 5}, {"Rotation/Axis X", 1}, {"Rotation/Angle (deg.)", 180}}) {
        auto* item = dynamic_cast<PropertyDouble*>(client.grid.findPropertyByPath(path));
        item->setValue(value);
        typed.push_back(item);
    }
    EXPECT_TRUE(ViewerAPI::propertyGridValuesChanged(viewerID, typed));
    // Half a turn about the line along y through the centre (2, 1.5, 1) takes (4, 3, 2) to (0, 3,
    // 0), and the typed 5 then moves it along y to (0, 8, 0).
    EXPECT_LT((osg::Vec3d(4, 3, 2) * body().getDrawnTransformation() - osg::Vec3d(0, 8, 0)).length(), 1e-5);

    type(Qt::Key_Escape);
    EXPECT_TRUE(body().getDrawnTransformation().isIdentity());
    EXPECT_THAT(client.replies, IsEmpty());
    EXPECT_FALSE(client.isLocked);
    // With the mode over, nothing takes typed values any more, and the result says so.
    EXPECT_FALSE(ViewerAPI::propertyGridValuesChanged(viewerID, typed));
}

TEST_F(Interaction, CutPlaneRemovesTheHalfTowardsTheEyeAndIsMovedWithShift)
{
    // The tests do not lie in the deployment, so they reach its hatching as a development root.
    const ScratchFolder root("textures");
    std::filesystem::create_directory(root.getPath() / "Assets");
    std::filesystem::create_directory_symlink(test::binFolder() / "icons", root.getPath() / "Assets/Icons");
    // Has to be set before the button is pressed, because the cap that appears then is expected to
    // carry its texture.
    setenv("BRAVINE_DEV_ROOT", root.getPath().c_str(), 1);

    const osg::Vec3d farUpperCorner(0.1, 2.9, 2);
    EXPECT_TRUE(showsBoxAt(farUpperCorner));
    press("Cutplane");
    EXPECT_FALSE(showsBoxAt(farUpperCorner));
    EXPECT_TRUE(showsBoxAt({3, 1, 1}));
    ASSERT_NE(body().getCutCapFaces(), nullptr);
    EXPECT_EQ(body().getCutCapFaces()->getStateSet()->getTextureAttributeList().size(), 1u) << "the cap is hatched";

    ask("FACE", false);
    doubleClick({2, 1.5, 1}); // The cap is no face, and the top is gone.
    EXPECT_THAT(client.replies, IsEmpty());
    doubleClick(onFront);
    EXPECT_THAT(json::getStringVector(reply(), "faceName"), ElementsAre("y-"));

    type(Qt::Key_X);
    // Shift is held through key events of its own, since drag() passes no modifiers. It must stay
    // down until the drag has ended.
    QTest::keyPress(viewer, Qt::Key_Shift);
    drag({2.3, 1.5, 1}, {3.3, 1.5, 1});
    QTest::keyRelease(viewer, Qt::Key_Shift);
    screenshot(*viewer, "viewer-cut");
    // The plane now stands across the x axis. A distance of 3 fits a start in the middle of the
    // box at x = 2 and a drag by 1.
    EXPECT_NEAR(viewer->getCutPlane()->distance(osg::Vec3d()), 3, 1e-5);
    EXPECT_THAT(viewer->getHandlers(), IsEmpty());

    press("Cutplane");
    EXPECT_TRUE(showsBoxAt({4, 2.9, 1.9}));
    EXPECT_EQ(body().getCutCapFaces(), nullptr);
}

TEST_F(Interaction, CameraFollowsTheMouseUnlessFrozen)
{
    ViewManipulator& camera = viewer->getManipulator();
    // An angle of 120 is one notch of a common mouse wheel in Qt's units.
    const auto turnWheel = [&] {
        QWheelEvent forward({400, 300}, {400, 300}, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer, &forward);
    };
    const osg::Matrixd home = camera.getMatrix();
    const double distance = camera.getDistance();
    viewer->freeze3DView(true);
    turnWheel();
    viewer->freeze3DView(false);
    turnWheel();
    // One notch forward shortens the distance by a tenth. Had the frozen view taken its turn too,
    // the factor would be 0.81.
    EXPECT_NEAR(camera.getDistance(), 0.9 * distance, 1e-5);

    // What is grabbed moves the way of the pointer.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        const QPointF before = pixelOf({4, 0, 2});
        drag({4, 0, 2}, {4, 0.5, 2}, button);
        EXPECT_GT(pixelOf({4, 0, 2}).x(), before.x() + 10) << button;
    }

    // A double click with the right button makes the point under the pointer the new centre of the
    // view.
    doubleClick(onTop, {}, Qt::RightButton);
    EXPECT_LT((camera.getCenter() - onTop).length(), 0.03);
    press("Reset View");
    EXPECT_EQ(camera.getMatrix(), home);
}

TEST_F(Interaction, RestingViewerStopsDrawing)
{
    ask("FACE", true);
    hover(onTop);
    const QSignalSpy frames(viewer, &QOpenGLWidget::frameSwapped);
    ViewerAPI::refreshAllViews(modelID);
    // A first frame has to arrive before looking for rest, otherwise the quiet before drawing
    // starts would pass as the end of it.
    ASSERT_TRUE(waitUntil([&] { return !frames.empty(); }));
    EXPECT_TRUE(waitUntil([&] {
        const qsizetype before = frames.size();
        // Keeps the event loop running, so a viewer that goes on drawing would add frames in this
        // time.
        QTest::qWait(100);
        return frames.size() == before;
    }));
}

TEST_F(Interaction, SettingsTakeEffectAndAreStored)
{
    const auto isHidden = [&](const char* path) {
        return client.settings.findPropertyByPath(path)->getPropertyFlags().has(PropertyBase::IsHidden);
    };
    // This count has to be adapted whenever a setting is added or removed.
    EXPECT_EQ(client.settings.getAllProperties().size(), 40u);
    // The colour can't be chosen while it is set automatically, so its field is hidden until that
    // is switched off.
    EXPECT_TRUE(isHidden("Geometry/View Background Color"));

    const PropertyGridCfg edited = client.settings;
    auto* automatic =
        dynamic_cast<PropertyBool*>(edited.findPropertyByPath("Geometry/Automatic View Background Color"));
    auto* color = dynamic_cast<PropertyColor*>(edited.findPropertyByPath("Geometry/View Background Color"));
    automatic->setValue(false);
    color->setValue({10, 200, 30});
    ViewerAPI::settingsItemChanged(viewerID, automatic);
    ViewerAPI::settingsItemChanged(viewerID, color);
    // Settings are stored some time after the change, not within the call.
    ASSERT_TRUE(waitUntil([&] { return !client.storedSettings.isEmpty(); }));
    EXPECT_FALSE(isHidden("Geometry/View Background Color"));

    view.reset();
    // Back to the defaults, so the colour found in the reopened viewer can only come from the
    // stored settings.
    ViewerSettings::instance() = {};
    openViewer();
    press("Working Plane");
    EXPECT_EQ(colorAt({790, 10}), QColor(10, 200, 30));
}

TEST_F(Interaction, ColourScaleShowsWhileTheActiveOnesAgree)
{
    const auto scale = [](const std::string& label) {
        return R"({"Label":")" + label + R"(","Values":[0.0,0.5,1234.5],"ColorR":[0.0,1.0,1.0],)" +
               R"("ColorG":[1.0,0.0,0.0],"ColorB":[0.0,0.0,0.0]})";
    };
    // The scale runs upwards: the lowest value is green and sits at the bottom, the upper two are
    // red.
    const auto isShown = [&] { return colorAt({700, 100}) == Qt::red && colorAt({700, 300}) == Qt::green; };
    model().setColorScale("First", scale("E in V/m"));
    model().setColorScale("Second", scale("E in V/m"));
    EXPECT_TRUE(isShown());
    screenshot(*viewer, "viewer-scale");

    // Two active scales with different labels hide the display. Deactivating the first leaves only
    // one, which shows again, and removing that one leaves nothing to show.
    model().setColorScale("Second", scale("H in A/m"));
    EXPECT_FALSE(isShown());
    model().setColorScaleActive("First", false);
    EXPECT_TRUE(isShown());
    model().removeColorScale("Second");
    EXPECT_FALSE(isShown());
}

TEST(ViewerOverlays, TheColourScaleStaysWithinALowView)
{
    ColorScale scale;
    scale.setFromJson(R"({"Label":"E in V/m","Values":[0.0,0.5,1234.5],"ColorR":[0.0,1.0,1.0],)"
                      R"("ColorG":[1.0,0.0,0.0],"ColorB":[0.0,0.0,0.0]})");
    // Set by hand, since the JSON text carries no such state.
    scale.active = true;
    // A 3D view below the ribbon of a window on a screen 768 pixels high, and a small one beside others.
    for (const int height : {900, 420, 330, 200}) {
        ViewerOverlays overlays(nullptr, 800, height);
        overlays.setColorScale(&scale);
        const osg::BoundingBox bounds = overlays.getColorScaleBounds();
        ASSERT_TRUE(bounds.valid()) << height;
        EXPECT_GE(bounds.yMin(), 0) << height;
        EXPECT_LE(bounds.yMax(), height) << height;
        // The scale must fill half the view's height but never needs more than 300 pixels: for the
        // heights above that is 300, 210, 165 and 100.
        EXPECT_GE(bounds.yMax() - bounds.yMin(), std::min(height / 2, 300)) << height;
    }
}

TEST_F(Interaction, ViewOutlivesItsModel)
{
    // The mode is still open when the model goes, so deleting the model has to release the lock
    // that the mode holds.
    ask("TRANSFORM", false, {"Geometry/Box"});
    ViewerAPI::deleteModel(modelID);
    EXPECT_FALSE(client.isLocked);
    // The viewer can no longer be looked up, although its widget lives on until the view is reset.
    // Only then does the client hear of its end.
    EXPECT_THROW(ViewerAPI::getViewerWidget(viewerID), std::runtime_error);
    view.reset();
    EXPECT_THAT(client.destroyedViewers, ElementsAre(viewerID));
    EXPECT_THAT(client.buttons, IsEmpty());
}

} // namespace bv::viewer::viewerTest
