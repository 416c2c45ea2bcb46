#pragma once

#include "BVRubberband/Builder/cfgStep.h"

namespace rbeCore {

/// Builds the description that a service sends to have a shape drawn.
class BV_RUBBERBAND_EXPORT RubberbandConfiguration {
public:
    RubberbandConfiguration& operator<<(cfgStep step);
    void clear() { m_steps.clear(); }
    std::list<cfgStep> steps() const { return m_steps; }

    std::string toJson() const;
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

    // These replace all steps. Their point numbers are a contract with the geometry service; point 1 is the origin.

    /// 1 to 4 are the corners of the base, and 5 to 8 lie above them.
    void setToDefaultCuboid();

    /// 1 to 4 are the corners of the base, 5 is its centre, and 6 the apex.
    void setToDefaultPyramid();

    /// 2 to 5 lie on the base's circle, and 6 to 10 above 1 to 5.
    void setToDefaultCylinder();

    /// As the cylinder, with 11 to 14 on the top's circle.
    void setToDefaultCone();

    /// 2 to 7 lie on the surface.
    void setToDefaultSphere();

    /// 2 to 5 and 6 to 9 lie on two circles, and 206, 307, 408 and 509 on the tube's centre line between them.
    void setToDefaultTorus();

private:
    std::list<cfgStep> m_steps;
};

} // namespace rbeCore
