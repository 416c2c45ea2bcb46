#pragma once

#include "BVRubberband/Axes.h"

#include <osg/Vec3f>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace osg {
class Switch;
}

namespace rbeWrapper {
class RubberbandOsgWrapper;
}

namespace bv::viewer {

/// What following the pointer carries from one step of a rubberband to the next, in working-plane coordinates.
struct PointerTracking {
    /// A height is measured above this point.
    osg::Vec3f lastPoint;
    /// The plane in which the pointer moves lies at this height.
    double lastHeight = 0;
};

/// One shape that the user draws for a service, point by point on and above the working plane.
class Rubberband {
public:
    Rubberband(osg::Switch* drawing, uint16_t serviceID, std::string note, const std::string& configurationJson);
    ~Rubberband();

    uint16_t getServiceID() const { return m_serviceID; }
    const std::string& getNote() const { return m_note; }

    /// Whether the first point, the origin, is still to be placed.
    bool isAtOrigin() const;

    /// How the pointer moves the current point. Empty when the description lacks the step.
    std::optional<rbeCore::StepProjection> getProjection() const;

    void updateCurrentPoint(const osg::Vec3f& point, const PointerTracking& tracking);

    /// Returns whether a further point follows.
    bool commitCurrentPoint();
    std::optional<osg::Vec3f> lastCommittedPoint() const;

    /// Makes it the current point again, and returns the state in which it was placed. Empty when there is none.
    std::optional<PointerTracking> removeLastPoint();

    void finish();
    bool isFinished() const { return m_finished; }
    std::string pointsJson() const;

private:
    struct Placement {
        osg::Vec3f point;
        PointerTracking tracking;
    };

    uint16_t m_serviceID;
    std::string m_note;
    std::unique_ptr<rbeWrapper::RubberbandOsgWrapper> m_engine;
    Placement m_current;
    std::vector<Placement> m_committed;
    bool m_finished = false;
};

} // namespace bv::viewer
