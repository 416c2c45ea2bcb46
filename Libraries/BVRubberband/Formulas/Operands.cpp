/*
 * Evaluates the distance of two points, either by one common kind or between two different
 * coordinates.
 */
#include "BVRubberband/Formulas/Operands.h"

#include <cmath>

namespace rbeCalc {
namespace {

using rbeCore::eAxis;
using rbeCore::eAxisDistance;

struct AxisPair {
    eAxisDistance kind;
    eAxis first;
    eAxis second;
};

constexpr AxisPair axisPairs[] = {
    {eAxisDistance::UV, eAxis::U, eAxis::V}, {eAxisDistance::UW, eAxis::U, eAxis::W},
    {eAxisDistance::VW, eAxis::V, eAxis::W}, {eAxisDistance::VU, eAxis::V, eAxis::U},
    {eAxisDistance::WU, eAxis::W, eAxis::U}, {eAxisDistance::WV, eAxis::W, eAxis::V},
};

} // namespace

float PointDistanceOperator::value() const
{
    if (!m_first || !m_second)
        return 0;

    for (const AxisPair& pair : axisPairs) {
        // For "$1.u>origin.v" with U 7 and V 2 this gives |7 - 2| = 5. With m_isSpatial set, the
        // same kind goes to distance() instead.
        if (!m_isSpatial && pair.kind == m_kind)
            return std::abs(m_first->coordinate(pair.first) - m_second->coordinate(pair.second));
    }
    return m_first->distance(*m_second, m_kind);
}

eAxisDistance PointDistanceOperator::kindOf(eAxis first, eAxis second)
{
    for (const AxisPair& pair : axisPairs) {
        if (pair.first == first && pair.second == second)
            return pair.kind;
    }
    // Equal axes have no pair; parseDistance sorts them out before it asks.
    return eAxisDistance::All;
}

} // namespace rbeCalc
