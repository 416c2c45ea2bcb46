/*
 * Checks that the screenshot dialog scales a picture into the result size with its proportions
 * kept, and that closing it counts as a cancel.
 */
#include "DesktopClient/Projects/ScreenshotDialog.h"
#include "Support/Widgets/WidgetTest.h"

using ScreenshotDialogTest = bv::test::WidgetTest;

TEST_F(ScreenshotDialogTest, WithoutASelectionTheWholePictureFitsTheResultSize)
{
    QPixmap picture(1000, 500);
    picture.fill(Qt::darkCyan);
    bv::ScreenshotDialog dialog;
    dialog.setResultSize(QSize(255, 255));
    dialog.setPixmap(picture);
    // The width sets the scale: 500 * 255 / 1000 is 127.5, which becomes 127.
    EXPECT_EQ(dialog.getResultPixmap().size(), QSize(255, 127));

    show(dialog);
    dialog.close();
    EXPECT_EQ(dialog.dialogResult(), bv::Dialog::Cancel);
}
