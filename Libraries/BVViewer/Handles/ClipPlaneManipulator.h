#pragma once

#include "BVViewer/Handles/HandleArrow.h"

namespace bv::viewer {

class Viewer;

/// Two arrows that move a viewer's cut plane along its normal, and are shown while this lives.
class ClipPlaneManipulator : public HandlerNotifier {
public:
    ClipPlaneManipulator(Viewer& viewer, const osg::Vec3d& point, const osg::Vec3d& normal);
    ~ClipPlaneManipulator() override;

    void handlerChanged(HandlerBase* handle) override;

private:
    Viewer& m_viewer;
    HandleArrow m_forward;
    HandleArrow m_backward;
};

} // namespace bv::viewer
