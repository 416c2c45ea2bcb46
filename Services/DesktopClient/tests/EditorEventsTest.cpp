#include "ClientFixture.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Headers/HeaderFilterState.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Application/AppBase.h"
#include "Support/Logging/LogCapture.h"

#include <QApplication>
#include <QClipboard>

namespace {

bv::JsonDocument parsed(const std::string& text)
{
    bv::JsonDocument document;
    EXPECT_TRUE(document.fromJson(text)) << text;
    return document;
}

class EditorEvents : public ClientTest {
protected:
    EditorEvents()
    {
        logIn();
        session().serviceReply = nullptr;
        session().serviceRequests.clear();
        session().urlReply = nullptr;
        session().urlRequests.clear();
    }

    bv::TableView& table()
    {
        bv::TableCfg config(2, 3);
        config.setEntityName("Results");
        config.setTitle("Results");
        config.setEntityID(42);
        bv::TableView* view = AppBase::instance().createNewTable(config, {}, {});
        EXPECT_NE(view, nullptr);
        return *view;
    }

    void reply(const bv::ReturnMessage& message)
    {
        session().serviceReply = [text = message.toJson()](const std::string&) { return text; };
    }

    std::string lastAction() const
    {
        const auto& requests = RecordingSession::current->serviceRequests;
        return requests.empty() ? std::string() : bv::json::getString(parsed(requests.back().second), "action");
    }
};

} // namespace

TEST_F(EditorEvents, ATableIsSavedByItsOwnerAndStaysModifiedWhenRefused)
{
    bv::TableView& view = table();
    bv::Table& widget = *view.getTable();
    const bv::test::LogCapture log;

    for (const bool accepted : {false, true}) {
        widget.setContentChanged(true);
        reply(accepted ? bv::ReturnMessage::ok() : bv::ReturnMessage::failed("read-only"));
        Q_EMIT widget.saveRequested();

        ASSERT_EQ(lastAction(), "UI.Table.SaveRequest");
        EXPECT_EQ(session().serviceRequests.back().first, "Model");
        const bv::JsonDocument request = parsed(session().serviceRequests.back().second);
        EXPECT_EQ(bv::json::getString(request["Config"], "EntityName"), "Results");
        EXPECT_EQ(view.getViewContentModified(), !accepted) << accepted;
    }
    EXPECT_TRUE(log.contains("Request failed: read-only"));

    session().serviceReply = nullptr;
    widget.setContentChanged(true);
    Q_EMIT widget.saveRequested();
    EXPECT_TRUE(log.contains("Failed to send http request"));
    EXPECT_TRUE(view.getViewContentModified());
}

TEST_F(EditorEvents, ColumnFiltersAreSentByColumnInOrder)
{
    bv::Table& widget = *table().getTable();
    for (int column = 0; column < 3; ++column)
        widget.setHorizontalHeaderItem(column, new QTableWidgetItem(QString("Column %1").arg(column)));
    reply(bv::ReturnMessage::ok());

    bv::HeaderFilterState state;
    state.setFilter(2, {"a", "b", "c"});
    state.setFilter(0, {"x"});
    Q_EMIT widget.columnFilterChanged(state);
    ASSERT_EQ(lastAction(), "UI.Table.ColumnFilterChanged");
    const bv::JsonDocument request = parsed(session().serviceRequests.back().second);
    const auto& filters = request["Event"]["filterDescriptions"];
    ASSERT_TRUE(filters.IsArray());
    const std::pair<const char*, const char*> expected[] = {
        {"Column 0", "x"}, {"Column 2", "a"}, {"Column 2", "b"}, {"Column 2", "c"}};
    ASSERT_EQ(filters.Size(), std::size(expected));
    for (rapidjson::SizeType i = 0; i < filters.Size(); ++i) {
        EXPECT_STREQ(filters[i]["Name"].GetString(), expected[i].first);
        EXPECT_STREQ(filters[i]["Comparator"].GetString(), "=");
        EXPECT_STREQ(filters[i]["Value"].GetString(), expected[i].second);
    }

    Q_EMIT widget.columnFilterChanged(bv::HeaderFilterState());
    EXPECT_EQ(parsed(session().serviceRequests.back().second)["Event"]["filterDescriptions"].Size(), 0u);
}

TEST_F(EditorEvents, APartlyLoadedTextKeepsItsUnloadedTail)
{
    bv::TextEditorCfg config;
    config.setEntityName("Log");
    config.setTitle("Log");
    config.setNextChunk("Grüße, Welt\n" + std::string(100, 'x'), 0, 12);
    ASSERT_TRUE(config.getHasMore());
    bv::TextEditorView* view = AppBase::instance().createNewTextEditor(config, {}, {});
    ASSERT_NE(view, nullptr);
    bv::TextEditor& editor = *view->getTextEditor();
    const uint64_t loaded = editor.getNextChunkStartIndex();
    ASSERT_GT(loaded, 0u);

    editor.setPlainText("Grüße, Welt!");
    reply(bv::ReturnMessage::failed("busy"));
    Q_EMIT view->saveRequested();
    ASSERT_EQ(lastAction(), "UI.TextEditor.SaveRequest");
    const bv::JsonDocument refused = parsed(session().serviceRequests.back().second);
    EXPECT_EQ(refused["Index"].GetUint64(), loaded) << "the service keeps what follows";
    EXPECT_EQ(editor.getNextChunkStartIndex(), loaded);
    EXPECT_TRUE(view->getViewContentModified());

    reply(bv::ReturnMessage::ok());
    Q_EMIT view->saveRequested();
    EXPECT_FALSE(view->getViewContentModified());
    EXPECT_EQ(editor.getNextChunkStartIndex(), std::string("Grüße, Welt!").size()) << "bytes, not characters";
}

TEST_F(EditorEvents, CopyPutsTheModelsAnswerOnTheClipboardAndPasteSendsItBack)
{
    AppBase& client = AppBase::instance();
    QClipboard& clipboard = *QApplication::clipboard();
    clipboard.setText("before");
    const bv::test::LogCapture log;

    bv::CopyInformation copy;
    client.slotCopyRequested(copy);
    EXPECT_TRUE(log.contains("Failed to send http request"));
    reply(bv::ReturnMessage::ok());
    client.slotCopyRequested(copy);
    EXPECT_TRUE(log.contains("Invalid response"));
    EXPECT_EQ(clipboard.text(), "before");

    bv::CopyInformation serialised;
    serialised.addEntity(7, "Geometry/Box", "{}");
    reply(bv::ReturnMessage::ok(serialised.toJson()));
    client.slotCopyRequested(copy);
    EXPECT_EQ(lastAction(), "SerialiseSelectedEntities");
    EXPECT_EQ(clipboard.text().toStdString(), serialised.toJson());

    bv::CopyInformation destination;
    destination.setDestinationScenePos(bv::Point2DD(3, 4));
    client.slotPasteRequested(destination);
    ASSERT_EQ(lastAction(), "PasteEntities");
    const bv::JsonDocument paste = parsed(session().serviceRequests.back().second);
    EXPECT_EQ(bv::json::getString(paste, "Raw"), serialised.toJson());
    EXPECT_EQ(bv::CopyInformation(paste["Config"].GetObject()).getEntities().size(), 1u);
    EXPECT_TRUE(bv::CopyInformation(paste["Config"].GetObject()).getDestinationScenePosSet());

    clipboard.setText("not a copy");
    client.slotPasteRequested(destination);
    EXPECT_EQ(bv::json::getString(parsed(session().serviceRequests.back().second), "Raw"), "not a copy");

    const size_t sent = session().serviceRequests.size();
    clipboard.clear();
    client.slotPasteRequested(destination);
    EXPECT_EQ(session().serviceRequests.size(), sent) << "an empty clipboard sends nothing";
}

TEST_F(EditorEvents, ScriptsSendToServicesByNameOrUrl)
{
    AppBase& client = AppBase::instance();
    session().serviceUrls["Solver"] = "127.0.0.1:9001";
    session().urlReply = [](const std::string& message) { return "echo " + message; };

    EXPECT_TRUE(client.runJSScript("requests", R"(
        var unknown = app.slotSendExecuteMessageToService('Mesher', '{}');
        if (unknown.success !== false || unknown.response !== 'Service "Mesher" not found') throw 'unknown: ' + unknown.response;
        var known = app.slotSendExecuteMessageToService('Solver', '{"action":"Ping"}');
        if (known.success !== true || known.response !== 'echo {"action":"Ping"}') throw 'known: ' + known.response;
        if (app.slotSendQueueMessageToService('Mesher', '{}') !== false) throw 'queued to nobody';
        if (app.slotSendQueueMessageToUrl('127.0.0.1:9002', '{}') !== true) throw 'not queued';
    )"));
    const std::vector<std::pair<std::string, std::string>> expected = {{"127.0.0.1:9001", R"({"action":"Ping"})"},
                                                                       {"127.0.0.1:9002", "{}"}};
    EXPECT_EQ(session().urlRequests, expected) << "nothing is sent for an unknown service";
}

TEST_F(EditorEvents, GraphicsEditorEventsGoToTheEditorsOwnerAsTheirRequests)
{
    bv::GraphicsViewView* editor = AppBase::instance().createNewGraphicsEditor("Circuit", "Circuit", "CircuitElements",
                                                                               {}, bv::VisualisationCfg());
    ASSERT_NE(editor, nullptr);
    bv::GraphicsView* graphics = editor->getGraphicsView();
    reply(bv::ReturnMessage(bv::ReturnMessage::Failed, "not here"));
    bv::test::LogCapture log;

    Q_EMIT graphics->itemRequested("Resistor", QPointF(10, 20));
    Q_EMIT graphics->connectionRequested(3, "pin1", 4, "pin2");
    Q_EMIT graphics->elementsChanged(bv::GraphicsChangeEvent());
    const auto& requests = session().serviceRequests;
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& [service, text] : requests)
        EXPECT_EQ(service, "Model");

    const bv::JsonDocument drop = parsed(requests[0].second);
    EXPECT_EQ(bv::json::getString(drop, "action"), "UI.GraphicsEditor.Item.Add");
    const bv::ConstJsonObject dropEvent = bv::json::getObject(drop, "Event");
    EXPECT_EQ(bv::json::getString(dropEvent, "EditorName"), "Circuit");
    EXPECT_EQ(bv::json::getString(dropEvent, "ItemName"), "Resistor");

    const bv::JsonDocument connection = parsed(requests[1].second);
    EXPECT_EQ(bv::json::getString(connection, "action"), "UI.GraphicsEditor.Connection.Add");
    const bv::GraphicsConnectionCfg drawn(
        bv::json::getObject(bv::json::getObject(connection, "Event"), "ConnectionCfg"));
    EXPECT_EQ(drawn.getOriginUid(), 3u);
    EXPECT_EQ(drawn.getDestinationConnectable(), "pin2");
    EXPECT_DOUBLE_EQ(drawn.getLineStyle().getWidth(), 2.0);

    EXPECT_EQ(bv::json::getString(parsed(requests[2].second), "action"), "UI.GraphicsEditor.ChangeEvent");
    // A refusal is logged, and the editor is left as it was.
    EXPECT_TRUE(log.contains("Request failed: not here"));
}
