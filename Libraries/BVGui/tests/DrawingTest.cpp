/*
 * Checks the value types used for drawing: pens, margins, transforms, grids, borders and plot
 * curves. The tests compare exact JSON texts, then look at copies, at conversions between integer
 * and floating-point forms, and at reading from incomplete text. makeDashedPen supplies a pen that
 * differs from the defaults, so a field that is lost or reset shows up in a comparison.
 */
#include "BVGui/Drawing/Border.h"
#include "BVGui/Drawing/Grid.h"
#include "BVGui/Drawing/Margins.h"
#include "BVGui/Drawing/Transform.h"
#include "BVGui/Painters/CheckerboardPainter2D.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVGui/Style/StyleValue.h"
#include "BVGui/tests/JsonForms.h"

namespace bv {

namespace {

using test::expectJsonForm;
using test::readFrom;

// Builds a new pen with its own painter on each call, so a test can change one and compare it with
// a fresh one. The width of 2.5 is fractional on purpose of the conversion test, where it has to
// become 2.
PenFCfg makeDashedPen()
{
    PenFCfg pen(2.5, std::make_unique<CheckerboardPainter2D>());
    pen.setStyle(LineStyle::Dashed);
    pen.setCap(LineCapStyle::Round);
    pen.setJoinStyle(LineJoinStyle::Miter);
    return pen;
}

TEST(Drawing, JsonForms)
{
    expectJsonForm(PenCfg(), R"({"Width":1,"Style":"Solid","Cap":"Square","Join":"Bevel","Painter":null})");
    expectJsonForm(makeDashedPen(), R"({"Width":2.5,"Style":"Dashed","Cap":"Round","Join":"Milter","Painter":)" +
                                        CheckerboardPainter2D().toJson() + "}");
    expectJsonForm(Margins(1, -2, 3, 4), R"({"l":1,"t":-2,"r":3,"b":4})");
    // Floating-point margins write whole numbers with a decimal place, 2 as 2.0, while the integer
    // margins above write plain integers.
    expectJsonForm(MarginsF(1.5f, 2, 3, 4), R"({"l":1.5,"t":2.0,"r":3.0,"b":4.0})");
    expectJsonForm(MarginsD(0.1, 2, 3, 4), R"({"l":0.1,"t":2.0,"r":3.0,"b":4.0})");
    // The flips are written in a fixed order, Horizontal first, however they were combined. The
    // grid flags below behave the same way.
    expectJsonForm(Transform(90, Transform::FlipVertically | Transform::FlipHorizontally),
                   R"({"Rotation":90.0,"Flip":["Horizontal","Vertical"]})");
    expectJsonForm(Grid({1, 2}, {3, 4}, makeDashedPen(), Grid::AutoScaleGrid | Grid::ShowWideLines, Grid::SnapCenter),
                   R"({"Flags":["ShowWideLines","AutoScaleGrid"],"SnapMode":"SnapCenter","GridStep":{"x":1,"y":2},)"
                   R"("WideLineCounter":{"x":3,"y":4},"GridLines":)" +
                       makeDashedPen().toJson() + "}");

    const auto side = [](int width) { return PenCfg(width, DefaultColor::Red).toJson(); };
    // The constructor takes left, top, right, bottom, but the JSON starts with Top. The widths 1
    // to 4 differ so that swapped sides would be noticed.
    expectJsonForm(Border(DefaultColor::Red, 1, 2, 3, 4), R"({"Top":)" + side(2) + R"(,"Left":)" + side(1) +
                                                              R"(,"Right":)" + side(3) + R"(,"Bottom":)" + side(4) +
                                                              "}");

    StyleValue value;
    value.setKey("k");
    value.setQss("q");
    expectJsonForm(value, R"({"Key":"k","Qss":"q","Color":{"r":0,"g":0,"b":0,"a":255}})");
}

TEST(PenCfg, CopiesAndConversionsKeepTheLookAndOwnTheirPainter)
{
    PenFCfg pen = makeDashedPen();
    const PenFCfg copy = pen;
    // The way through the integer pen cuts the width from 2.5 to 2, and converting back cannot
    // restore it. Style, cap, join and painter survive.
    const PenFCfg converted = pen.toPenCfg().toPenFCfg();
    // Recolours the original after both copies were made; if they shared its painter, they would
    // change too.
    pen.setColor(ColorStyleValueEntry::PlotGrid);
    EXPECT_NE(pen, copy);
    EXPECT_EQ(copy, makeDashedPen());

    PenFCfg truncated = makeDashedPen();
    truncated.setWidth(2.0);
    EXPECT_EQ(converted, truncated);
    // A width beyond the int range is clamped to INT_MAX. A plain cast of such a value would be
    // undefined behaviour.
    EXPECT_EQ(PenFCfg(1e300, nullptr).toPenCfg().getWidth(), INT_MAX);
}

TEST(PenCfg, ReadingWithoutAUsablePainterLeavesNone)
{
    // The painter is in turn missing, null, not an object, and of an unknown type. Each time the
    // old painter goes away and the missing width reads as 0, so nothing of the dashed pen is
    // left.
    for (const char* text : {"{}", R"({"Painter":null})", R"({"Painter":"red"})", R"({"Painter":{"P2Type":"Gone"}})"}) {
        PenFCfg pen = makeDashedPen();
        pen.setFromJsonObject(test::parsed(text).getConstObject());
        EXPECT_EQ(pen, PenFCfg(0.0, nullptr)) << text;
    }
}

TEST(Transform, ReadingReplacesTheFlipAndSkipsUnknownTexts)
{
    Transform transform(5, Transform::FlipVertically);
    // "vertical" is skipped because of its lower case. The earlier vertical flip is gone as well,
    // since reading replaces the flips and does not add to them.
    transform.setFromJsonObject(test::parsed(R"({"Rotation":0.0,"Flip":["vertical","Horizontal"]})").getConstObject());
    EXPECT_EQ(transform, Transform(0, Transform::FlipHorizontally));
    // A flip alone counts as a transform, even at rotation 0.
    EXPECT_TRUE(transform.hasTransform());
    EXPECT_FALSE(Transform().hasTransform());
}

TEST(Grid, SnapsTowardsZeroAfterRounding)
{
    // The coordinate is first rounded to a whole number, then cut towards zero to a multiple of 5:
    // 9.6 becomes 10 and stays 10, while 7.5 becomes 8 and then 5. Infinity passes through
    // unchanged. The y step of 0 leaves 0.3 as it is, without rounding.
    const std::pair<double, double> cases[] = {{7.5, 5}, {-7.6, -5},           {9.6, 10},
                                               {2.2, 0}, {1e15 + 7, 1e15 + 5}, {INFINITY, INFINITY}};
    for (const auto& [coordinate, snapped] : cases)
        EXPECT_EQ(Grid::snapToGrid(Point2DD(coordinate, 0.3), {5, 0}), Point2DD(snapped, 0.3)) << coordinate;
    // INT32_MIN is -2147483648, and the nearest multiple of 10 towards zero is -2147483640.
    // Snapping away from zero would leave the int range.
    EXPECT_EQ(Grid::snapToGrid(Point2D(-7, INT32_MIN), {5, 10}), Point2D(-5, -2147483640));

    Grid grid;
    // A new grid has no snapping mode switched on, so the point comes back unchanged until the
    // mode is set below.
    EXPECT_EQ(grid.snapToGrid(Point2DF(17.5f, 2)), Point2DF(17.5f, 2));
    grid.setGridSnapMode(Grid::SnapTopLeft);
    // 17.5 is rounded to 18 and cut to 10, and 2 is cut to 0, as a default step of 10 gives.
    EXPECT_EQ(grid.snapToGrid(Point2DF(17.5f, 2)), Point2DF(10, 0));
    EXPECT_TRUE(grid.isGridSnapValid());
    grid.setGridStep({0, -3});
    EXPECT_FALSE(grid.isGridSnapValid());
}

TEST(Plot1DCurveCfg, JsonCarriesEverythingButTheMatrixLabel)
{
    Plot1DCurveCfg curve(1, 2, "Curve");
    curve.setNavigationId(3);
    curve.setTitle("S11");
    curve.setToolTip("tip");
    curve.setLinePen(makeDashedPen());
    curve.setPointSymbol(Plot1DCurveCfg::Symbol::XCross);
    curve.setNamingBehavior(Plot1DCurveCfg::CurveNamingBehavior::NameSeries);
    curve.setMatrixIndexLabel("1,1");

    const std::string symbolPainter = R"({"P2Type":"BV_P2DStyR","Ref":"Plot Curve Symbol"})";
    // The middle piece needs the json delimiter because the (X)" inside the symbol text would end
    // a plain raw string. The label "1,1" set above must not appear; MatrixIndex shows its unset
    // value, the largest 32-bit number.
    expectJsonForm(
        curve,
        R"({"EntityName":"Curve","EntityID":1,"EntityVersion":2,"NavID":3,"Title":"S11","Visible":true,)"
        R"("Dimmed":false,"LinePen":)" +
            makeDashedPen().toJson() +
            R"json(,"PointSymbol":"X Cross (X)","PointSize":5,"PointInterval":1,"PointColorFromCurve":false,)json"
            R"("PointOutlinePen":{"Width":1.0,"Style":"Solid","Cap":"Round","Join":"Round","Painter":)" +
            symbolPainter + R"(},"PointFillPainter":)" + symbolPainter + R"(,"DataAccess":)" +
            DataLakeAccessCfg().toJson() +
            R"(,"ToolTip":"tip","MatrixIndex":4294967295,"NamingBehavior":"Name, Series","DisplayDependencyDiff":true})");
}

TEST(Plot1DCurveCfg, ACurveReadFromNothingCanBeCopiedAndWritten)
{
    const auto curve = readFrom<Plot1DCurveCfg>("{}");
    // A missing Visible reads as false, although a newly constructed curve is visible.
    EXPECT_FALSE(curve.getVisible());
    // The point painter falls back to the default one instead of null, so that copying and writing
    // the curve below have a painter to work with.
    EXPECT_TRUE(curve.getPointFillPainter()->isEqualTo(Plot1DCurveCfg().getPointFillPainter()));
    EXPECT_EQ(Plot1DCurveCfg(curve).toJson(), curve.toJson());
}

} // namespace

} // namespace bv
