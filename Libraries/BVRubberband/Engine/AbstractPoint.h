#pragma once

#include "BVRubberband/Axes.h"
#include "BVRubberband/Export.h"

#include <iosfwd>
#include <string>

namespace rbeCore {

class BV_RUBBERBAND_EXPORT AbstractPoint {
public:
    virtual ~AbstractPoint() = default;

    virtual float u() const = 0;
    virtual float v() const = 0;
    virtual float w() const = 0;
    float coordinate(eAxis axis) const;

    /// The number by which formulas name the point.
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

    /// In space, along an axis or within a plane. 0 for VU, WU and WV.
    float distance(const AbstractPoint& other, eAxisDistance kind) const;

    /// With six significant digits.
    void addAsJsonObject(std::ostream& stream) const;

    /// With six decimals.
    std::string toFixedJsonObject() const;

    std::string debugInformation(const std::string& prefix) const;

private:
    int m_id = 0;
};

} // namespace rbeCore
