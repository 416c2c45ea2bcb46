#pragma once

#include "BVViewer/Scene/SceneNodeBase.h"

#include <vector>

namespace bv::viewer {

/// A local frame. It draws nothing; while it is active, its transformation places the working plane.
class BV_VIEWER_EXPORT SceneNodeCoordinateSystem : public SceneNodeBase {
public:
    /// Nine values: the origin, the z direction and the x direction. Missing ones count as 0. The directions need be
    /// neither of unit length nor orthogonal. Also updates the transformation.
    void setPosition(std::vector<double> position);
    void updateTransformation();

    bool hasVisualisation3D() const override { return true; }
    bool isTransformable() const override { return true; }
    osg::Matrixd getTransformation() const override { return m_transformation; }

private:
    osg::Vec3d m_origin;
    osg::Vec3d m_xDirection;
    osg::Vec3d m_zDirection;
    osg::Matrixd m_transformation;
};

} // namespace bv::viewer
