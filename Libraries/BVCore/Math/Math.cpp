/*
 * Provides stateless helpers for decibels, plane distances, cubic Bezier curves and the texts of
 * an enumeration. Most overloads with plain coordinates build points and forward to the point
 * versions; euclideanDistance forwards the other way. The distance to a curve is found by sampling
 * it, the distance to a segment by projection.
 */
#include "BVCore/Math/Math.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EnumTexts.h"

#include <cmath>
#include <limits>

namespace bv {
namespace {

// Both conversions use this table. An enumerator without an entry here makes toString log an error
// and return the text for RealImaginary.
constexpr auto representationTexts =
    makeEnumTexts<Math::ComplexRepresentation>({{Math::ComplexRepresentation::RealImaginary, "Real / Imaginary"},
                                                {Math::ComplexRepresentation::MagnitudePhase, "Magnitude / Phase"}});

double dot(const Point2DD& first, const Point2DD& second)
{
    return first.getX() * second.getX() + first.getY() * second.getY();
}

Point2DD operator*(double factor, const Point2DD& point)
{
    return {factor * point.getX(), factor * point.getY()};
}

} // namespace

double Math::scaleWithDB10(double value)
{
    // The scale for power ratios: 100 gives 20 dB.
    return 10.0 * std::log10(value);
}

double Math::scaleWithDB20(double value)
{
    // The scale for amplitude ratios, whose square is the power: 100 gives 40 dB.
    return 20.0 * std::log10(value);
}

double Math::invScaleWithDB10(double decibels)
{
    return std::pow(10.0, decibels / 10.0);
}

double Math::invScaleWithDB20(double decibels)
{
    return std::pow(10.0, decibels / 20.0);
}

double Math::euclideanDistance(const Point2DD& first, const Point2DD& second)
{
    return euclideanDistance(first.getX(), first.getY(), second.getX(), second.getY());
}

double Math::euclideanDistance(double x1, double y1, double x2, double y2)
{
    // hypot avoids the overflow that squaring very large differences could cause.
    return std::hypot(x2 - x1, y2 - y1);
}

double Math::calculateShortestDistanceFromPointToLine(const Point2DD& point, const Point2DD& start, const Point2DD& end)
{
    const Point2DD direction = end - start;
    const double squaredLength = dot(direction, direction);
    // t is where the point's projection falls along the segment, held between its ends. From (0,0)
    // to (10,0), the point (13,4) gives 130 / 100 = 1.3, clamped to 1, and so the distance 5 to
    // the end. Equal ends would divide by zero; there t = 1 is harmless, as the direction is zero.
    const double t = squaredLength > 0.0 ? std::clamp(dot(point - start, direction) / squaredLength, 0.0, 1.0) : 1.0;
    return euclideanDistance(point, start + t * direction);
}

double Math::calculateShortestDistanceFromPointToLine(double px, double py, double ax, double ay, double bx, double by)
{
    return calculateShortestDistanceFromPointToLine({px, py}, {ax, ay}, {bx, by});
}

Point2DD Math::calculatePointOnBezierCurve(double t, const Point2DD& p0, const Point2DD& p1, const Point2DD& p2,
                                           const Point2DD& p3)
{
    const double s = 1.0 - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3;
}

Point2DD Math::calculatePointOnBezierCurve(double t, double x0, double y0, double x1, double y1, double x2, double y2,
                                           double x3, double y3)
{
    return calculatePointOnBezierCurve(t, {x0, y0}, {x1, y1}, {x2, y2}, {x3, y3});
}

double Math::calculateShortestDistanceFromPointToBezierCurve(const Point2DD& point, const Point2DD& p0,
                                                             const Point2DD& p1, const Point2DD& p2, const Point2DD& p3)
{
    constexpr int steps = 100;
    double shortest = std::numeric_limits<double>::max();
    // The bound is inclusive so that both ends of the curve are sampled. Since the samples lie on
    // the curve, the result can exceed the true distance but, rounding aside, not fall below it.
    for (int i = 0; i <= steps; ++i) {
        const Point2DD sample = calculatePointOnBezierCurve(static_cast<double>(i) / steps, p0, p1, p2, p3);
        // A NaN distance loses this comparison and is passed over. If every sample gives NaN, the
        // largest double is returned.
        shortest = std::min(shortest, euclideanDistance(point, sample));
    }
    return shortest;
}

double Math::calculateShortestDistanceFromPointToBezierCurve(double px, double py, double x0, double y0, double x1,
                                                             double y1, double x2, double y2, double x3, double y3)
{
    return calculateShortestDistanceFromPointToBezierCurve({px, py}, {x0, y0}, {x1, y1}, {x2, y2}, {x3, y3});
}

std::string Math::toString(ComplexRepresentation representation)
{
    if (const auto text = representationTexts.findText(representation))
        return std::string(*text);
    BV_LOG_ERROR("Invalid ComplexRepresentation value (" + std::to_string(static_cast<int>(representation)) + ")");
    // RealImaginary is in the table, so this call goes only one level deep.
    return toString(ComplexRepresentation::RealImaginary);
}

Math::ComplexRepresentation Math::stringToComplexRepresentation(std::string_view text)
{
    if (const auto representation = representationTexts.findValue(text))
        return *representation;
    BV_LOG_ERROR("Invalid ComplexRepresentation string \"" + std::string(text) + '"');
    return ComplexRepresentation::RealImaginary;
}

} // namespace bv
