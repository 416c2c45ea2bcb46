/*
 * Checks the helpers drawn around a model, namely a working plane with its grid and two kinds of
 * axis cross, with an empty node of a chosen bound in place of a model. The helpers hang their
 * drawing under the root's shape node, where the tests count lines, measure them and read pixel
 * colours. The plane takes its options from the shared settings, so a test changes those first and
 * then calls a refresh.
 */
#include "BVViewer/SceneGuides/AxisCenterCross.h"
#include "BVViewer/SceneGuides/AxisCross.h"
#include "BVViewer/SceneGuides/WorkingPlane.h"
#include "BVViewer/tests/SceneTest.h"

namespace bv::viewer::sceneTest {

class SceneGuides : public SceneTest {
protected:
    void setSceneRadius(float radius) { scene->setInitialBound({{}, radius}); }

    osg::ref_ptr<osg::Node> scene = new osg::Node;
    osg::Group* guides = root.getShapeNode();
};

TEST_F(SceneGuides, TheGridFollowsTheSizeOfTheScene)
{
    WorkingPlane plane(scene, guides);
    EXPECT_FALSE(plane.setVisible(true));
    EXPECT_EQ(drawn().box, osg::BoundingBox(-6, -6, 0, 6, 6, 0));

    // Each resolution is the largest power of ten not above a tenth of the size: 0.5 gives 0.05
    // and so 0.01. The plane is five radii wide, hence the division below.
    const std::pair<float, float> resolutions[] = {{0.02f, 0.001f}, {0.5f, 0.01f}, {1, 0.1f},
                                                   {10, 1},         {100, 10},     {5e11f, 1e10f}};
    for (const auto& [size, resolution] : resolutions) {
        setSceneRadius(size / 5);
        EXPECT_TRUE(plane.refreshAutomaticSize());
        EXPECT_FLOAT_EQ(settings.workingPlaneGridResolution, resolution) << size;
        EXPECT_FALSE(plane.refreshAutomaticSize());
    }
}

TEST_F(SceneGuides, EveryFifthLineIsWideAndTheirNumberIsBounded)
{
    WorkingPlane plane(scene, guides);
    plane.setVisible(true);
    settings.workingPlaneAutoSize = false;
    settings.workingPlaneSize = 34;
    plane.refresh();

    std::set<float> wide;
    const osg::Geometry& lines = *guides->getChild(0)->asGroup()->getChild(0)->asGroup()->getChild(0)->asGeometry();
    // Wide lines along y give the multiples of five, while the ends of those along x give the
    // border, 18, just past half of 34.
    for (const osg::Vec3& end : *static_cast<const osg::Vec3Array*>(lines.getVertexArray()))
        wide.insert(std::abs(end.x()));
    EXPECT_THAT(wide, ElementsAre(5, 10, 15, 18));

    settings.workingPlaneAutoGridResolution = false;
    settings.workingPlaneSize = 999'999;
    // At this spacing the plane would need about a billion lines each way. It must stay below
    // 5,000 segments and still reach its full extent.
    settings.workingPlaneGridResolution = 0.001f;
    plane.refresh();
    EXPECT_LT(drawn().segments, 5000);
    EXPECT_GT(drawn().box.xMax(), 499'000);
}

TEST_F(SceneGuides, PlaneAndCrossesAreDrawn)
{
    settings.workingPlaneStyle = ViewerSettings::workingPlaneStylePlaneGrid;
    {
        AxisCenterCross axes(scene, guides);
        axes.setVisible(true);
        setSceneRadius(2);
        axes.refreshSize();
        EXPECT_EQ(drawn().segments, 3 * 25);
        EXPECT_NEAR(drawn().length, 3 * (6 + 24 * 6.0 / 50), 1e-4);

        WorkingPlane plane(scene, guides);
        plane.setVisible(true);
        render("scene-working-plane", {18, -22, 16}, {});
        EXPECT_EQ(hueAt({3.5, 0, 0}), "red");
        EXPECT_EQ(hueAt({0, 0, 3}), "blue");
        EXPECT_EQ(hueAt({2.5, -2.5, 0}), "grey");
        EXPECT_EQ(hueAt({0, -7, 0}), "white");
    }
    // The block has ended, so both helpers are destroyed and must have taken their drawing with
    // them.
    EXPECT_EQ(guides->getNumChildren(), 0u);

    AxisCross cross(guides, osgText::Font::getDefaultFont());
    cross.setVisible(true);
    render("scene-axis-cross", {5, -4, 4}, {0, 0, 0.3});
    EXPECT_EQ(hueAt({0.7, 0, 0}), "red");
    EXPECT_EQ(hueAt({0, 0.7, 0}), "green");
    EXPECT_EQ(hueAt({0, 0, 0.7}), "blue");

    // The quarter turn carries x onto y, but the shift by 50 must not move the cross: red is
    // expected at y = 0.7 beside the origin.
    cross.setTransformation(osg::Matrixd::rotate(osg::PI_2, osg::Z_AXIS) * osg::Matrixd::translate(50, 0, 0));
    render("scene-axis-cross-turned", {5, -4, 4}, {0, 0, 0.3});
    EXPECT_EQ(hueAt({0, 0.7, 0}), "red");
}

} // namespace bv::viewer::sceneTest
