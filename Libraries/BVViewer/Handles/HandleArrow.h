#pragma once

#include "BVViewer/Handles/HandlerBase.h"

namespace bv::viewer {

/// A handle that moves along its direction, a unit vector, in whole snap steps.
class HandleArrow : public HandlerBase {
public:
    HandleArrow(const osg::Vec3d& position, const osg::Vec3d& direction, const osg::Vec4& color, double length,
                double radius);

    void mousePressed(unsigned segment, double ratio) override;
    void mouseDragged(unsigned segment, double ratio) override;

private:
    static void createArrowGeometry(osg::Geode& geode, float length, float radius);

    /// From the arrow's origin, with which the track moves.
    double getOffset(double ratio) const { return (ratio - 0.5) * m_trackLength; }

    double m_trackLength;
    double m_grabOffset = 0;
};

} // namespace bv::viewer
