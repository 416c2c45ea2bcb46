#pragma once

#include "BVRubberband/Engine/AbstractPoint.h"
#include "BVRubberband/Formulas/AbstractCalculationItem.h"

namespace rbeCalc {

class BV_RUBBERBAND_EXPORT VariableValue : public AbstractCalculationItem {
public:
    explicit VariableValue(float value = 0) : m_value(value) {}

    float value() const override { return m_value; }
    void setValue(float value) { m_value = value; }

private:
    float m_value;
};

/// One coordinate of a point.
class BV_RUBBERBAND_EXPORT PointReference : public AbstractCalculationItem {
public:
    PointReference(const rbeCore::AbstractPoint& point, rbeCore::eAxis axis) : m_point(point), m_axis(axis) {}

    float value() const override { return m_point.coordinate(m_axis); }

private:
    const rbeCore::AbstractPoint& m_point;
    rbeCore::eAxis m_axis;
};

/// The distance of two points, or 0 when one of them is null.
class BV_RUBBERBAND_EXPORT PointDistanceOperator : public AbstractCalculationItem {
public:
    /// Unless `isSpatial`, a kind of two letters compares the first point's first coordinate with the second's second.
    PointDistanceOperator(const rbeCore::AbstractPoint* first, const rbeCore::AbstractPoint* second,
                          rbeCore::eAxisDistance kind, bool isSpatial)
        : m_first(first), m_second(second), m_kind(kind), m_isSpatial(isSpatial)
    {}

    float value() const override;

    /// The kind that compares two different coordinates.
    static rbeCore::eAxisDistance kindOf(rbeCore::eAxis first, rbeCore::eAxis second);

private:
    const rbeCore::AbstractPoint* m_first;
    const rbeCore::AbstractPoint* m_second;
    rbeCore::eAxisDistance m_kind;
    bool m_isSpatial;
};

} // namespace rbeCalc
