/*
 * Converts between azimuth and radius values and canvas pixels, in both directions, and compares
 * maps so that results computed with one can be reused.
 */
#include "BVWidgets/Plots/Polar/PolarPlotMap.h"

#include <cmath>
#include <numbers>

namespace bv {

QPointF PolarPlotMap::transform(const QwtPointPolar& value) const
{
    // Values below the scale's start could otherwise get a negative distance and appear on the
    // opposite side of the pole.
    const double distance = value.radius() < radius.s1() ? 0 : radius.transform(value.radius());
    const double angle = origin + value.azimuth() / fullTurn * 2 * std::numbers::pi;
    // The sine is negated because pixel rows grow downwards.
    return pole + distance * QPointF(std::cos(angle), -std::sin(angle));
}

QwtPointPolar PolarPlotMap::invTransform(const QPointF& position) const
{
    const QPointF offset = position - pole;
    const double turns = (std::atan2(-offset.y(), offset.x()) - origin) / (2 * std::numbers::pi);
    // Dropping whole turns also mends negative angles: -0.25 turns become 0.75, or 270 for a full
    // turn of 360.
    return {(turns - std::floor(turns)) * fullTurn, radius.invTransform(std::hypot(offset.x(), offset.y()))};
}

bool PolarPlotMap::operator==(const PolarPlotMap& other) const
{
    const auto key = [](const PolarPlotMap& map) {
        return std::tuple(map.pole, map.origin, map.fullTurn, map.radius.s1(), map.radius.s2(), map.radius.p2(),
                          map.radius.transformation() != nullptr);
    };
    return key(*this) == key(other);
}

} // namespace bv
