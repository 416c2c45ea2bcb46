#pragma once

#include "BVViewer/Export.h"

#include <osg/Vec3d>

namespace bv::viewer {

class SceneNodeGeometry;

/// Closes a body where the cut plane opens it.
class BV_VIEWER_EXPORT IntersectionCapCalculator {
public:
    /// Replaces the node's caps by the outline of its section and, as the settings say, a plain or hatched filling. The
    /// plane is given in the coordinates of the scene, whose radius scales the hatching.
    static void calculateCaps(SceneNodeGeometry& node, const osg::Vec3d& normal, const osg::Vec3d& point,
                              double sceneRadius);
};

} // namespace bv::viewer
