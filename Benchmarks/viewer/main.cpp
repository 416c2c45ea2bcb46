// The goals: a frame of 1,000,000 triangles takes at most 1.3 times that of a bare OpenSceneGraph viewer, and a hover
// pick among them at most 5 times as long as among 10,000.

#include "BVViewer/Api/ViewerAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeBase.h"
#include "BVViewer/Widget/Viewer.h"
#include "Support/Display/VirtualDisplay.h"
#include "Support/Facets/BoxFacets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <osgViewer/Viewer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using namespace bv;

constexpr QSize windowSize(1000, 700);
// This and the next value are arguments of BoxFacets, not triangle counts; the printed counts come
// from the triangles it holds.
constexpr int millionTriangles = 289;
constexpr int tenThousandTriangles = 29;

template <class Work>
double measureMilliseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so the caller's order survives the sort. The list must not be empty; of 2,000
// values it returns the one at index 1,000, the upper of the middle two.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Returns only once the window is exposed. The loop sleeps between events, and the last call
// handles what is still queued, so that this work does not fall into a measurement.
void show(QWidget& window)
{
    window.resize(windowSize);
    window.show();
    while (!window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

/// The product's viewer with one finely divided box, and everything that it shows by default.
class BoxViewer : public viewer::Viewer {
public:
    // The box is in the model before the window is shown. Its entity ID, 1, is the one
    // measureHover looks up.
    explicit BoxViewer(const test::BoxFacets& box)
        : Viewer(ViewerAPI::createModel(), 0, 1, 1, {255, 255, 255}, {0, 0, 0}, nullptr)
    {
        EntityTreeItem item;
        item.setEntityName("Box");
        item.setEntityID(1);
        getModel().addNodeFromFacetData(item, {{0.2, 0.4, 1}, {}}, {}, box.nodes, box.triangles, box.edges,
                                        box.faceNames, {});
        refresh();
        ::show(*this);
    }

    using Viewer::paintGL;

    void hoverAt(const QPointF& position)
    {
        QMouseEvent move(QEvent::MouseMove, position, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Delivers the event at once and returns when it is handled, so the caller can time the
        // handler.
        QApplication::sendEvent(this, &move);
    }
};

/// The same triangles from the same place, in a vertex buffer, with OpenSceneGraph's defaults for all else.
class BareViewer : public QOpenGLWidget {
public:
    // Copies the projection and view of the given camera once, so the viewer it is compared with
    // has to be set up first. Triangles are unrolled into three vertices each, without sharing:
    // 1,000 triangles become 3,000 vertices.
    BareViewer(const test::BoxFacets& box, const osg::Camera& model)
    {
        const osg::ref_ptr vertices = new osg::Vec3Array;
        const osg::ref_ptr normals = new osg::Vec3Array;
        for (const Geometry::Triangle& triangle : box.triangles) {
            for (int corner = 0; corner < 3; ++corner) {
                const Geometry::Node& node = box.nodes[triangle.getNode(corner)];
                vertices->push_back(osg::Vec3d(node.getCoord(0), node.getCoord(1), node.getCoord(2)));
                normals->push_back(osg::Vec3d(node.getNormal(0), node.getNormal(1), node.getNormal(2)));
            }
        }
        const osg::ref_ptr geometry = new osg::Geometry;
        geometry->setUseDisplayList(false);
        geometry->setUseVertexBufferObjects(true);
        geometry->setVertexArray(vertices);
        geometry->setNormalArray(normals, osg::Array::BIND_PER_VERTEX);
        geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices->size())));

        // Embedded means that OpenSceneGraph opens no window and draws into whichever context is
        // current, here the widget's. The viewer's camera keeps the returned window alive;
        // m_window only refers to it.
        m_window = m_viewer.setUpViewerAsEmbeddedInWindow(0, 0, windowSize.width(), windowSize.height());
        m_viewer.setSceneData(geometry);
        // Follows the set-up above, which gives the camera a projection of its own.
        m_viewer.getCamera()->setProjectionMatrix(model.getProjectionMatrix());
        m_viewer.getCamera()->setViewMatrix(model.getViewMatrix());
        ::show(*this);
    }

    void paintGL() override
    {
        // A QOpenGLWidget draws into a framebuffer object of its own, and a resize can replace it,
        // so the ID is passed on before each frame.
        m_window->setDefaultFboId(defaultFramebufferObject());
        m_viewer.frame();
    }

private:
    osgViewer::Viewer m_viewer;
    osgViewer::GraphicsWindowEmbedded* m_window;
};

// Calls paintGL directly, past Qt's event loop and composition, so the context has to be made
// current here first. Both viewers make paintGL public for this.
template <class Widget>
double measureFrame(Widget& widget)
{
    widget.makeCurrent();
    return measureMilliseconds([&] {
        widget.paintGL();
        // Waits for the graphics driver to finish; otherwise the time would cover little more than
        // issuing the commands.
        glFinish();
    });
}

/// The pointer crosses the middle of the box. The first pick, which builds the index, is reported apart.
double measureHover(BoxViewer& viewer, size_t triangleCount)
{
    // Qt sends an enter event only for a real pointer, so one is sent by hand before the moves.
    QEnterEvent enter({}, {}, {});
    QApplication::sendEvent(&viewer, &enter);
    const QPointF centre = QRectF(viewer.rect()).center();
    const double first = measureMilliseconds([&] { viewer.hoverAt(centre); });
    // A pick that misses could be much faster, so the times count only if the box was hit.
    if (!viewer.getModel().findSceneNodeByEntityID(1)->isHighlighted())
        throw std::runtime_error("The pick has missed the box");

    std::vector<double> picks;
    // Moves from 100 left and 70 above the centre to almost as far on the other side, in steps of
    // a fraction of a pixel, so no two picks use the same position.
    for (int step = -1000; step < 1000; ++step)
        picks.push_back(measureMilliseconds([&] { viewer.hoverAt(centre + QPointF(0.1 * step, 0.07 * step)); }));
    std::printf("hover pick among %zu triangles: %.4f ms (the first: %.0f ms)\n", triangleCount, median(picks), first);
    return median(picks);
}

} // namespace

int main(int argc, char** argv)
{
    // Display and platform have to be settled before the application is constructed, which
    // connects to them.
    test::useVirtualDisplay();
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);

    // Both boxes have the same corners and differ only in how finely they are divided, so the
    // hover ratio reflects the number of triangles.
    const test::BoxFacets small({0, 0, 0}, {4, 3, 2}, tenThousandTriangles);
    const test::BoxFacets large({0, 0, 0}, {4, 3, 2}, millionTriangles);
    BoxViewer smallViewer(small);
    BoxViewer largeViewer(large);
    BareViewer bareViewer(large, largeViewer.getCamera());

    // In turns, so that other work on the machine disturbs both alike.
    std::vector<double> ours, bare;
    // Early frames can include uploads to the graphics card; the median of 21 leaves such outliers
    // without weight.
    for (int frame = 0; frame < 21; ++frame) {
        ours.push_back(measureFrame(largeViewer));
        bare.push_back(measureFrame(bareViewer));
    }
    std::printf("frame of %zu triangles: %.1f ms, in a bare viewer %.1f ms\n", large.triangles.size(), median(ours),
                median(bare));

    const double amongFew = measureHover(smallViewer, small.triangles.size());
    const double amongMany = measureHover(largeViewer, large.triangles.size());
    std::printf("hover pick ratio (goal: at most 5): %.2f\n", amongMany / amongFew);
    std::printf("frame ratio (goal: at most 1.3): %.2f\n", median(ours) / median(bare));
}
