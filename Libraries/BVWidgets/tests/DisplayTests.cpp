/*
 * Drives the display widgets with synthetic mouse, key and wheel events, then checks geometry,
 * visibility, emitted signals and rendered pixels. The tests share a fixture with a host window
 * and input helpers, though several build their own top-level widget instead. Layouts and
 * visibility are measured after the widget is shown, since a hidden one may not have been laid out
 * yet. Where a widget finishes its work later, a test polls with waitUntil or runs the event loop
 * first. Expected positions follow from the sizes set in the tests, so changing a size means
 * working them out again.
 */
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVGui/Types/Alignment.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/Colors/Painter2DPreview.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Containers/OverlayWidgetBase.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "BVWidgets/Displays/RandomizerWheel.h"
#include "BVWidgets/Layouts/FlowLayout.h"
#include "BVWidgets/Pictures/ImagePreview.h"
#include "BVWidgets/Pictures/PixmapEditWidget.h"
#include "BVWidgets/Pictures/PixmapWidget.h"
#include "BVWidgets/Pictures/SVGWidgetGrid.h"
#include "BVWidgets/Pictures/StyledSvgWidget.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QSvgWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <Qt>

namespace bv::test {

class Displays : public WidgetTest {
protected:
    // Both points are in the widget's own coordinates. The move comes before the release so that a
    // widget which follows the cursor sees the travel as well as the end point.
    static void drag(QWidget* widget, Qt::MouseButton button, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(widget, button, {}, from);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, button, {}, to);
    }

    // In Qt's units 120 is one notch of a common wheel, and positive turns it away from the user.
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack and the caller can check the effect at once.
    static void turnWheelUp(QWidget& widget)
    {
        QWheelEvent event({}, {}, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&widget, &event);
    }

    /// 100 x 80 pixels, red on the left and blue on the right.
    static QImage twoHalves()
    {
        QImage image(100, 80, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The temporary painter ends with this statement, so the image is no longer being painted
        // on when it is returned. Columns 0 to 49 stay red.
        QPainter(&image).fillRect(50, 0, 50, 80, Qt::blue);
        return image;
    }

    // GoogleTest builds a new fixture for each test, so the window starts out empty each time.
    // Widgets parented to it are deleted with it.
    QWidget window;
};

TEST_F(Displays, AFlowLayoutWrapsIntoRows)
{
    auto* layout = new FlowLayout(&window);
    layout->setContentsMargins({});
    for (int count = 0; count < 3; ++count) {
        layout->addWidget(new QWidget);
        layout->itemAt(count)->widget()->setFixedSize(100, 20);
    }
    window.resize(250, 100);
    show(window);
    // Two items and the gap of 6 take 100 + 6 + 100 = 206 of the 250 pixels. A third would need
    // 312, so it starts a new row at y = 20 + 6 = 26, and the two rows end at 26 + 20 = 46.
    EXPECT_EQ(layout->itemAt(1)->geometry().topLeft(), QPoint(106, 0));
    EXPECT_EQ(layout->itemAt(2)->geometry().topLeft(), QPoint(0, 26));
    EXPECT_EQ(layout->heightForWidth(250), 46);
}

TEST_F(Displays, AnOverlayKeepsItsCornerAndHidesWithoutRoom)
{
    auto* below = new QWidget(&window);
    below->setGeometry(40, 30, 200, 100);
    auto* overlay = new OverlayWidgetBase(below, Alignment::BottomRight, {0, 0, 5, 7});
    overlay->setFixedSize(60, 20);
    show(window);
    // The widget below ends at x = 40 + 200 = 240 and y = 30 + 100 = 130. Taking off the margins 5
    // and 7 and the overlay's own 60 x 20 leaves 175 and 103.
    EXPECT_EQ(overlay->mapToGlobal(QPoint()), window.mapToGlobal(QPoint(175, 103)));
    // Only the widget below is resized; the overlay has to react to that by itself. A width of 50
    // is too little for its 60, while exactly 60 is enough, so the margin of 5 does not count as
    // needed room.
    below->resize(50, 100);
    EXPECT_FALSE(overlay->isVisible());
    below->resize(60, 100);
    EXPECT_TRUE(overlay->isVisible());
}

TEST_F(Displays, AnExpanderReopensAtTheHeightItWasDraggedTo)
{
    ExpanderWidget expander("Mesh");
    auto* content = new QWidget;
    content->setMinimumHeight(50);
    expander.setWidget(content);
    expander.resize(200, 400);
    show(expander);
    const auto* area = expander.findChild<QWidget*>("BV_ExpanderWidgetChildArea");
    const auto* handle = expander.findChild<QWidget*>("BV_ExpanderWidgetResizeHandle");
    // Clicks the header button, waits for the handle to reach the given visibility and returns the
    // height of the content area. Activating the layout applies pending geometry, without which
    // the height could still be the old one.
    const auto toggleUntilHandleIs = [&](bool visible) {
        QTest::mouseClick(expander.findChild<QToolButton*>(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return handle->isVisible() == visible; }));
        expander.layout()->activate();
        return area->height();
    };

    EXPECT_EQ(toggleUntilHandleIs(true), 50);
    // Taken once for both drags. It stays valid for the second because the first one ends at the
    // minimum height and so leaves the handle where it was.
    const QPoint grip = handle->geometry().center();
    drag(&expander, Qt::LeftButton, grip, grip - QPoint(0, 40));
    EXPECT_EQ(area->height(), 50);
    // The area grows from 50 by 70 to 120. Collapsing sets the height to 0, so the 120 must be
    // remembered apart from the current height to come back on reopening.
    drag(&expander, Qt::LeftButton, grip, grip + QPoint(0, 70));
    EXPECT_EQ(toggleUntilHandleIs(false), 0);
    EXPECT_EQ(toggleUntilHandleIs(true), 120);
}

TEST_F(Displays, PicturesReportTheClickedPixelAndSurviveAPartialRepaint)
{
    // The picture is shown at half its size, so a click at (10, 5) inside the margin means image
    // pixel (20, 10). The second click lies far outside on the right and is clamped to the last
    // column, 99. The signal is a parameter because each class has its own.
    const auto check = [this](auto* picture, auto signal, int margin) {
        picture->setGeometry(30, 20, 50 + 2 * margin, 40 + 2 * margin);
        picture->show();
        QSignalSpy clicks(picture, signal);
        QTest::mouseClick(picture, Qt::MiddleButton, {}, {10 + margin, 5 + margin});
        QTest::mouseClick(picture, Qt::MiddleButton, {}, {500, margin});
        EXPECT_EQ(clicks.value(0).value(0), QPoint(20, 10));
        EXPECT_EQ(clicks.value(1).value(0), QPoint(99, 0));
        // Only a small part is repainted here. Its pixel (2, 2) is widget column 37, about image
        // column 74 and therefore blue; drawing the picture from the corner of the repainted part
        // would give red.
        EXPECT_EQ(picture->grab({35, 10, 10, 10}).toImage().pixelColor(2, 2), Qt::blue);

        turnWheelUp(*picture);
        // 52 is the larger of the two starting widths, 50 without a margin and 52 with one, so the
        // check holds for both classes. Space then goes to the size of the image itself.
        EXPECT_GT(picture->width(), 52);
        QTest::keyClick(picture, Qt::Key_Space);
        EXPECT_EQ(picture->size(), QSize(100, 80));
    };
    show(window);
    check(new ImagePreview(twoHalves(), &window), &ImagePreview::imagePixedClicked, 1);
    check(new PixmapWidget(QPixmap::fromImage(twoHalves()), &window), &PixmapWidget::imagePixedClicked, 0);
}

TEST_F(Displays, TheCropKeepsTheProportionsOfTheResultAndCanBeMoved)
{
    PixmapEditWidget editor;
    editor.resize(400, 400);
    show(editor);
    editor.setPixmap(QPixmap::fromImage(twoHalves()));
    editor.setResultSize({200, 100});
    // Without a crop the whole 100 x 80 picture is fitted into 200 x 100. The height limits it: 80
    // grows to 100, and 100 to 125.
    EXPECT_EQ(editor.getResultPixmap().size(), QSize(125, 100));

    // The dragged area is 40 x 65, yet the result fills 200 x 100, so the crop takes the 2:1 shape
    // and not that of the drag. mapFromScene is called afresh for each drag, as the points must
    // fit the view at that moment.
    drag(editor.viewport(), Qt::LeftButton, editor.mapFromScene(5, 5), editor.mapFromScene(45, 70));
    EXPECT_EQ(editor.getResultPixmap().size(), QSize(200, 100));
    // With a crop from x = 5 to 45, result column 190 shows picture column 43, still red. Moving
    // it by 50 puts result column 10 at picture column 57, which is blue.
    EXPECT_EQ(editor.getResultPixmap().toImage().pixelColor(190, 50), Qt::red);
    drag(editor.viewport(), Qt::MiddleButton, editor.mapFromScene(10, 10), editor.mapFromScene(60, 10));
    EXPECT_EQ(editor.getResultPixmap().toImage().pixelColor(10, 50), Qt::blue);
}

TEST_F(Displays, SvgFilesFillTheGridAndFollowTheStyle)
{
    const ScratchFolder folder("pictures");
    const QString path = QString::fromStdString(folder.getPath());
    // The files are written out of alphabetical order, and the last has SVG content under another
    // suffix. Two tiles with styled.svg second thus show that the suffix decides and that the
    // names are sorted.
    for (const char* name : {"/styled.svg", "/b.svg", "/c.png"}) {
        QFile file(path + name);
        ASSERT_TRUE(file.open(QFile::WriteOnly));
        file.write(
            R"svg(<svg width="9" height="9"><rect width="9" height="9" fill="$(color:Widget Foreground)"/></svg>)svg");
    }
    SVGWidgetGrid grid;
    grid.fillFromPath(path);
    // Filling from the same folder again must not double the tiles, and a missing folder must not
    // remove them.
    grid.fillFromPath(path);
    grid.fillFromPath(path + "/missing");
    const auto tiles = grid.findChildren<QSvgWidget*>();
    ASSERT_EQ(tiles.size(), 2);
    // The tooltip may be set after the fill has returned, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return tiles[1]->toolTip() == path + "/styled.svg"; }));

    IconManager::addSearchPath(path);
    StyledSvgWidget styled("styled.svg");
    const StyleRefPainter2D reference(ColorStyleValueEntry::WidgetForeground);
    Painter2DPreview preview(&reference, nullptr);
    for (const char* name : {"Dark", "Bright"}) {
        useStyle(name);
        // The expected colour is looked up anew after each style change. Both widgets were built
        // before the loop, so they pass only if they follow the change.
        const QColor ink =
            GlobalColorStyle::instance().getCurrentStyle().getValue(reference.getReferenceKey()).toColor();
        EXPECT_EQ(styled.grab().toImage().pixelColor(4, 4), ink);
        EXPECT_EQ(preview.grab().toImage().pixelColor(4, 4), ink);
    }
}

TEST_F(Displays, TheWheelStopsAtTheChosenItem)
{
    RandomizerWheel wheel;
    wheel.addItems({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}});
    QString result;
    QObject::connect(&wheel, &RandomizerWheel::spinFinished, [&](auto* item) { result = item->getText(); });
    wheel.spinToIndex(2);
    // Jumps the animation ahead instead of waiting in real time. No event loop runs before the
    // checks, so spinFinished has to be emitted within this call.
    wheel.findChild<QPropertyAnimation*>()->setCurrentTime(4500);
    EXPECT_EQ(result, "c");
    // Four items take 90 degrees each, and the middle of the third is at 225. Bringing it round to
    // 360 takes 135, and five full turns add 1800.
    EXPECT_EQ(wheel.getRotationAngle(), 1935.0);
    const QImage image = screenshot(wheel, "wheel");
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2 - 20), QColor(43, 82, 125));
}

TEST_F(Displays, TheWheelsLabelsStayUprightWhereverItStops)
{
    // An underscore lies below its line, so on the segments pointing left and right its white ink lies below the
    // centre unless the label stands on its head.
    RandomizerWheel wheel;
    wheel.addItems({{"_", 0}, {"_", 1}, {"_", 2}, {"_", 3}});
    wheel.resize(300, 300);
    // Each angle puts the middle of two segments on the horizontal line. 315 is half a turn from
    // 135 and swaps them; 1935 is 135 after five turns, the angle a spin really ends with.
    for (const double angle : {135.0, 315.0, 1935.0}) {
        wheel.setRotationAngle(angle);
        const QImage image = wheel.grab().toImage();
        int above = 0;
        int below = 0;
        for (int y = 150 - 25; y <= 150 + 25; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Leaves out the centre and the outer edge, so that only the light ink of the
                // labels is counted. The middle row, 150, counts as below.
                if (std::abs(x - 150) > 30 && std::abs(x - 150) < 120 && image.pixelColor(x, y).lightness() > 240)
                    ++(y < 150 ? above : below);
            }
        }
        EXPECT_GT(below, 0) << angle;
        EXPECT_EQ(above, 0) << angle;
    }
}

TEST_F(Displays, ShowingInTheStatusBarCancelsADelayedHide)
{
    DefaultStatusBar bar;
    show(bar);
    // Even with a delay of 0 the hide waits for the event loop, so showProgress comes first and
    // has to cancel it.
    bar.hideProgressDelayed(0);
    bar.showProgress("Meshing", 40);
    // 101 is out of range and is ignored, so the value stays at 40.
    bar.setProgressValue(101);
    bar.showStateMessage("Saved");
    // Also serves as the clock: waiting for this later hide runs the event loop long enough for an
    // uncancelled progress hide to take effect.
    bar.hideStateMessageDelayed(20);
    ASSERT_TRUE(waitUntil([&] { return !bar.findChild<QLabel*>()->isVisible(); }));
    EXPECT_TRUE(bar.findChild<QProgressBar*>()->isVisible());
    EXPECT_EQ(bar.findChild<QProgressBar*>()->value(), 40);
}

} // namespace bv::test

namespace bv::test {

TEST_F(Displays, ALongerMessageInTheStatusBarIsShownWhole)
{
    QMainWindow window;
    auto* bar = new DefaultStatusBar(&window);
    window.setStatusBar(bar);
    window.resize(900, 300);
    show(window);
    auto* label = bar->findChild<QLabel*>();
    // A shorter message still shows, and one that was hidden before.
    for (const bool hiddenBefore : {false, true}) {
        bar->showStateMessage("Logged in as: dora");
        QCoreApplication::processEvents();
        if (hiddenBefore)
            bar->hideStateMessage();
        // Lets the layout settle on the short or hidden label. No events are processed after the
        // longer message, so its width must be right as soon as the call returns.
        QCoreApplication::processEvents();
        bar->showStateMessage("Share link copied to clipboard");
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << hiddenBefore;
    }
    // Whole at once: a screenshot, or the first paint, may come before the posted layout requests.
    bar->showStateMessage("Share link copied to clipboard");
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
}

} // namespace bv::test

namespace bv::test {

TEST_F(Displays, AProgramsLongProgressTextKeepsTheWindowItsWidth)
{
    QMainWindow window;
    auto* bar = new DefaultStatusBar(&window);
    window.setStatusBar(bar);
    window.resize(900, 300);
    show(window);
    // A solver overwrites its progress with carriage returns, and the reader hands on all of it as one line.
    QString progress;
    // In each piece arg replaces %1 and leaves the second percent sign as text.
    for (int percent = 10; percent <= 90; percent += 10)
        progress += QString("Post-processing %1% of the elements                                    \r").arg(percent);
    bar->showProgress(progress + "\n", 90);
    bar->showStateMessage(QString("Stored the result ").repeated(40));
    // A label's wish for more width reaches the window through posted layout requests, so the
    // width means something only after they have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.width(), 900);
    QLabel* label = nullptr;
    for (QLabel* candidate : bar->findChildren<QLabel*>())
        label = candidate->text().startsWith("Post-processing") ? candidate : label;
    ASSERT_TRUE(label);
    // After the last carriage return comes only the line break, so the label must take the last
    // piece with text in it and drop its padding. The tooltip keeps the full input.
    EXPECT_EQ(label->text(), "Post-processing 90% of the elements");
    EXPECT_EQ(label->toolTip(), progress + "\n");
}

} // namespace bv::test
