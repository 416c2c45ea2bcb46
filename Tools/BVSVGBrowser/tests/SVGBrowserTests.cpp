/*
 * Fills the grid from a folder of icons and compares its tiles with the folder's own listing in
 * count, size and first path.
 */
#include "BVSVGBrowser/SVGBrowser.h"
#include "BVWidgets/Pictures/SVGWidgetGrid.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Toolkit/ToolTest.h"

#include <QDir>
#include <QLayout>
#include <QMenu>

namespace {

class SVGBrowserTest : public bv::test::ToolTest {};

TEST_F(SVGBrowserTest, AFolderShowsOneItemPerDrawingAtTheChosenSize)
{
    SVGBrowser& browser = start<SVGBrowser>();
    const QString icons = QString::fromStdString((bv::test::binFolder() / "icons" / "Toolkit").string());
    const qsizetype drawings = QDir(icons).entryList({"*.svg"}, QDir::Files).size();
    // Guards against a missing or nearly empty folder, for which the comparisons below would prove
    // little.
    ASSERT_GT(drawings, 10);

    browser.slotPathChanged(icons);
    // This pointer is used again after the second fill, so the grid has to keep its layout object.
    QLayout* tiles = browser.getGrid()->widget()->layout();
    ASSERT_EQ(tiles->count(), drawings);
    // Triggering the menu's action takes the same path as a user's choice of size.
    for (QAction* action : browser.getSizeMenu()->actions()) {
        if (action->text() == "48") {
            action->trigger();
        }
    }
    for (int i = 0; i < tiles->count(); ++i) {
        EXPECT_EQ(tiles->itemAt(i)->widget()->size(), QSize(48, 48));
    }
    EXPECT_EQ(tiles->itemAt(0)->widget()->toolTip(), icons + "/" + QDir(icons).entryList({"*.svg"}, QDir::Files)[0]);
    // Choosing the folder again builds the grid anew.
    browser.slotPathChanged(icons);
    EXPECT_EQ(tiles->count(), drawings);
}

} // namespace
