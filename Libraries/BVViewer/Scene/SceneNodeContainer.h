#pragma once

#include "BVViewer/Scene/SceneNodeBase.h"

namespace bv::viewer {

/// A folder of the project tree. The drawings of its children hang below its shape node.
class BV_VIEWER_EXPORT SceneNodeContainer : public SceneNodeBase {
public:
    SceneNodeContainer() { setShapeNode(new osg::Switch); }
    ~SceneNodeContainer() override { destroyChildren(); }

    bool hasVisualisation3D() const override { return false; }
};

} // namespace bv::viewer
