/*
 * Checks a ribbon inside a main window: how pages, groups and subgroups are found by name, what is
 * left when a page is deleted, and how a page copes with too little width. The width tests resize
 * a shown window and wait for a condition before measuring, because layout settles through the
 * event loop. Sizes taken in an early, roomy or empty state serve as the reference for later
 * checks, so the order of steps matters.
 */
#include "BVWidgets/Controls/MainWindow.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Ribbon/TabToolBar.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"
#include "TabToolbar/Group.h"
#include "TabToolbar/Page.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTabWidget>

namespace bv {

using Ribbon = test::WidgetTest;

TEST_F(Ribbon, PartsAreAddressedByNameAndMayOutliveTheirParents)
{
    MainWindow window;
    TabToolBar ribbon(&window);
    ribbon.addPage("Start");
    TabToolBarPage* page = ribbon.addPage("View");
    // The test owns these two wrappers, so deleting the page must not delete them as well, or they
    // would be freed twice at the end of the scope.
    const std::unique_ptr<TabToolBarGroup> group(ribbon.addGroup("View", "Items"));
    const std::unique_ptr<TabToolBarSubGroup> subGroup(ribbon.addSubGroup("View", "Items", "Order"));
    group->addToolButton("Button/Edit", "Rename");
    subGroup->addToolButton("Button/SortAscending", "Ascending");

    test::LogCapture log;
    // With true as second argument, a name already in use yields the existing page instead of a
    // new one.
    EXPECT_EQ(ribbon.addPage("View", true), page);
    EXPECT_EQ(ribbon.findSubGroup("View", "Items", "Order"), subGroup.get());
    // The chain goes on only while each call yields null or false, so the three messages also
    // prove that all three calls ran. Page names are case-sensitive: "view" is not "View".
    EXPECT_FALSE(ribbon.addGroup("View", "Items") || ribbon.hasGroup("view", "Items") ||
                 ribbon.addSubGroup("Start", "Items", "Order"));
    EXPECT_THAT(log.takeTexts(),
                testing::ElementsAre("Group \"Items\" already exists in page \"View\"", "Page \"view\" not found",
                                     "Group \"Items\" not found in page \"Start\""));

    const auto* tabs = window.findChild<QTabWidget*>();
    page->setAsCurrentPage();
    // "Start" was added first and has index 0, so "View" is 1.
    EXPECT_EQ(tabs->currentIndex(), 1);
    show(window);
    useStyle("Dark");
    screenshot(window, "named-ribbon");

    delete page;
    // The wrappers are still alive here but return null for the widgets that went with the page.
    EXPECT_FALSE(ribbon.hasPage("View") || group->getGroup() || subGroup->getSubGroup());
    EXPECT_EQ(tabs->count(), 1);
}

TEST_F(Ribbon, ANarrowWindowScrollsItsGroupsWithoutClippingThem)
{
    MainWindow window;
    TabToolBar ribbon(&window);
    tt::Page* page = ribbon.addPage("Start")->getPage();
    window.resize(200, 300);
    show(window);
    // Measured while the page is empty, to show at the end that the scroll bar does not make the
    // ribbon taller.
    const int emptyHeight = ribbon.getToolBar()->height();

    tt::Group* group = page->AddGroup("Many");
    for (int count = 0; count < 10; ++count)
        group->AddWidget(TabToolBar::createButton(group, "Button/Edit", "Rename"));
    ASSERT_TRUE(waitUntil([&] { return page->horizontalScrollBar()->isVisible(); }));
    screenshot(window, "narrow-ribbon");
    // Only the height is compared, since a group wider than the window is cut off at the sides
    // while scrolling. A scroll bar lying over the group would reduce this height.
    EXPECT_EQ(group->visibleRegion().boundingRect().height(), group->height());
    // Also shows that the ten buttons did not force the window beyond its 200 pixels.
    EXPECT_EQ(QSize(window.width(), ribbon.getToolBar()->height()), QSize(200, emptyHeight));
}

TEST_F(Ribbon, APageMakesRoomSoThatEveryGroupStaysInSight)
{
    MainWindow window;
    TabToolBar ribbon(&window);
    tt::Page* page = ribbon.addPage("Modeling")->getPage();
    const QStringList labels = {"Boolean Subtract", "Chamfer Edges", "Remove Faces", "Heal", "Transform"};
    std::vector<QToolButton*> buttons;
    for (const char* name : {"Create", "Modify", "Coordinate Systems", "Repair"}) {
        tt::Group* group = page->AddGroup(name);
        for (const QString& label : labels) {
            // Buttons are stored group by group, five labels each, so index % 5 leads back to the
            // label: button 7 is the third of "Modify", "Remove Faces".
            buttons.push_back(TabToolBar::createButton(group, "Button/Edit", label));
            group->AddWidget(buttons.back());
        }
    }
    window.resize(3000, 300);
    show(window);
    // The full width must be taken at level 0, so the test first waits until the wide window has
    // really reached the viewport.
    ASSERT_TRUE(waitUntil([&] { return page->viewport()->width() > 2000; }));
    EXPECT_EQ(page->compactness(), 0);
    const int fullWidth = page->widget()->minimumSizeHint().width();

    // Narrower than the page needs with its large buttons: smaller ones, and then icons alone, keep every group shown.
    int level = 0;
    // Shares of the measured width keep the test independent of font and style: a full width of
    // 1500 would give windows of 1200 and 1020.
    for (const double share : {0.8, 0.68}) {
        window.resize(static_cast<int>(fullWidth * share), 300);
        // Being compact is not enough: the content must also fit the viewport with no scroll bar
        // showing. The values are printed on failure because the wait itself tells only that time
        // ran out.
        EXPECT_TRUE(waitUntil([&] {
            return page->compactness() > 0 && page->widget()->minimumSizeHint().width() <= page->viewport()->width() &&
                   !page->horizontalScrollBar()->isVisible();
        })) << share << ": level " << page->compactness() << ", " << page->widget()->minimumSizeHint().width()
            << " of " << page->viewport()->width() << " from " << fullWidth;
        // A label may be wrapped over two lines in the button, so line breaks are turned back into
        // spaces before comparing.
        for (size_t index = 0; index < buttons.size(); ++index) {
            // The label stays the button's text, the name by which it is found, and its tool tip tells it.
            EXPECT_EQ(QString(buttons[index]->text()).replace('\n', ' '), labels[int(index % labels.size())]);
            if (buttons[index]->toolButtonStyle() == Qt::ToolButtonIconOnly) {
                EXPECT_EQ(buttons[index]->toolTip(), labels[int(index % labels.size())]);
            }
        }
        screenshot(window, QString("compact-ribbon-%1").arg(page->compactness()));
        // The narrower, the more compact.
        EXPECT_GE(page->compactness(), level);
        level = page->compactness();
    }

    window.resize(3000, 300);
    // Compacting has to be reversible: with room again, the page returns to level 0 and its
    // buttons to the large icon size.
    EXPECT_TRUE(waitUntil([&] { return page->compactness() == 0; }));
    EXPECT_EQ(buttons.front()->iconSize().width(), QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize));
}

} // namespace bv
