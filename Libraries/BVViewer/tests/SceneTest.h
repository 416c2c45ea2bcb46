/*
 * Gives scene tests a project, a root node to build a tree under, and two ways to check the
 * result. Drawn walks the scene graph and adds up points, segments, triangles and their sizes
 * without needing a display. render() draws into a picture in memory, from which colours at points
 * of the scene are then read, so it has to come before those queries. The viewer settings are
 * shared by the whole process and are reset after each test.
 */
#pragma once

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/Settings/ViewerSettings.h"
#include "Support/Display/VirtualDisplay.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"
#include "Support/Sandbox/Folders.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVSystem/Files/ScratchFolder.h"

#include <TopExp_Explorer.hxx>
#include <gmock/gmock.h>
#include <osg/TemplatePrimitiveFunctor>
#include <osgDB/WriteFile>
#include <osgViewer/Viewer>

namespace bv::viewer::sceneTest {

using test::LogCapture;
using testing::ElementsAre;
using testing::HasSubstr;

/// Sums over what is switched on below a node.
struct Drawn {
    Drawn() = default;
    // A null node leaves the sums at zero and the box empty.
    explicit Drawn(osg::Node* node)
    {
        struct Visitor : osg::NodeVisitor {
            // Skips children that a switch has turned off, so hidden nodes do not count.
            Visitor() : NodeVisitor(TRAVERSE_ACTIVE_CHILDREN) {}
            void apply(osg::Geometry& geometry) override
            {
                // Set anew for each geometry, because the same sums run on over geometries that
                // lie under different transformations.
                sums.toScene = osg::computeLocalToWorld(getNodePath());
                geometry.accept(sums);
            }
            osg::TemplatePrimitiveFunctor<Drawn> sums;
        } visitor;
        if (node)
            node->accept(visitor);
        *this = visitor.sums;
    }

    void operator()(const osg::Vec3&, bool) { ++points; }
    void operator()(const osg::Vec3& a, const osg::Vec3& b, bool)
    {
        ++segments;
        // Lengths, areas and volumes are taken in the geometry's own coordinates; only the box
        // uses the transformation.
        length += (b - a).length();
        box.expandBy(a * toScene);
        box.expandBy(b * toScene);
    }
    void operator()(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, bool)
    {
        ++triangles;
        area += ((b - a) ^ (c - a)).length() / 2;
        // The signed volume of the tetrahedron between the triangle and the origin. Over a closed
        // surface whose triangles face outwards these add up to the enclosed volume, and a
        // triangle turned the wrong way is subtracted. The sum thus checks the winding as well as
        // the shape.
        volume += a * (b ^ c) / 6;
    }
    // A quad counts as two triangles.
    void operator()(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c, const osg::Vec3& d, bool)
    {
        (*this)(a, b, c, false);
        (*this)(a, c, d, false);
    }

    int points = 0;
    int segments = 0;
    int triangles = 0;
    double length = 0;
    double area = 0;
    double volume = 0;
    /// Around the segments, in the coordinates of the scene.
    osg::BoundingBox box;
    osg::Matrixd toScene;
};

/// A project, and a tree of scene nodes without a model.
class SceneTest : public testing::Test, public test::TestProject {
protected:
    // The settings outlive the test, so without this the next one would start with what this one
    // changed.
    ~SceneTest() override { settings = {}; }

    template <class Node>
    static Node* add(SceneNodeBase& parent, const EntityBase* entity = nullptr)
    {
        // The parent owns the node. The returned pointer is good until the node or a branch above
        // it is destroyed.
        Node* node = parent.addChild(std::make_unique<Node>());
        if (entity) {
            EntityTreeItem item;
            item.setEntityName(entity->getName());
            item.setEntityID(entity->getEntityID());
            item.setEntityVersion(entity->getEntityStorageVersion());
            node->setTreeItem(item);
        }
        return node;
    }

    /// A stored body whose faces are named "f0", "f1" and so on.
    std::unique_ptr<EntityGeometry> storeBody(const TopoDS_Shape& shape)
    {
        auto body = create<EntityGeometry>("Geometry/Body");
        body->createProperties(0, 0, 0, "Geometry", 1, "Materials", 2);
        body->setBrep(shape);
        int index = 0;
        // The index counts the visits of the explorer, which comes to a face once for each solid
        // that uses it. The names are set before the body is facetted.
        for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
            body->getBrepEntity()->setFaceName(faces.Current(), "f" + std::to_string(index++));
        body->facetEntity(false);
        return body;
    }

    void showFacets(SceneNodeGeometry& node, const EntityGeometry& body)
    {
        const UID facets = body.getFacetsStorageObjectID();
        // The node gets just the ID and the current version and reads the facets from the
        // database, so these must be stored before.
        node.updateFacetsFromDataBase(facets, modelState.getCurrentEntityVersion(facets));
    }

    SceneNodeGeometry* addBody(const TopoDS_Shape& shape, SceneNodeBase* parent = nullptr)
    {
        auto* node = add<SceneNodeGeometry>(parent ? *parent : root);
        node->setSurfaceColor({0.2, 0.4, 1});
        // The body lives only until the end of this statement. What the node shows later cannot
        // depend on the object.
        showFacets(*node, *storeBody(shape));
        return node;
    }

    /// The tests do not lie in the deployment, so they reach its textures as a development root.
    void useDeployedTextures()
    {
        m_developmentRoot.emplace("textures");
        const std::filesystem::path assets = m_developmentRoot->getPath() / "Assets";
        std::filesystem::create_directory(assets);
        std::filesystem::create_directory_symlink(test::binFolder() / "icons", assets / "Icons");
        // Holds for the whole process and replaces an earlier value.
        setenv("BRAVINE_DEV_ROOT", m_developmentRoot->getPath().c_str(), 1);
    }

    /// Draws the scene on white, and saves that as "screenshots/<name>.png" beside the test programs.
    void render(const std::string& name, const osg::Vec3d& eye, const osg::Vec3d& centre, osg::Node* scene = nullptr)
    {
        // The viewer is made on first use and kept, so tests that only measure need no display.
        // The virtual display has to be there before the window opens.
        if (!m_viewer) {
            test::useVirtualDisplay();
            m_viewer = new osgViewer::Viewer;
            // With a single thread frame() does the drawing itself, so the attached picture is
            // filled when it returns.
            m_viewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
            m_viewer->setUpViewInWindow(0, 0, pictureSize, pictureSize);
            m_viewer->getCamera()->setClearColor({1, 1, 1, 1});
            m_viewer->getCamera()->setProjectionMatrixAsPerspective(30, 1, 1, 1000);
            m_picture->allocateImage(pictureSize, pictureSize, 1, GL_RGB, GL_UNSIGNED_BYTE);
            m_viewer->getCamera()->attach(osg::Camera::COLOR_BUFFER, m_picture);
            m_viewer->realize();
        }
        m_viewer->setSceneData(scene ? scene : root.getShapeNode());
        // The view must not run straight up or down, as z is the upward direction of the picture.
        m_viewer->getCamera()->setViewMatrixAsLookAt(eye, centre, osg::Z_AXIS);
        m_viewer->frame();

        const std::filesystem::path folder = test::testsFolder() / "screenshots";
        std::filesystem::create_directories(folder);
        osgDB::writeImageFile(*m_picture, (folder / (name + ".png")).string());
    }

    /// The colour at which that point of the scene was last drawn.
    osg::Vec4 colorAt(const osg::Vec3d& point) const
    {
        // Needs an earlier render(), whose camera it uses. The point has to lie within the
        // picture, and if something else is in front of it, that colour is returned. Window and
        // image both count rows from the bottom, so y is not flipped.
        const osg::Camera& camera = *m_viewer->getCamera();
        const osg::Vec3d pixel =
            point * camera.getViewMatrix() * camera.getProjectionMatrix() * camera.getViewport()->computeWindowMatrix();
        return m_picture->getColor(static_cast<unsigned>(pixel.x()), static_cast<unsigned>(pixel.y()));
    }

    /// "white", "black", "grey", or the channel that stands out.
    std::string hueAt(const osg::Vec3d& point) const
    {
        const osg::Vec4 color = colorAt(point);
        const auto [low, high] = std::minmax({color.r(), color.g(), color.b()});
        // Channels closer than 0.03 count as colourless: 0.99 for all three is white, 0.5 is grey
        // and 0.05 is black.
        if (high - low < 0.03)
            return low > 0.98 ? "white" : high < 0.1 ? "black" : "grey";
        // On a tie red goes before green and green before blue, so pure yellow is "red".
        return high == color.r() ? "red" : high == color.g() ? "green" : "blue";
    }

    // Measured anew on each call, so it follows changes made since the last one.
    Drawn drawn() const { return Drawn(root.getShapeNode()); }

    ViewerSettings& settings = ViewerSettings::instance();
    SceneNodeContainer root;

private:
    static constexpr int pictureSize = 400;

    std::optional<ScratchFolder> m_developmentRoot;
    osg::ref_ptr<osg::Image> m_picture = new osg::Image;
    osg::ref_ptr<osgViewer::Viewer> m_viewer;
};

} // namespace bv::viewer::sceneTest
