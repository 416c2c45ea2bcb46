/*
 * Sends JSON requests through the process's dispatcher and checks which bound function, override
 * or default answers them. The handlers register in their constructors, so each test creates its
 * owner before it delivers anything. ToolBarOwner notes the calls in the order in which they
 * arrive, while ViewOwner puts what it received into the reply. The last test needs no dispatcher:
 * it compares two ways to build the same graphics item.
 */
#include "BVCore/Json/Json.h"
#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"
#include "BVGuiAPI/Graphics/GraphicsFlowItem.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVGuiAPI/Handlers/CheckBoxHandler.h"
#include "BVGuiAPI/Handlers/LineEditHandler.h"
#include "BVGuiAPI/Handlers/MenuHandler.h"
#include "BVGuiAPI/Handlers/TableActionHandler.h"
#include "BVGuiAPI/Handlers/TextEditorActionHandler.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {
namespace {

using testing::ElementsAre;

ReturnMessage deliver(const std::string& request)
{
    return ReturnMessage::fromJson(ActionDispatcher::instance().dispatch(request, MessageType::Execute));
}

// The name is pasted into the JSON without escaping, so it must not contain quotes or backslashes.
ReturnMessage press(const std::string& name)
{
    return deliver(R"({"action":"Button.Pressed","Name":")" + name + "\"}");
}

// One object with three handler bases, so that a request meant for one kind of control can be seen
// to leave the others quiet.
struct ToolBarOwner : ButtonHandler, CheckBoxHandler, LineEditHandler {
    void run() { heard.push_back("run"); }
    // The prefix tells a press that fell through to the virtual method from one that ran the bound
    // function.
    void toolBarButtonClicked(const std::string& name) override { heard.push_back("unbound " + name); }
    void toolBarCheckBoxChanged(const std::string& name, bool checked) override
    {
        heard.push_back(name + (checked ? " on" : " off"));
    }

    std::vector<std::string> heard;
};

struct ViewOwner : GraphicsActionHandler, MenuHandler, TableActionHandler, TextEditorActionHandler {
    ReturnMessage graphicsItemDoubleClicked(const GraphicsDoubleClickEvent& event) override
    {
        return ReturnMessage::ok(event.getElementName());
    }
    MenuCfg menuRequested(const MenuRequestEvent&) override
    {
        MenuCfg menu;
        menu.addButton("Run", "Run");
        return menu;
    }
    ReturnMessage tableSaveRequested(const TableCfg& table) override
    {
        return ReturnMessage::ok(table.getEntityName());
    }
    ReturnMessage textEditorSaveRequested(const std::string& name, const std::string& text, uint64_t index) override
    {
        return ReturnMessage::ok(name + text + std::to_string(index));
    }
};

TEST(ButtonHandler, APressRunsWhatIsBoundToTheFullPath)
{
    ToolBarOwner owner;
    // The path is made of page, group, subgroup and button, joined by colons: "P:G:S:B". The press
    // of "P:G:B" below lacks the subgroup, so it must not run the function.
    owner.connectToolBarButton(ToolBarButtonCfg("P", "G", "S", "B", "Icon"), &owner, &ToolBarOwner::run);
    EXPECT_TRUE(press("P:G:S:B").isOk());
    press("P:G:B");
    EXPECT_TRUE(owner.disconnectToolBarButton("P:G:S:B"));
    EXPECT_FALSE(owner.disconnectToolBarButton("P:G:S:B"));
    press("P:G:S:B");
    EXPECT_THAT(owner.heard, ElementsAre("run", "unbound P:G:B", "unbound P:G:S:B"));
}

TEST(ButtonHandler, AButtonMayDestroyItsOwner)
{
    auto command = std::make_unique<ButtonHandler>();
    std::string farewell;
    // The function destroys the handler that holds it and then reads its own captured text. This
    // works only if the handler keeps the function alive until the call returns. A hundred
    // characters exceed the buffer inside usual string implementations, so the text lies on the
    // heap and a freed copy is more likely to show.
    command->connectToolBarButton("Close", [&, text = std::string(100, 'x')] {
        command.reset();
        farewell = text;
    });
    EXPECT_TRUE(press("Close").isOk());
    EXPECT_EQ(farewell, std::string(100, 'x'));
    // The handler is gone and with it its registration, so the same press now fails.
    EXPECT_TRUE(press("Close").isFailed());
}

TEST(CheckBoxHandler, AChangedLineEditIsNoUncheckedBox)
{
    ToolBarOwner owner;
    owner.connectToolBarLineEdit("Edit", [&](const std::string& text) { owner.heard.push_back(text); });
    // This request has no checked state, so the check box handler must stay silent. The next one
    // carries both an empty text and a checked state: nothing is bound to "Box" as a line edit,
    // and only the check box override notes it.
    deliver(R"({"action":"LineEdit.Changed","Name":"Edit","UI.Object.Text":"0.5"})");
    deliver(R"({"action":"LineEdit.Changed","Name":"Box","UI.Object.Text":"","UI.Cfg.Checked":true})");
    EXPECT_THAT(owner.heard, ElementsAre("0.5", "Box on"));
}

TEST(ViewHandlers, TheClientsRequestsReachTheirOverridesOrTheDefaults)
{
    ViewOwner owner;
    GraphicsDoubleClickEvent click;
    click.setElementName("Title");
    TableCfg table;
    table.setEntityName("Tables/One");

    // Each request comes from the static method that a client would use, and is paired with the
    // reply expected from the override or, where ViewOwner has none, from the default. This proves
    // that both ends use the same keys.
    const std::pair<JsonDocument, ReturnMessage> cases[] = {
        {ViewOwner::createItemDoubleClickedDocument(click), ReturnMessage::ok("Title")},
        {ViewOwner::createItemClickedDocument({}), ReturnMessage::ok("Request ignored")},
        {ViewOwner::createItemRequestedDocument({}), ReturnMessage::ok("Request ignored")},
        {ViewOwner::createConnectionRequestedDocument({}), ReturnMessage::ok("Request ignored")},
        {ViewOwner::createChangeEventDocument({}), ReturnMessage::ok("Request ignored")},
        {ViewOwner::createMenuRequestedDocument({}), ReturnMessage::ok(owner.menuRequested({}).toJson())},
        {ViewOwner::createTableSaveRequestDocument(table), ReturnMessage::ok("Tables/One")},
        {ViewOwner::createTableColumnFilterChangeRequestDocument({}),
         ReturnMessage::failed("Unhandled column filter changed event")},
        {ViewOwner::createTextEditorSaveRequestDocument("a", "b", 7), ReturnMessage::ok("ab7")}};
    for (const auto& [request, reply] : cases)
        EXPECT_EQ(deliver(request.toJson()).toJson(), reply.toJson()) << request.toJson();

    test::LogCapture log;
    // The owner above still holds the menu action on the same dispatcher, so this registration
    // must be refused. The capture has to start first, because the error is logged in the
    // constructor.
    const MenuHandler second;
    EXPECT_TRUE(log.contains("Failed to register context menu request handler"));
}

TEST(GraphicsFlowItem, TheTypeChoosesSideAndFigure)
{
    test::LogCapture log;
    GraphicsFlowItem item("Block", "Filter");
    item.addConnector("in", GraphicsFlowItem::LeftCircle);
    item.addConnector("out", "Result", GraphicsFlowItem::RightKite);
    // The value 7 is not a known connector type. It gives one warning, and the connector is still
    // added, on the right and as a square.
    item.addConnector("odd", static_cast<GraphicsFlowItem::FlowConnectorType>(7));
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unknown flow connector type (7)"));

    // Built by hand to spell out what the short form fills in: the title colours, and a
    // connector's name as its title when none is given.
    GraphicsFlowItemBuilder expected;
    expected.setName("Block");
    expected.setTitle("Filter");
    expected.setTitleBackgroundGradientColor(Color(192, 192, 192));
    expected.setTitleForegroundColor(Color(255, 255, 255));
    expected.addLeft("in", "in", GraphicsFlowItemConnector::Circle);
    expected.addRight("out", "Result", GraphicsFlowItemConnector::KiteRight);
    expected.addRight("odd", "odd", GraphicsFlowItemConnector::Square);
    // The items are compared by their JSON, since two separately created objects share no
    // identity.
    EXPECT_EQ(item.createGraphicsItem()->toJson(), expected.createGraphicsItem()->toJson());
}

} // namespace
} // namespace bv
