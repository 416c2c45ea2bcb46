#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/Events/GraphicsItemDropEvent.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Events/TableFilterChangeEvent.h"
#include "BVGui/Menus/MenuRequestDataKinds.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using test::expectJsonForm;
using testing::ElementsAre;

const BasicEntityInformation entity("Box", 12, 3);
const std::string entityMembers = R"("EntityName":"Box","EntityID":12,"EntityVersion":3)";

TEST(GuiEvents, JsonForms)
{
    GraphicsDoubleClickEvent click;
    click.setEventFlags(GuiEvent::EventFlags(4));
    click.setForwarding();
    click.setEditorName("Pipeline");
    click.setElementName("Title");
    expectJsonForm(click,
                   R"({"EventFlags":7,"EditorName":"Pipeline","ItemUid":18446744073709551615,"ElementName":"Title"})");

    GraphicsItemDropEvent drop;
    drop.setItemName("Resistor");
    drop.setScenePos({1, -2.5});
    expectJsonForm(drop, R"({"EventFlags":0,"EditorName":"","ItemName":"Resistor","ScenePos":{"x":1.0,"y":-2.5}})");

    TableFilterChangeEvent filter(entity);
    filter.addFilterDescription({});
    expectJsonForm(filter, R"({"EventFlags":0,"Table":{)" + entityMembers + R"(},"filterDescriptions":[)" +
                               ValueComparisonDescription().toJson() + "]}");

    expectJsonForm(MenuRequestEvent(), R"({"EventFlags":0,"Data":null})");
}

template <typename Kind>
void expectMenuRequest(const std::string& className, int viewType)
{
    expectJsonForm(MenuRequestEvent(std::make_unique<Kind>(entity)),
                   R"({"EventFlags":0,"Data":{)" + entityMembers + R"(,"ClassName":")" + className +
                       R"(","ViewType":)" + std::to_string(viewType) + "}}");
    EXPECT_NE(dynamic_cast<Kind*>(MenuRequestData::fromJson(Kind().toJson()).get()), nullptr) << className;
}

TEST(MenuRequestData, EveryKindIsRebuiltByItsClassName)
{
    expectMenuRequest<GraphicsMenuRequestData>("GraphicsMenuRequestData", 5);
    expectMenuRequest<NavigationMenuRequestData>("NavigationMenuRequestData", 8);
    expectMenuRequest<PlotMenuRequestData>("PlotMenuRequestData", 1);
    expectMenuRequest<TableMenuRequestData>("TableMenuRequestData", 3);
    expectMenuRequest<TextEditorMenuRequestData>("TextEditorMenuRequestData", 2);
    expectMenuRequest<View3DMenuRequestData>("View3DMenuRequestData", 0);
}

TEST(MenuRequestData, RefusesUnknownAndDuplicateKinds)
{
    const test::LogCapture log;
    EXPECT_EQ(MenuRequestData::fromJson("[]"), nullptr);
    EXPECT_EQ(test::readFrom<MenuRequestEvent>(R"({"EventFlags":0,"Data":{"ClassName":"X"}})").getRequestData(),
              nullptr);

    const MenuRequestData::Registrar<TableMenuRequestData> duplicate("PlotMenuRequestData");
    EXPECT_EQ(MenuRequestData::fromJson(PlotMenuRequestData().toJson())->getClassName(), "PlotMenuRequestData");
    EXPECT_THAT(log.getTexts(), ElementsAre("Failed to parse JSON string for MenuRequestData.",
                                            R"(No registered MenuRequestData class found for class name "X".)",
                                            R"(Class with name "PlotMenuRequestData" is already registered.)"));
}

} // namespace

} // namespace bv
