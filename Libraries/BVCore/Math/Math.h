#pragma once

#include "BVCore/Geometry/Point2D.h"

#include <numbers>
#include <string>
#include <string_view>

namespace bv {

/// Angles, decibels, and distances in the plane.
class BV_CORE_EXPORT Math {
public:
    /// How a complex quantity is shown.
    enum class ComplexRepresentation : int32_t { RealImaginary, MagnitudePhase };

    static constexpr double pi = std::numbers::pi;
    static constexpr double e = std::numbers::e;

    Math() = delete;

    static constexpr double degToRad(double degrees) { return degrees * pi / 180.0; }
    static constexpr double radToDeg(double radians) { return radians * 180.0 / pi; }

    /// Zero gives minus infinity, and a negative value NaN.
    static double scaleWithDB10(double value);
    static double scaleWithDB20(double value);
    static double invScaleWithDB10(double decibels);
    static double invScaleWithDB20(double decibels);

    static double euclideanDistance(const Point2DD& first, const Point2DD& second);
    static double euclideanDistance(double x1, double y1, double x2, double y2);

    /// The distance to the segment between the two points, not to the endless line.
    static double calculateShortestDistanceFromPointToLine(const Point2DD& point, const Point2DD& start,
                                                           const Point2DD& end);
    static double calculateShortestDistanceFromPointToLine(double px, double py, double ax, double ay, double bx,
                                                           double by);

    /// A cubic curve from p0 at t = 0 to p3 at t = 1.
    static Point2DD calculatePointOnBezierCurve(double t, const Point2DD& p0, const Point2DD& p1, const Point2DD& p2,
                                                const Point2DD& p3);
    static Point2DD calculatePointOnBezierCurve(double t, double x0, double y0, double x1, double y1, double x2,
                                                double y2, double x3, double y3);

    /// The distance to the nearest of 101 points of the curve, which is close enough for hit tests.
    static double calculateShortestDistanceFromPointToBezierCurve(const Point2DD& point, const Point2DD& p0,
                                                                  const Point2DD& p1, const Point2DD& p2,
                                                                  const Point2DD& p3);
    static double calculateShortestDistanceFromPointToBezierCurve(double px, double py, double x0, double y0, double x1,
                                                                  double y1, double x2, double y2, double x3,
                                                                  double y3);

    /// An unknown argument is logged and stands for RealImaginary.
    static std::string toString(ComplexRepresentation representation);
    static ComplexRepresentation stringToComplexRepresentation(std::string_view text);
};

} // namespace bv
