/*
 * Keeps one coordinate of a position on the permitted side of a bound that is computed anew each
 * time.
 */
#pragma once

#include "BVRubberband/Axes.h"
#include "BVRubberband/Formulas/AbstractCalculationItem.h"

namespace rbeCore {

/// A bound for one coordinate of the current position.
class Limit {
public:
    Limit(AxisLimit axis, rbeCalc::Formula value) : m_axis(axis), m_value(std::move(value)) {}

    AxisLimit axis() const { return m_axis; }
    const rbeCalc::Formula& valueItem() const { return m_value; }
    float value() const { return valueOr(m_value, 0); }

    // Changes at most one of the three arguments. With a bound of 5, Umin raises a u of 3 to 5 and
    // leaves 7 alone, while Umax does the reverse. A missing formula bounds at 0.
    void clamp(float& u, float& v, float& w) const
    {
        const bool isLower = m_axis == AxisLimit::Umin || m_axis == AxisLimit::Vmin || m_axis == AxisLimit::Wmin;
        float& coordinate = axisOf(m_axis) == eAxis::U ? u : axisOf(m_axis) == eAxis::V ? v : w;
        if (const float bound = value(); isLower ? coordinate < bound : coordinate > bound)
            coordinate = bound;
    }

private:
    AxisLimit m_axis;
    rbeCalc::Formula m_value;
};

} // namespace rbeCore
