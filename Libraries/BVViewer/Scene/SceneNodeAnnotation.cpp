/*
 * Draws coloured points and triangles as up to five geodes under one switch: the surface, its
 * edges, the points, and highlight copies of edges and points. readStored loads the arrays from
 * storage, and initializeFromData builds new geodes from such arrays. The setters rebuild nothing:
 * they switch parts on or off, or change the colour, width or alpha of what is there. A part stays
 * null when the data has no elements for it.
 */
#include "BVViewer/Scene/SceneNodeAnnotation.h"

#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/StoredData.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/Point>

#include <algorithm>

namespace bv::viewer {
namespace {

osg::Vec3d toPosition(const std::array<double, 3>& values)
{
    return {values[0], values[1], values[2]};
}

// The corners lie in three parallel lists, where the same index belongs to the same triangle. The
// index must be below the size of the shortest list.
std::array<osg::Vec3d, 3> getCorners(const AnnotationShapes& shapes, size_t triangle)
{
    return {toPosition(shapes.triangleFirstCorners[triangle]), toPosition(shapes.triangleSecondCorners[triangle]),
            toPosition(shapes.triangleThirdCorners[triangle])};
}

osg::ref_ptr<osg::Geode> createLineGeode(osg::Vec3Array* vertices, const Rgb& color, double width)
{
    const osg::ref_ptr geode =
        drawing::createGeode(drawing::createGeometry(GL_LINES, vertices, drawing::toVec4(color)));
    drawing::setLineState(*geode->getOrCreateStateSet(), width, drawing::Lines::SmoothBlended);
    return geode;
}

osg::ref_ptr<osg::Geode> createPointGeode(osg::Vec3Array* vertices, const Rgb& color)
{
    const osg::ref_ptr geode =
        drawing::createGeode(drawing::createGeometry(GL_POINTS, vertices, drawing::toVec4(color)));
    // A single point has no extent, and would be culled as too small to see.
    geode->setCullingActive(false);
    // The geode and its drawable are culled separately, so both need the setting.
    geode->getDrawable(0)->setCullingActive(false);

    osg::StateSet& state = *geode->getOrCreateStateSet();
    state.setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    // Smoothed points get their round, soft rim through alpha, which shows only with blending on.
    state.setMode(GL_BLEND, osg::StateAttribute::ON);
    state.setMode(GL_POINT_SMOOTH, osg::StateAttribute::ON);
    state.setAttribute(new osg::Point(10));
    return geode;
}

} // namespace

std::optional<SceneNodeAnnotation::Stored> SceneNodeAnnotation::readStored(UID entityID, UID version)
{
    // Stays empty unless readStoredData calls back with a document.
    std::optional<Stored> stored;
    readStoredData("EntityAnnotationData", entityID, version, [&](bson::View document) {
        const bson::ArrayView edgeColor = document["EdgesColor"].getArray();
        // The braces fill the fields by position, and all six lists come from the same function,
        // so a swapped pair would still compile.
        stored = Stored{{edgeColor[0].getDouble(), edgeColor[1].getDouble(), edgeColor[2].getDouble()},
                        {readTriples(document, "Point", "XYZ"), readTriples(document, "Point", "RGB"),
                         readTriples(document, "Triangle1", "XYZ"), readTriples(document, "Triangle2", "XYZ"),
                         readTriples(document, "Triangle3", "XYZ"), readTriples(document, "Triangle", "RGB")}};
    });
    return stored;
}

SceneNodeAnnotation::SceneNodeAnnotation()
{
    // Only the value is stored here, as there are no geodes yet; the create methods later put it
    // into the alpha of their colours.
    SceneNodeBase::setTransparency(ViewerSettings::instance().selectionTransparency);
}

void SceneNodeAnnotation::initializeFromData(const Rgb& edgeColor, const AnnotationShapes& shapes)
{
    // The switch is kept over later calls, so what the caller has attached stays in the scene and
    // just its children change.
    if (!getShapeNode())
        setShapeNode(new osg::Switch);
    // Pointers to the members, so that the first loop can clear them and the last one sees the new
    // geodes.
    const auto parts = {&m_triangles, &m_edges, &m_highlightEdges, &m_points, &m_highlightPoints};
    // The exchange clears the member, while the returned pointer keeps the old geode alive until
    // it has left the switch.
    for (osg::ref_ptr<osg::Geode>* part : parts)
        getShapeNode()->removeChild(std::exchange(*part, nullptr));

    // The shortest list sets the count: 5 points with 3 colours give 3 drawn points.
    const size_t points = std::min(shapes.points.size(), shapes.pointColors.size());
    const size_t triangles = std::min({shapes.triangleFirstCorners.size(), shapes.triangleSecondCorners.size(),
                                       shapes.triangleThirdCorners.size(), shapes.triangleColors.size()});
    // Triangles are counted by their first corners. With 5 points of which 3 are drawn, and 4
    // first corners of which 2 are drawn, 4 elements are reported.
    logSkippedElements(getName(), shapes.points.size() - points + shapes.triangleFirstCorners.size() - triangles);
    if (triangles > 0) {
        createTriangleGeode(shapes, triangles);
        createEdgeGeodes(edgeColor, shapes, triangles);
    }
    if (points > 0)
        createPointGeodes(shapes, points);

    // Parts are added switched off. updateShownParts turns on the normal ones, and the highlight
    // copies wait for setHighlighted.
    for (osg::ref_ptr<osg::Geode>* part : parts) {
        if (*part)
            getShapeNode()->addChild(*part, false);
    }
    // Only the flag is reset, since the new geodes have not been given a transparent state. It
    // must come before updateShownParts, which reads it.
    SceneNodeBase::setTransparent(false);
    updateShownParts();
}

void SceneNodeAnnotation::createTriangleGeode(const AnnotationShapes& shapes, size_t count)
{
    const osg::ref_ptr vertices = new osg::Vec3Array;
    const osg::ref_ptr normals = new osg::Vec3Array;
    const osg::ref_ptr colors = new osg::Vec4Array;
    for (size_t triangle = 0; triangle < count; ++triangle) {
        const auto corners = getCorners(shapes, triangle);
        // One normal serves all three corners, which gives flat shading. Corners are therefore not
        // shared between triangles: 2 triangles take 6 vertices.
        const osg::Vec3 normal = drawing::getNormal(corners[0], corners[1], corners[2]);
        for (const osg::Vec3d& corner : corners) {
            vertices->push_back(corner);
            normals->push_back(normal);
            colors->push_back(drawing::toVec4(shapes.triangleColors[triangle], 1 - getTransparency()));
        }
    }
    const osg::ref_ptr surface = drawing::createSurface(GL_TRIANGLES, vertices, normals, {}, 1);
    surface->setColorArray(colors, osg::Array::BIND_PER_VERTEX);
    m_triangles = drawing::createGeode(surface);
}

void SceneNodeAnnotation::createEdgeGeodes(const Rgb& color, const AnnotationShapes& shapes, size_t count)
{
    const osg::ref_ptr vertices = new osg::Vec3Array;
    for (size_t triangle = 0; triangle < count; ++triangle) {
        const auto corners = getCorners(shapes, triangle);
        // The pairs 0-1, 1-2 and 2-0 make three separate segments, so a triangle takes six
        // vertices, and an edge shared by two triangles is drawn twice.
        for (const int corner : {0, 1, 1, 2, 2, 0})
            vertices->push_back(corners[corner]);
    }
    const ViewerSettings& settings = ViewerSettings::instance();
    m_edges = createLineGeode(vertices, color, 1);
    m_highlightEdges = createLineGeode(vertices, drawing::toRgb(settings.highlightColor), settings.highlightLineWidth);
    // The state set exists already, because createLineGeode has made it.
    drawing::setOnTopState(*m_highlightEdges->getStateSet());
}

void SceneNodeAnnotation::createPointGeodes(const AnnotationShapes& shapes, size_t count)
{
    const osg::ref_ptr vertices = new osg::Vec3Array;
    const osg::ref_ptr colors = new osg::Vec4Array;
    for (size_t point = 0; point < count; ++point) {
        vertices->push_back(toPosition(shapes.points[point]));
        colors->push_back(drawing::toVec4(shapes.pointColors[point], 1 - getTransparency()));
    }
    // The colour given here does not matter, as the next line replaces it with one colour for each
    // point.
    m_points = createPointGeode(vertices, {});
    drawing::findGeometry(m_points)->setColorArray(colors, osg::Array::BIND_PER_VERTEX);
    m_highlightPoints = createPointGeode(vertices, drawing::toRgb(ViewerSettings::instance().highlightColor));
    drawing::setOnTopState(*m_highlightPoints->getStateSet());
}

// Holds until the next initializeFromData, which takes the highlight colour and line width from
// ViewerSettings again.
void SceneNodeAnnotation::setHighlightColor(const Color& color)
{
    drawing::setRgb(m_highlightEdges, drawing::toRgb(color));
    drawing::setRgb(m_highlightPoints, drawing::toRgb(color));
}

void SceneNodeAnnotation::setHighlightLineWidth(double width)
{
    drawing::setLineWidth(m_highlightEdges, width);
}

// A transparent annotation shows just its surface, without edges and points. The highlight copies
// are left to setHighlighted.
void SceneNodeAnnotation::updateShownParts()
{
    showPart(m_triangles, isVisible());
    showPart(m_edges, isVisible() && !isTransparent());
    showPart(m_points, isVisible() && !isTransparent());
}

void SceneNodeAnnotation::setVisible(bool visible)
{
    // The base class stores the flag that updateShownParts reads, so it goes first.
    SceneNodeBase::setVisible(visible);
    updateShownParts();
}

void SceneNodeAnnotation::setTransparent(bool transparent)
{
    if (transparent == isTransparent())
        return;
    SceneNodeBase::setTransparent(transparent);
    // Null when the annotation consists of points alone.
    if (m_triangles) {
        osg::StateSet& state = *m_triangles->getOrCreateStateSet();
        transparent ? drawing::setTransparentState(state) : drawing::setOpaqueState(state);
    }
    updateShownParts();
}

void SceneNodeAnnotation::setTransparency(double transparency)
{
    SceneNodeBase::setTransparency(transparency);
    // A transparency of 0.7 gives an alpha of 0.3. The highlight copies are left out and keep
    // their alpha.
    for (const osg::ref_ptr<osg::Geode>& part : {m_triangles, m_edges, m_points})
        drawing::setAlpha(part, 1 - transparency);
}

// Visibility plays no part here, so the highlight of a hidden annotation is switched on as well.
void SceneNodeAnnotation::setHighlighted(bool highlighted)
{
    if (highlighted == isHighlighted())
        return;
    showPart(m_highlightEdges, highlighted);
    showPart(m_highlightPoints, highlighted);
    SceneNodeBase::setHighlighted(highlighted);
}

} // namespace bv::viewer
