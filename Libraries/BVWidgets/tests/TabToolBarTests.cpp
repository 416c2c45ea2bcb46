#include "BVWidgets/Controls/MainWindow.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Ribbon/TabToolBar.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QScrollBar>
#include <QTabWidget>

namespace bv {

using Ribbon = test::WidgetTest;

TEST_F(Ribbon, PartsAreAddressedByNameAndMayOutliveTheirParents)
{
    MainWindow window;
    TabToolBar ribbon(&window);
    ribbon.addPage("Start");
    TabToolBarPage* page = ribbon.addPage("View");
    const std::unique_ptr<TabToolBarGroup> group(ribbon.addGroup("View", "Items"));
    const std::unique_ptr<TabToolBarSubGroup> subGroup(ribbon.addSubGroup("View", "Items", "Order"));
    group->addToolButton("Button/Edit", "Rename");
    subGroup->addToolButton("Button/SortAscending", "Ascending");

    test::LogCapture log;
    EXPECT_EQ(ribbon.addPage("View", true), page);
    EXPECT_EQ(ribbon.findSubGroup("View", "Items", "Order"), subGroup.get());
    EXPECT_FALSE(ribbon.addGroup("View", "Items") || ribbon.hasGroup("view", "Items") ||
                 ribbon.addSubGroup("Start", "Items", "Order"));
    EXPECT_THAT(log.takeTexts(),
                testing::ElementsAre("Group \"Items\" already exists in page \"View\"", "Page \"view\" not found",
                                     "Group \"Items\" not found in page \"Start\""));

    const auto* tabs = window.findChild<QTabWidget*>();
    page->setAsCurrentPage();
    EXPECT_EQ(tabs->currentIndex(), 1);
    show(window);
    useStyle("Dark");
    screenshot(window, "named-ribbon");

    delete page;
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
    const int emptyHeight = ribbon.getToolBar()->height();

    tt::Group* group = page->AddGroup("Many");
    for (int count = 0; count < 10; ++count)
        group->AddWidget(TabToolBar::createButton(group, "Button/Edit", "Rename"));
    ASSERT_TRUE(waitUntil([&] { return page->horizontalScrollBar()->isVisible(); }));
    screenshot(window, "narrow-ribbon");
    EXPECT_EQ(group->visibleRegion().boundingRect().height(), group->height());
    EXPECT_EQ(QSize(window.width(), ribbon.getToolBar()->height()), QSize(200, emptyHeight));
}

} // namespace bv
