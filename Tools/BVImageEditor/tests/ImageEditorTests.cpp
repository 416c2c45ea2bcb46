/*
 * Checks the colour replacement on single pixels and then the editor as a whole. The first test
 * feeds a table of cases to the static replaceColors and needs no running tool. The second starts
 * the editor and goes through import, conversion, colour pick, export and delayed tolerance
 * changes in one sequence, where later steps rely on the controls set by earlier ones.
 */
#include "BVImageEditor/ImageEditor.h"
#include "BVImageEditor/ImageEditorToolBar.h"
#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/Pictures/ImagePreview.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Toolkit/ToolTest.h"

#include <QFile>

namespace {

using Replacement = ImageEditor::Replacement;

class ImageEditorTest : public bv::test::ToolTest {};

// A 1 by 1 image is enough, since replaceColors treats pixels independently of each other.
QRgb convertOne(QRgb pixel, const Replacement& replacement)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, pixel);
    return ImageEditor::replaceColors(image, replacement).pixel(0, 0);
}

TEST_F(ImageEditorTest, MatchingPixelsTakeTheTargetColourOrItsShiftedForm)
{
    struct Case {
        Replacement replacement;
        QRgb pixel;
        QRgb expected;
    };
    const Replacement initial;
    // Fields left out keep the defaults of Replacement, and a QColor made from three values is
    // opaque. So both alphas are 255 here and the flags are off.
    const Replacement tolerant{QColor(10, 10, 10), QColor(1, 2, 3), 5};
    // The fourth value is useDifference. The tolerance of 60 is wide enough for a matching red of
    // 160 to be shifted beyond 255.
    const Replacement shifted{QColor(100, 100, 100), QColor(200, 200, 200), 60, true};
    const Replacement darker{QColor(50, 50, 50), QColor(0, 0, 0), 40, true};
    Replacement alphaChecked = tolerant;
    alphaChecked.checkAlpha = true;
    Replacement keepAlpha = tolerant;
    keepAlpha.useOriginalAlpha = true;
    // Alpha shifts to 100 + 200 - 255 = 45 here, which is valid. The next one reaches 255 + 200 -
    // 100 = 355, so the pixel must come back untouched.
    Replacement shiftedAlpha{QColor(0, 0, 0, 255), QColor(0, 0, 0, 100), 0, true};
    Replacement overflowingAlpha{QColor(0, 0, 0, 100), QColor(0, 0, 0, 255), 0, true};
    // Several cases sit on the edge of the tolerance: 5 and 15 match 10 within 5, while 4 and 16
    // do not. With the darker setting, red 20 becomes 0 + 20 - 50 = -30 and is clamped to 0.
    const Case cases[] = {{initial, qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)},
                          {tolerant, qRgba(5, 15, 10, 255), qRgba(1, 2, 3, 255)},
                          {tolerant, qRgba(4, 10, 10, 255), qRgba(4, 10, 10, 255)},
                          {tolerant, qRgba(10, 10, 16, 255), qRgba(10, 10, 16, 255)},
                          {alphaChecked, qRgba(10, 10, 10, 200), qRgba(10, 10, 10, 200)},
                          {keepAlpha, qRgba(10, 10, 10, 200), qRgba(1, 2, 3, 200)},
                          {shifted, qRgba(150, 100, 100, 255), qRgba(250, 200, 200, 255)},
                          // Above 255 a channel stays at 255: a bright pixel does not turn dark.
                          {shifted, qRgba(160, 100, 100, 255), qRgba(255, 200, 200, 255)},
                          {shifted, qRgba(40, 100, 100, 255), qRgba(140, 200, 200, 255)},
                          {darker, qRgba(20, 50, 50, 255), qRgba(0, 0, 0, 255)},
                          {shiftedAlpha, qRgba(0, 0, 0, 200), qRgba(0, 0, 0, 45)},
                          {overflowingAlpha, qRgba(0, 0, 0, 200), qRgba(0, 0, 0, 200)}};
    for (const Case& c : cases) {
        const QRgb result = convertOne(c.pixel, c.replacement);
        EXPECT_EQ(QColor::fromRgba(result), QColor::fromRgba(c.expected))
            << qRed(c.pixel) << "," << qGreen(c.pixel) << "," << qBlue(c.pixel) << "," << qAlpha(c.pixel);
    }
}

TEST_F(ImageEditorTest, PaletteImagesAreConvertedAndAFailedSaveIsReported)
{
    ImageEditor& editor = start<ImageEditor>();
    // An indexed image with black and light grey only: red is not in its table, so the expected
    // result needs the conversion to ARGB.
    QImage palette(2, 1, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(250, 250, 250)});
    palette.setPixel(0, 0, 0);
    palette.setPixel(1, 0, 1);
    ASSERT_TRUE(palette.save(path("palette.png")));

    editor.importImage(path("palette.png"));
    editor.getToolBar()->getToColor()->setColor(QColor(255, 0, 0));
    // Checking the box asks for a new result, and that calculation also reads the To colour set
    // just before.
    editor.getToolBar()->getUseDifference()->setChecked(true);
    const QImage& result = editor.getResultPreview()->getImage();
    EXPECT_EQ(result.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(result.pixelColor(1, 0), QColor(250, 250, 250));
    EXPECT_EQ(editor.getSourcePreview()->getImage().pixelColor(0, 0), QColor(0, 0, 0));

    // A middle click picks the From colour and converts once.
    QSignalSpy changes(editor.getToolBar(), &ImageEditorToolBar::dataChanged);
    // From is now light grey, so the right pixel turns red, as the saved file shows further down,
    // and the left one no longer matches.
    editor.slotOriginClicked(QPoint(1, 0));
    EXPECT_EQ(editor.getToolBar()->getFromColor()->color(), QColor(250, 250, 250));
    EXPECT_EQ(changes.count(), 1);
    bv::test::LogCapture log;
    // One past the last column, since the image is 2 pixels wide.
    editor.slotOriginClicked(QPoint(2, 0));
    EXPECT_TRUE(log.contains("PX issue"));

    ASSERT_TRUE(editor.exportImage(path("result.png")));
    EXPECT_EQ(QImage(path("result.png")).pixelColor(1, 0), QColor(255, 0, 0));
    // Two different failures: Qt has no writer for GIF, while the second path lies in a folder
    // that does not exist, so the file cannot be opened.
    EXPECT_FALSE(editor.exportImage(path("result.gif")));
    EXPECT_FALSE(editor.exportImage(path("missing/result.png")));
    EXPECT_TRUE(log.contains("Failed to save the image"));
    EXPECT_FALSE(QFile::exists(path("result.gif")));

    // Tolerance changes convert once, a second after the last.
    changes.clear();
    for (int tolerance = 1; tolerance <= 5; ++tolerance) {
        editor.getToolBar()->getTolerance()->setValue(tolerance);
    }
    // No event loop has run since the changes, so the timer cannot have fired yet; waitUntil then
    // lets the timeout arrive.
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
}

} // namespace
