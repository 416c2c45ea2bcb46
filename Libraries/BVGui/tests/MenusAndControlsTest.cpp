/*
 * Builds menus, widget controls and a toolbar button in code or through their factories and
 * compares the JSON they write with literal texts. The comparisons are on whole strings, so the
 * order of the members counts as much as their values. The menu cases also cover reading over an
 * existing menu, searching it and intersecting it with another one.
 */
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Controls/WidgetBaseCfgFactory.h"
#include "BVGui/Menus/MenuEntryCfgFactory.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using namespace test;

TEST(MenuCfg, IsRebuiltFromItsJsonForm)
{
    const std::string text =
        R"({"ClassName":"MenuCfg","Name":"m","Text":"M","Icon":"i","ToolTip":"t","Enabled":false,"Childs":[)"
        R"({"ClassName":"MenuSeparatorCfg"},{"ClassName":"MenuButtonCfg","Name":"b","Text":"B","Icon":"",)"
        R"("ToolTip":"","Enabled":true,"Action":"Trigger Button","TriggerButton":"a/b/c","Hidden":false}]})";
    // One comparison covers the factory, createCopy and toJson, so a member lost by one of them
    // shows here.
    EXPECT_EQ(MenuEntryCfgFactory::create(parsed(text).getConstObject())->createCopy()->toJson(), text);

    MenuCfg menu("m", "M", "i");
    menu.setToolTip("t");
    menu.setEnabled(false);
    menu.addSeparator();
    menu.addButton("b", "B", "", MenuButtonCfg::Copy)->setTriggerButton("a/b/c");
    EXPECT_EQ(menu.toJson(), text);

    const LogCapture log;
    // Reading replaces the separator and button from above. The unknown class is dropped, while
    // the button with the unknown action stays and falls back to NotifyOwner, so one entry is left
    // instead of three.
    menu.setFromJsonObject(
        parsed(R"({"Childs":[{"ClassName":"Knob"},{"ClassName":"MenuButtonCfg","Action":"Trigger"}]})")
            .getConstObject());
    ASSERT_EQ(menu.getEntries().size(), 1u);
    EXPECT_EQ(menu.findMenuButton("")->getButtonAction(), MenuButtonCfg::NotifyOwner);
    EXPECT_TRUE(log.contains("Constructor \"Knob\" not found"));
    EXPECT_TRUE(log.contains("Unknown button action \"Trigger\""));
}

TEST(MenuCfg, OnlyButtonsCountAndAreFoundDepthFirst)
{
    MenuCfg menu;
    MenuCfg* subMenu = menu.addMenu("A", "");
    menu.addSeparator();
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_FALSE(menu.findMenuButton("A"));

    const MenuButtonCfg* nested = subMenu->addButton("A", "");
    EXPECT_FALSE(menu.isEmpty());
    const MenuButtonCfg* later = menu.addButton("A", "");
    // The nested button wins over the one directly in the menu, because its submenu comes earlier.
    EXPECT_EQ(menu.findMenuButton("A"), nested);
    EXPECT_THAT(menu.getAllEntries(), testing::ElementsAre(subMenu, nested, testing::_, later));
}

TEST(MenuCfg, IntersectionKeepsWhatTheOtherMenuOffersToo)
{
    MenuCfg small;
    small.addMenu("S", "")->addButton("A", "");
    small.addButton("B", "");

    MenuCfg large = small;
    large.addButton("C", "");
    // The submenu was copied along with the menu, so D does not turn up in small.
    dynamic_cast<MenuCfg&>(*large.getEntries().front()).addButton("D", "");
    // The comparison is one-sided: extra entries in the argument are accepted, extra entries in
    // the menu itself are not.
    EXPECT_TRUE(small.isEqual(&large));
    EXPECT_FALSE(large.isEqual(&small));
    EXPECT_EQ(small.intersect(large).toJson(), small.toJson());
    // S goes as a whole instead of being trimmed to A, since its extra D makes it unequal to the S
    // of small. C has no counterpart, which leaves B.
    EXPECT_EQ(large.intersect(small).getAllEntries().size(), 1u);

    large.findMenuButton("B")->setHidden(true);
    EXPECT_TRUE(large.intersect(small).isEmpty());
}

TEST(WidgetBaseCfgFactory, RebuildsControlsOnceTheirTypeIsAdded)
{
    const std::string base = R"({"Name":"n","ToolTip":"t","LockFlags":["ViewWrite","ModelRead"],)";
    const std::pair<std::string, std::string> forms[] = {
        {"CheckBoxCfg", R"("Text":"x","State":"PartiallyChecked"})"},
        {"LineEditCfg", R"("ReadOnly":true,"Text":"x","Placeholder":"p"})"},
        {"ToolButtonCfg", R"("Text":"x","Icon":"i","KeySequence":"F4","Menu":)" + MenuCfg("m", "M").toJson() + "}"},
    };
    for (const auto& [type, form] : forms) {
        JsonDocument document = parsed(base + form);
        // Without a Type member the factory gives null.
        EXPECT_FALSE(WidgetBaseCfgFactory::create(document.getConstObject()));
        const auto control = WidgetBaseCfgFactory::create(document.add("Type", type).getConstObject());
        ASSERT_TRUE(control) << type;
        EXPECT_EQ(control->getWidgetBaseTypeString(), type);
        // Type serves the factory and is not written back by the control.
        EXPECT_EQ(control->toJson(), base + form);
    }
}

TEST(ToolBarButtonCfg, PathHasTheSubgroupOnlyWhenThereIsOne)
{
    ToolBarButtonCfg button("Mesh", "Grid", "Update", "Default/Run");
    EXPECT_EQ(button.getFullPath(), "Mesh:Grid:Update");
    EXPECT_EQ(button.setSubGroup("Fine").getFullPath(), "Mesh:Grid:Fine:Update");
    expectJsonForm(button, R"({"Page":"Mesh","Group":"Grid","SubGroup":"Fine","Button":{"Name":"Update","ToolTip":"",)"
                           R"("LockFlags":["All"],"Text":"Update","Icon":"Default/Run","KeySequence":"","Menu":)" +
                               MenuCfg().toJson() + "}}");
}

} // namespace

} // namespace bv
