/*
 * Renders a rubberband on a virtual display and checks the colours in single rows of pixels, for
 * the origin's marker and for the lines and circles of a step. The fixture builds a new scene for
 * each test; the test then moves the rubberband and calls render, which draws a frame before it
 * reads the pixels.
 */
#include "BVRubberband/Builder/RubberbandConfiguration.h"
#include "BVRubberbandOSG/RubberbandOsgWrapper.h"
#include "Support/Display/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <osg/ShapeDrawable>
#include <osgViewer/Viewer>

namespace rbeWrapper {
namespace {

using namespace rbeCore;

constexpr int Size = 200;

/// Looks down on the working plane, one pixel to a unit. A dark box above it hides everything right of u = 100.
class Drawing : public testing::Test {
protected:
    void SetUp() override
    {
        bv::test::useVirtualDisplay();
        m_viewer = new osgViewer::Viewer;
        m_viewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
        m_viewer->setUpViewInWindow(0, 0, Size, Size);

        // The box spans u from 100 to 200 and w from 9 to 11, above the drawing at w = 0. Being as
        // black as the background, it shows only through what it hides.
        const osg::ref_ptr box = new osg::ShapeDrawable(new osg::Box({150, 100, 10}, 100, 200, 2));
        box->setColor({0, 0, 0, 1});
        const osg::ref_ptr root = new osg::Group;
        root->addChild(box);
        root->addChild(m_switch);
        m_viewer->setSceneData(root);

        osg::Camera& camera = *m_viewer->getCamera();
        camera.setClearColor({0, 0, 0, 1});
        camera.setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
        camera.setProjectionMatrixAsOrtho(0, Size, 0, Size, -50, 50);
        camera.setViewMatrix(osg::Matrix::identity());
        m_picture->allocateImage(Size, Size, 1, GL_RGBA, GL_UNSIGNED_BYTE);
        camera.attach(osg::Camera::COLOR_BUFFER, m_picture);
        m_viewer->realize();
    }

    /// A row of pixels as "b" for blue, "o" for orange and "." for neither.
    std::string render(int v, int firstU, int count)
    {
        m_viewer->frame();
        std::string row;
        for (int u = firstU; u < firstU + count; ++u) {
            const osg::Vec4 color = m_picture->getColor(static_cast<unsigned>(u), static_cast<unsigned>(v));
            // At full coverage, blending over black gives the visible colour a blue of 0.95, and
            // the hidden one a red of about 0.81 against a blue of 0.21.
            row += color.b() > 0.5 ? 'b' : color.r() > 0.3 && color.r() > 2 * color.b() ? 'o' : '.';
        }
        return row;
    }

    osg::ref_ptr<osg::Switch> m_switch = new osg::Switch;
    osg::ref_ptr<osg::Image> m_picture = new osg::Image;
    osg::ref_ptr<osgViewer::Viewer> m_viewer;
};

} // namespace

TEST_F(Drawing, TheOriginIsADiscInSightAndARingBehindTheModel)
{
    RubberbandOsgWrapper rubberband(m_switch, 50, 50, 0);
    rubberband.activateStepOne();
    EXPECT_EQ(render(50, 46, 8), "bbbbbbbb");
    EXPECT_EQ(render(55, 55, 1), ".") << "the corner of a square marker";

    rubberband.updateCurrent(150, 50, 0);
    // The row runs from u = 143 to 156; the marker covers 144 to 155, and characters 5 to 8 are
    // the ring's empty middle.
    const std::string ring = render(50, 143, 14);
    EXPECT_TRUE(ring.starts_with(".oo") && ring.ends_with("oo.") && ring.substr(5, 4) == "....") << ring;
    EXPECT_EQ(render(50, 50, 1), ".");
}

TEST_F(Drawing, LinesAreSolidInSightAndDashedBehindTheModel)
{
    RubberbandConfiguration description;
    // Nothing here defines a point 99, so its line and circle must be left out without disturbing
    // the other two.
    description << (cfgStep() << cfgLineConnection(Origin, 99) << cfgCircleConnection(99, "5", CircleOrientation::UV)
                              << cfgLineConnection(Origin, Current)
                              << cfgCircleConnection(Origin, "30", CircleOrientation::UV));
    {
        RubberbandOsgWrapper rubberband(m_switch, 0, 0, 0);
        rubberband.setupFromJson(description.toJson().c_str());
        rubberband.activateStepOne();
        rubberband.updateCurrent(40, 100, 0);
        // This fixes the origin at (40, 100); the line then follows the current point to u = 190.
        rubberband.activateNextStep();
        rubberband.updateCurrent(190, 100, 0);

        EXPECT_EQ(render(100, 45, 50), std::string(50, 'b'));
        const std::string behind = render(100, 105, 80);
        EXPECT_NEAR(static_cast<double>(std::ranges::count(behind, 'o')), 40, 10) << behind;
        EXPECT_EQ(behind.find('b'), std::string::npos) << behind;
        // Row 129 touches the top of the circle of radius 30 around v = 100; row 115 lies between
        // the circle and the line.
        EXPECT_EQ(render(129, 39, 2) + render(115, 39, 2), "bb..");
    }
    EXPECT_EQ(render(100, 45, 140), std::string(140, '.'));
}

} // namespace rbeWrapper
