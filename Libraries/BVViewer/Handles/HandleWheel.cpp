/*
 * Builds a torus and a closed pick track around the handle's axis, and turns places on that track
 * into an angle. A press stores the angle reached so far and the place grabbed; each drag then
 * computes the angle afresh from those two, so a press has to come before its drags. The ring
 * itself is not turned, so a place on the track keeps its angle during a drag.
 */
#include "BVViewer/Handles/HandleWheel.h"

#include "BVViewer/Settings/ViewerSettings.h"
#include "BVViewer/Widget/Viewer.h"

namespace bv::viewer {

namespace {

osg::Vec3d onUnitCircle(int step, int steps)
{
    const double angle = 2 * osg::PI * step / steps;
    return {std::cos(angle), std::sin(angle), 0};
}

} // namespace

HandleWheel::HandleWheel(const osg::Vec3d& centre, const osg::Vec3d& axis, double radius, double tubeRadius,
                         const osg::Vec4& color)
    : HandlerBase(centre, axis)
{
    createBodies(color, tubeRadius,
                 [radius](osg::Geode& geode, double thickness) { createWheelGeometry(geode, radius, thickness); });

    std::vector<osg::Vec3> track;
    // The last corner repeats the first to close the ring: 73 points for 72 segments.
    for (int corner = 0; corner <= segmentCount; ++corner)
        track.emplace_back(onUnitCircle(corner, segmentCount) * radius);
    createPickGeometry(track);
}

void HandleWheel::createWheelGeometry(osg::Geode& geode, double radius, double tubeRadius)
{
    constexpr int strips = segmentCount / 2;
    constexpr int stripVertices = 2 * (segmentCount + 1);
    const osg::ref_ptr torus = new osg::Geometry;
    const osg::ref_ptr vertices = new osg::Vec3Array;
    const osg::ref_ptr normals = new osg::Vec3Array;

    // Each strip is a band round the whole ring, one 36th of the tube's circumference wide. It has
    // 146 vertices, so strip 2 starts at vertex 292.
    for (int strip = 0; strip < strips; ++strip) {
        for (int corner = 0; corner <= segmentCount; ++corner) {
            const osg::Vec3d outwards = onUnitCircle(corner, segmentCount);
            for (const int border : {strip + 1, strip}) {
                const osg::Vec3d inTube = onUnitCircle(border, strips);
                const osg::Vec3d normal = outwards * inTube.x() + osg::Vec3d(0, 0, inTube.y());
                vertices->push_back(outwards * radius + normal * tubeRadius);
                normals->push_back(normal);
            }
        }
        torus->addPrimitiveSet(new osg::DrawArrays(GL_QUAD_STRIP, strip * stripVertices, stripVertices));
    }

    ViewerSettings::instance().applyTo(*torus);
    torus->setVertexArray(vertices);
    torus->setNormalArray(normals, osg::Array::BIND_PER_VERTEX);
    geode.addDrawable(torus);
}

void HandleWheel::mousePressed(unsigned segment, double ratio)
{
    m_startAngle = m_angle;
    m_grabAngle = getAngleOnTrack(segment, ratio);
}

void HandleWheel::mouseDragged(unsigned segment, double ratio)
{
    // Grabbed at segment 10, ratio 0.5 (52.5 degrees) and dragged to segment 16, ratio 0 (80
    // degrees), a wheel that stood at 90 gets 117.5 before snapping.
    m_angle = Viewer::snapAngle(getAngleOnTrack(segment, ratio) - m_grabAngle + m_startAngle);
    notifyHandlerChanged();
}

} // namespace bv::viewer
