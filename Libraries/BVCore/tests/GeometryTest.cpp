#include "BVCore/Geometry/Rect.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Math/ComplexNumber.h"
#include "BVCore/Math/Math.h"
#include "ErrorText.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;

namespace {

Rect box(int left, int top, int right, int bottom)
{
    return {Point2D(left, top), Point2D(right, bottom)};
}

} // namespace

TEST(Rect, MovesResizesAndCombines)
{
    Rect rect(Point2D(10, 20), Size2D(30, 40));
    EXPECT_EQ(rect, box(10, 20, 40, 60));
    rect.setHeight(5);
    rect.moveTo(-1, 0);
    EXPECT_EQ(rect, box(-1, 0, 29, 5));
    EXPECT_FALSE(box(10, 0, 0, 5).isValid());

    EXPECT_EQ(box(0, 0, 10, 10).intersectsWith(box(10, 2, 20, 12)), box(10, 2, 10, 10));
    EXPECT_TRUE(box(0, 0, 10, 10).intersectsWith(box(5, 11, 20, 20)).isAllZero());
    EXPECT_EQ(Rect().unionWith(box(5, -5, 10, 10)), box(0, -5, 10, 10));
    EXPECT_EQ(Point2D(5, 5).moveLeft(7).moveRight(9).moveTop(2).moveBottom(1), Point2D(9, 2));
}

TEST(Rect, EachVariantWritesItsOwnNumbers)
{
    const RectD rect(Point2DD(-1.7, 2.0), Point2DD(0.1, 2.9));
    EXPECT_EQ(rect.toJson(), R"({"TopLeft":{"x":-1.7,"y":2.0},"BottomRight":{"x":0.1,"y":2.9}})");
    EXPECT_EQ(rect.toRect().getSize().toJson(), R"({"w":1,"h":0})");
    EXPECT_EQ(RectD(JsonDocument::of(rect).getConstObject()), rect);
    EXPECT_EQ(RectF(JsonDocument::of(rect.toRectF()).getConstObject()), rect.toRectF());
    EXPECT_EQ(Size2D(JsonDocument::of(Size2D(3, 4)).getConstObject()), Size2D(3, 4));
}

TEST(Math, MeasuresDistancesToSegmentsAndCurves)
{
    EXPECT_DOUBLE_EQ(Math::calculateShortestDistanceFromPointToLine(0.5, 2, -1, 0, 1, 0), 2.0);
    EXPECT_DOUBLE_EQ(Math::calculateShortestDistanceFromPointToLine(4, 4, -1, 0, 1, 0), 5.0);
    EXPECT_DOUBLE_EQ(Math::calculateShortestDistanceFromPointToLine(4, 4, 1, 0, 1, 0), 5.0);
    EXPECT_EQ(Math::calculatePointOnBezierCurve(0.5, 0, 0, 0, 1, 1, 1, 1, 0), Point2DD(0.5, 0.75));
    EXPECT_DOUBLE_EQ(Math::calculateShortestDistanceFromPointToBezierCurve(0.5, 2, 0, 0, 0, 1, 1, 1, 1, 0), 1.25);
    EXPECT_DOUBLE_EQ(Math::calculateShortestDistanceFromPointToBezierCurve(1, -3, 0, 0, 0, 1, 1, 1, 1, 0), 3.0);
}

TEST(ComplexNumber, IsReadInBothForms)
{
    using enum ComplexNumberFormat;
    const auto read = ComplexNumberConversion::fromString;
    EXPECT_EQ(read(" 3 , -4.5 ", Cartesian, "deg"), std::complex(3.0, -4.5));
    EXPECT_LT(std::abs(read("2,90", Polar, "deg") - std::complex(0.0, 2.0)), 1e-15);

    const ComplexNumberDefinition polar = ComplexNumberConversion::cartesianToPolar(read("2,1", Polar, ""));
    EXPECT_DOUBLE_EQ(polar.firstValue, 2.0);
    EXPECT_DOUBLE_EQ(polar.secondValue, 1.0);

    EXPECT_THAT(getErrorText<std::invalid_argument>([&] { read("1,2,3", Cartesian, ""); }), EndsWith("value>'."));
    EXPECT_THAT(getErrorText<std::invalid_argument>([&] { read("1,", Cartesian, ""); }),
                EndsWith(". invalid stod argument"));
}
