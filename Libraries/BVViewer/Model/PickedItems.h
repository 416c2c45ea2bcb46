#pragma once

#include "BVCore/Types/UID.h"

#include <osg/Vec3d>

#include <string>

namespace osg {
class Node;
}

namespace bv::viewer {

class SceneNodeGeometry;

/// A face that the user has picked. Its name may stand for several face IDs.
struct FaceSelection {
    UID modelID = 0;
    SceneNodeGeometry* selectedItem = nullptr;
    std::string faceName;
    osg::Vec3d intersectionPoint;
};

/// An edge that the user has picked.
struct EdgeSelection {
    UID modelID = 0;
    SceneNodeGeometry* selectedItem = nullptr;
    UID firstFaceId = 0;
    UID secondFaceId = 0;
    /// Belongs to the geometry.
    osg::Node* edgeHighlightNode = nullptr;
    std::string edgeName;
    osg::Vec3d intersectionPoint;
};

} // namespace bv::viewer
