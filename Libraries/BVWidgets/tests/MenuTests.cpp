/*
 * Opens context menus on a small tree and checks which entries appear, what a click sets off and
 * what the caller is told. The fixture plays every role around the menu manager: it supplies the
 * widget, the position, the entity and the menu's entries, and it receives the choice. A request
 * runs from openMenuAt through the manager, which calls back into the fixture, and handled choices
 * are noted in one list. The steps for the open menu have to be registered before it is requested.
 */
#include "BVWidgets/Menus/Menu.h"
#include "BVWidgets/Menus/MenuAction.h"
#include "BVWidgets/Menus/MenuManager.h"
#include "BVWidgets/Menus/MenuManagerHandler.h"
#include "BVWidgets/Menus/NavigationMenuRequestEvent.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QTreeWidget>

namespace bv {

class ContextMenus : public test::WidgetTest, public MenuManagerHandler, public MenuCallbackBase {
protected:
    ContextMenus()
    {
        box = new QTreeWidgetItem(new QTreeWidgetItem(tree, {"Geometry"}), {"Box"});
        tree->expandAll();
        show(*tree);
    }
    // A test may have deleted the tree already. The QPointer is then null, and deleting null does
    // nothing.
    ~ContextMenus() override { delete tree; }

    bool openMenuAt(const QPoint& position)
    {
        const NavigationMenuRequestEvent event(this, position);
        return MenuManager(this).showMenu(&event);
    }
    bool openMenuOfBox() { return openMenuAt(tree->visualItemRect(box).center()); }

    static void click(QWidget& widget, int entry)
    {
        auto& menu = dynamic_cast<QMenu&>(widget);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions()[entry]).center());
    }

    QWidget* getMenuWidget() override { return tree; }
    QPoint mapPositionToGlobal(const MenuRequestWidgetEvent* event) const override
    {
        return tree->viewport()->mapToGlobal(event->getPosition());
    }

    // Just the path of the box counts as an entity, so a request elsewhere in the tree fails.
    BasicEntityInformation getEntityInformationFromPath(const std::string& path, bool& failed) const override
    {
        failed = path != "Geometry/Box";
        return {};
    }

    MenuCfg getMenuConfiguration(MenuCallbackBase*, const MenuRequestEvent&) const override
    {
        // The tests address entries by index: 0 is "Rename", 1 to 3 are "Absent", "Locked" and
        // "Ready", 4 is the separator and 5 the submenu.
        MenuCfg menu;
        menu.addButton("rename", "Rename", "Button/Edit.png", MenuButtonCfg::Rename);
        for (const char* button : {"Absent", "Locked", "Ready"})
            menu.addButton(button, button, "Button/Add.png", MenuButtonCfg::TriggerButton)->setTriggerButton(button);
        menu.addSeparator();
        menu.addMenu("more", "More")->addButton("deep", "Deep");
        return menu;
    }

    bool notifyOwner(const MenuAction* action, const MenuRequestWidgetEvent*) const override
    {
        // Entries without a button of their own, such as "deep", are noted in the same list as
        // pressed buttons, so one check covers both ways and their order.
        return triggerButton(action->getMenuActionName());
    }
    bool triggerButton(const std::string& path) const override
    {
        handled.push_back(path);
        return true;
    }
    bool buttonExists(const std::string& path) const override { return path != "Absent"; }
    bool isButtonEnabled(const std::string& path) const override { return path != "Locked"; }
    QIcon getButtonIcon(const std::string& path) const override
    {
        return path == "Ready" ? IconManager::getIcon("Toolkit/Go.png") : QIcon();
    }

    QPointer<QTreeWidget> tree = new QTreeWidget;
    QTreeWidgetItem* box;
    mutable std::vector<std::string> handled;
};

TEST_F(ContextMenus, ChoicesReachTheHandlerAlsoFromSubMenus)
{
    whenModal([](QWidget& menu) {
        screenshot(menu, "context-menu");
        // An entry whose button does not exist is hidden but keeps its index, while one whose
        // button is disabled stays visible and cannot be chosen.
        EXPECT_FALSE(menu.actions()[1]->isVisible());
        EXPECT_FALSE(menu.actions()[2]->isEnabled());
        click(menu, 3);
    });
    EXPECT_TRUE(openMenuOfBox());

    whenModal([](QWidget& menu) {
        QSignalSpy names(&dynamic_cast<Menu&>(menu), &Menu::actionTriggered);
        click(menu, 5);
        QMenu* more = menu.actions()[5]->menu();
        ASSERT_TRUE(waitUntil([&] { return more->isVisible(); }));
        click(*more, 0);
        // The outer menu's signal has to fire once for a choice made in its submenu too.
        EXPECT_EQ(names.size(), 1);
    });
    EXPECT_TRUE(openMenuOfBox());
    EXPECT_THAT(handled, testing::ElementsAre("Ready", "deep"));
}

TEST_F(ContextMenus, AnEntryThatPressesAButtonShowsTheButtonsPictureWhenItHasOne)
{
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    whenModal([&](QWidget& menu) {
        EXPECT_EQ(picture(menu.actions()[3]->icon()), picture(IconManager::getIcon("Toolkit/Go.png")));
        // "Locked" gets a null icon from getButtonIcon and so keeps the picture of its own
        // configuration, unlike "Ready".
        EXPECT_EQ(picture(menu.actions()[2]->icon()), picture(IconManager::getIcon("Button/Add.png")));
        EXPECT_EQ(picture(menu.actions()[0]->icon()), picture(IconManager::getIcon("Button/Edit.png")));
    });
    EXPECT_FALSE(openMenuOfBox());
}

TEST_F(ContextMenus, ReportWhenNothingWasDone)
{
    // The point lies below the last row, where there is no entity.
    EXPECT_FALSE(openMenuAt({5, tree->height() - 40}));

    test::LogCapture log;
    whenModal([](QWidget& menu) { click(menu, 0); });
    EXPECT_FALSE(openMenuOfBox());
    EXPECT_THAT(log.takeTexts(), testing::ElementsAre("Menu action \"Rename\" is not implemented for this widget"));

    // The tree goes away while its menu is open. The request must then end with false and not use
    // the widget any more.
    whenModal([this](QWidget&) { delete tree; });
    EXPECT_FALSE(openMenuOfBox());
}

} // namespace bv
