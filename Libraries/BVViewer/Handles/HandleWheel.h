#pragma once

#include "BVViewer/Handles/HandlerBase.h"

namespace bv::viewer {

/// A ring that is turned about its axis in whole snap steps. Its drawing stays as it is.
class HandleWheel : public HandlerBase {
public:
    HandleWheel(const osg::Vec3d& centre, const osg::Vec3d& axis, double radius, double tubeRadius,
                const osg::Vec4& color);

    /// In degrees, summed over all drags. Passing the start of the ring makes it jump by a full turn.
    double getAngle() const { return m_angle; }

    void mousePressed(unsigned segment, double ratio) override;
    void mouseDragged(unsigned segment, double ratio) override;

private:
    static constexpr int segmentCount = 72;

    static void createWheelGeometry(osg::Geode& geode, double radius, double tubeRadius);
    static double getAngleOnTrack(unsigned segment, double ratio) { return (segment + ratio) * 360 / segmentCount; }

    double m_angle = 0;
    double m_startAngle = 0;
    double m_grabAngle = 0;
};

} // namespace bv::viewer
