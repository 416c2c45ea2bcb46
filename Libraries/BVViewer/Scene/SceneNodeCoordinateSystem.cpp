/*
 * Turns an origin and two rough directions into a right-handed orthonormal frame; the x direction
 * is kept and the z direction only fixes the plane.
 */
#include "BVViewer/Scene/SceneNodeCoordinateSystem.h"

#include <cmath>

namespace bv::viewer {

void SceneNodeCoordinateSystem::setPosition(std::vector<double> position)
{
    position.resize(9);
    m_origin.set(position[0], position[1], position[2]);
    m_zDirection.set(position[3], position[4], position[5]);
    m_xDirection.set(position[6], position[7], position[8]);
    updateTransformation();
}

void SceneNodeCoordinateSystem::updateTransformation()
{
    constexpr double smallestSquare = 1e-20;
    osg::Vec3d x = m_xDirection;
    // Without a usable x direction the origin is dropped too.
    if (x.length2() < smallestSquare) {
        m_transformation.makeIdentity();
        return;
    }
    x.normalize();

    // For x (2,0,0) and z (1,0,1), x becomes (1,0,0), y (0,1,0) and z (0,0,1).
    osg::Vec3d y = m_zDirection ^ x;
    // If z is missing or parallel to x, a main axis that is clearly not parallel to x replaces it.
    if (y.length2() < smallestSquare)
        y = (std::abs(x.z()) < 0.9 ? osg::Vec3d(0, 0, 1) : osg::Vec3d(0, 1, 0)) ^ x;
    y.normalize();
    const osg::Vec3d z = x ^ y;

    // osg multiplies row vectors, so the axes are rows and the origin goes into the last row.
    m_transformation.set(x.x(), x.y(), x.z(), 0, y.x(), y.y(), y.z(), 0, z.x(), z.y(), z.z(), 0, 0, 0, 0, 1);
    m_transformation.setTrans(m_origin);
}

} // namespace bv::viewer
