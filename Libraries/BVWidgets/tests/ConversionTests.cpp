/*
 * Checks that the library's own drawing, text and table types become the matching Qt ones, and
 * that rectangles and windows land where the placement arithmetic says. Brushes are judged by the
 * pixels they paint, the rest by comparing values or by a round trip. The tests share no state,
 * and their literal numbers also pin down how halves are rounded.
 */
#include "BVGui/Drawing/Transform.h"
#include "BVGui/Painters/CheckerboardPainter2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Tables/TableRange.h"
#include "BVGui/Text/Font.h"
#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "Support/Widgets/WidgetTest.h"

#include <QtWidgets>

namespace bv {

using Conversions = test::WidgetTest;

TEST_F(Conversions, BrushesPaintWhatWasDescribed)
{
    const auto paint = [](const Painter2D& painter) {
        QImage image(100, 10, QImage::Format_RGB32);
        QPainter(&image).fillRect(image.rect(), QtFactory::toQBrush(&painter));
        return image;
    };

    LinearGradientPainter2D gradient({{0.0, Color(0, 0, 0)}, {1.0, Color(200, 0, 0)}});
    gradient.setFinalStop({0.5, 0});
    gradient.setSpread(GradientSpread::Reflect);
    // The final stop at 0.5 ends the ramp at pixel 50 of 100. Pixel centre 12.5 lies at 0.25 and
    // gives 50, 49.5 at 0.99 gives 198, and 87.5 at 1.75 is reflected to 0.25, so 50 again.
    for (const auto& [x, red] : {std::pair(12, 50), {49, 198}, {87, 50}})
        EXPECT_NEAR(paint(gradient).pixelColor(x, 5).red(), red, 1) << x;

    for (const int grey : {10, 20}) {
        const QImage board = paint(CheckerboardPainter2D(Color(255, 0, 0), Color(grey, grey, grey), {8, 4}));
        // Cells are 8 wide and 4 high: (7,3) is in the first cell, (8,3) one to the right, (8,4)
        // diagonal to the first, (16,4) right of that.
        EXPECT_THAT((std::array{board.pixelColor(7, 3).red(), board.pixelColor(8, 3).red(),
                                board.pixelColor(8, 4).red(), board.pixelColor(16, 4).red()}),
                    testing::ElementsAre(255, grey, 255, grey));
    }
}

TEST_F(Conversions, PensFontsTransformsAndNames)
{
    PenFCfg pen(2.5, Color(1, 2, 3));
    pen.setStyle(LineStyle::Dotted);
    EXPECT_EQ(QtFactory::toQPen(pen), QPen(QColor(1, 2, 3), 2.5, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    pen.setWidth(0);
    // A Qt pen of width 0 still draws a line one pixel wide, so only NoPen draws nothing.
    EXPECT_EQ(QtFactory::toQPen(pen).style(), Qt::NoPen);

    const Font font(FontFamily::Consolas, 15, true, true);
    EXPECT_EQ(QtFactory::toFont(QtFactory::toQFont(font)), font);
    const QFontMetrics metrics(QtFactory::toQFont(font));
    // Equal advances show that a fixed-pitch font was found, whichever one is installed.
    EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));

    const QTransform turned = QtFactory::toQTransformOnCenter({90, Transform::FlipHorizontally}, {10, 10});
    // Seen from the centre the point is (3,1). Qt's quarter turn makes it (-1,3) and the mirror
    // then (1,3); mirroring first would give (-1,-3).
    EXPECT_EQ(turned.map(QPointF(13, 11)), QPointF(11, 13));

    QSet<QString> names;
    for (int type = 0; type <= QEvent::MaxUser; ++type)
        names.insert(QtFactory::toQString(static_cast<QEvent::Type>(type)));
    // The set drops repeats: 163 types have a text of their own, and the remaining values share
    // one.
    EXPECT_EQ(names.size(), 163 + 1);
    EXPECT_EQ(QtFactory::toQString(QEvent::KeyPress), "KeyPress");
}

TEST_F(Conversions, WholeRowsAndColumnsTakeTheirExtentFromTheTable)
{
    const QTableWidget table(5, 3);
    const std::pair<TableRange, TableRange> cases[] = {{TableRange(TableRangeType::Table), {0, 0, 4, 2}},
                                                       {TableRange(TableRangeType::Column), {0, 0, 4, 0}},
                                                       {TableRange(TableRangeType::Row, 3), {3, 0, 3, 2}},
                                                       {TableRange(TableRangeType::Cell, 1, 2), {1, 2, 1, 2}}};
    for (const auto& [range, expected] : cases)
        EXPECT_EQ(QtFactory::toTableRange(QtFactory::toQTableRange(range, &table)), expected) << range.toJson();
    EXPECT_EQ(QtFactory::toQTableRange(cases[1].first, nullptr).leftColumn(), -1);
}

TEST_F(Conversions, RectanglesAndWindowsArePlaced)
{
    // Centring gives x = 5 + (100 - 103) / 2 = 4, with -1.5 cut towards zero, and y = 41 / 2 = 20.
    EXPECT_EQ(Positioning::calculateChildRect(QRect(5, 0, 100, 51), {103, 10}, Alignment::Center),
              QRect(4, 20, 103, 10));
    EXPECT_EQ(Positioning::calculateChildRect(QRect(0, 0, 101, 51), {30, 10}, Alignment::BottomLeft),
              QRect(0, 41, 30, 10));
    // The height limits the scale to 100 / 60, so the width is 167 and x is 33 / 2 = 16.
    EXPECT_EQ(Positioning::calculateScaledChildRect(QRect(0, 0, 200, 100), {100, 60}, Alignment::Center, true),
              QRect(16, 0, 167, 100));
    EXPECT_EQ(Positioning::calculateScaledChildRect(QRect(0, 0, 200, 100), {100, 60}, Alignment::Right, true).right(),
              199);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(Positioning::fitOnScreen({screen.right() - 20, -50, 300, 200}).topRight(), screen.topRight());

    QWidget parent;
    parent.setGeometry(200, 150, 400, 300);
    show(parent);
    QDialog dialog(&parent);
    dialog.resize(100, 100);
    EXPECT_TRUE(Positioning::centerWidgetOnParent(&parent, &dialog));
    EXPECT_EQ(dialog.pos(), parent.mapToGlobal(QPoint(150, 100)));
}

} // namespace bv
