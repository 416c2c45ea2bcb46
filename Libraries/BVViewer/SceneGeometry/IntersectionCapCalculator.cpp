/*
 * Cuts the triangles of a body with a plane and hangs the section on the node as an outline and,
 * if the settings ask for it, a filling. The plane comes in scene coordinates, but the cut is
 * computed in those of the facets, so that the caps can share the body's transform. The segments
 * of the cut are linked to loops, which feed both the outline and the filling. Only the hatching
 * goes back to scene coordinates.
 */
#include "BVViewer/SceneGeometry/IntersectionCapCalculator.h"

#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"
#include "BVViewer/SceneDrawing/Textures.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/SceneGeometry/Section.h"
#include "BVViewer/Settings/ViewerSettings.h"

namespace bv::viewer {
namespace {

osg::ref_ptr<osg::Geometry> createOutline(const std::vector<section::Loop>& loops)
{
    const osg::ref_ptr vertices = new osg::Vec3Array;
    for (const section::Loop& loop : loops) {
        // A loop of n points gives n - 1 segments, and none leads from the last point back to the
        // first. A closed ring must therefore repeat its first point: A, B, C, A gives AB, BC and
        // CA.
        for (size_t end = 1; end < loop.size(); ++end) {
            vertices->push_back(loop[end - 1]);
            vertices->push_back(loop[end]);
        }
    }
    const ViewerSettings& settings = ViewerSettings::instance();
    const osg::ref_ptr outline =
        drawing::createGeometry(GL_LINES, vertices, drawing::toVec4(drawing::toRgb(settings.cutplaneOutlineColor), 0));
    drawing::setLineState(*outline->getOrCreateStateSet(), settings.cutplaneOutlineWidth, drawing::Lines::Smooth);
    return outline;
}

osg::ref_ptr<osg::Geometry> createCapFaces(const std::vector<osg::Vec3d>& corners, const osg::Vec3d& normal,
                                           const Rgb& bodyColor)
{
    // Without opacity, the cap of a transparent body shows as its outline only.
    const ViewerSettings& settings = ViewerSettings::instance();
    const osg::Vec4 color =
        drawing::toVec4(settings.cutplaneUseObjectColor ? bodyColor : drawing::toRgb(settings.cutplaneColor), 0);

    // The triangles turn about the normal, so two-sided lighting reverses it for the side that is seen.
    const osg::ref_ptr vertices = new osg::Vec3Array(corners.begin(), corners.end());
    const osg::ref_ptr normals = new osg::Vec3Array;
    normals->assign(corners.size(), osg::Vec3(normal));
    const osg::ref_ptr faces = drawing::createSurface(GL_TRIANGLES, vertices, normals, color, 2);
    faces->getStateSet()->setAttribute(SceneNodeMaterial::create(SceneNodeMaterial::defaultKind, color));
    return faces;
}

/// The pattern is laid out in the scene, so that it runs on from one body to the next.
void addHatching(osg::Geometry& faces, const osg::Matrixd& toScene, const osg::Vec3d& normal, const osg::Vec3d& point,
                 double sceneRadius)
{
    const osg::ref_ptr<osg::Texture2D> stripes = getTexture("Stripes");
    if (!stripes || !stripes->getImage())
        return;
    stripes->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT);
    stripes->setWrap(osg::Texture::WRAP_T, osg::Texture::REPEAT);
    faces.getStateSet()->setTextureAttributeAndModes(0, stripes);

    // The helper axis must not be nearly parallel to the normal, or the cross product would almost
    // vanish. For the normal (0, 0, 1), the Y axis is taken, which gives s = (-1, 0, 0) and t =
    // (0, -1, 0).
    osg::Vec3d s = normal ^ (std::abs(normal.z()) < 0.99 ? osg::Vec3d(0, 0, 1) : osg::Vec3d(0, 1, 0));
    s.normalize();
    const osg::Vec3d t = normal ^ s;
    // The picture repeats every sceneRadius / 1.5 units. A radius of 30 gives the scale 0.05, so
    // one repeat takes 20 units and three span the diameter of the scene.
    const double scale = 1.5 / (sceneRadius > 0 ? sceneRadius : 1);

    const osg::ref_ptr coordinates = new osg::Vec2Array;
    for (const osg::Vec3& vertex : *static_cast<const osg::Vec3Array*>(faces.getVertexArray())) {
        // The vertices are in the coordinates of the facets, while `point` and both axes belong to
        // the scene.
        const osg::Vec3d offset = osg::Vec3d(vertex) * toScene - point;
        coordinates->push_back(osg::Vec2d(offset * s, offset * t) * scale);
    }
    faces.setTexCoordArray(0, coordinates, osg::Array::BIND_PER_VERTEX);
}

} // namespace

void IntersectionCapCalculator::calculateCaps(SceneNodeGeometry& node, const osg::Vec3d& normal,
                                              const osg::Vec3d& point, double sceneRadius)
{
    // The old caps go before the tests below, so that a plane that misses the body, or has no
    // direction, leaves none behind.
    node.removeCutCapFaces();
    node.removeCutCapOutline();

    const osg::Geometry* triangles = node.getTriangleDrawable();
    const osg::Matrixd& toScene = node.getDrawnTransformation();
    osg::Matrixd toNode;
    osg::Vec3d unitNormal = normal;
    if (!triangles || unitNormal.normalize() == 0 || !toNode.invert(toScene))
        return;

    // The caps lie just within the half that is kept, or the plane would clip them too.
    const osg::Vec3d nodePoint = (point + unitNormal * sceneRadius * 1e-4) * toNode;
    // With the matrix as first argument, the normal is multiplied from the other side than a
    // point. That is how the normal of a plane passes from the scene to the node, even under
    // uneven scaling. Swapping the arguments would turn it the wrong way.
    osg::Vec3d nodeNormal = osg::Matrixd::transform3x3(toScene, unitNormal);
    nodeNormal.normalize();

    const std::vector<section::Loop> loops = section::linkSegmentsToLoops(section::computeIntersectionSegments(
        *static_cast<const osg::Vec3Array*>(triangles->getVertexArray()), nodePoint, nodeNormal));
    if (loops.empty())
        return;
    node.setCutCapOutline(createOutline(loops));

    const ViewerSettings& settings = ViewerSettings::instance();
    if (!settings.cutplaneSolid)
        return;
    const osg::ref_ptr faces =
        createCapFaces(section::fillLoops(loops, nodeNormal), nodeNormal, node.getSurfaceColor());
    if (settings.cutplaneHatching)
        addHatching(*faces, toScene, unitNormal, point, sceneRadius);
    node.setCutCapFaces(faces);
}

} // namespace bv::viewer
