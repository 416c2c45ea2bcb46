#pragma once

#include "BVViewer/Scene/SceneNodeBase.h"

namespace bv::viewer {

/// An entity that has 2D views only.
class BV_VIEWER_EXPORT SceneNodeMultiVisualisation : public SceneNodeBase {
public:
    void setVisible(bool visible) override;
    bool hasVisualisation3D() const override { return false; }
};

} // namespace bv::viewer
