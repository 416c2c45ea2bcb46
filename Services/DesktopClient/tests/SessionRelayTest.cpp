/*
 * Drives the client's session component over a real websocket connection to a relay in the test
 * process and checks both directions. Actions queued as JSON build toolbars, tables, dialogs and
 * tree items; presses, edits and answers then come back to the relay as recorded requests. A test
 * scripts replies with respond, arms its reaction to a modal window before the step that opens it,
 * injects actions with act, and reads the record at the end. The record keeps growing within a
 * test and begins with the model service's request for views, so tests index from 1 or from the
 * end. The size limit of file import is tested without the relay.
 */
#include "RelayStandIn.h"
#include "SessionFixture.h"

#include "BVCore/Color/Color.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableRange.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/TableView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/FileImport.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/WebsocketClient.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "Support/Logging/LogCapture.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"
#include "WidgetShell/Trees/TreeWidget.h"
#include "WidgetShell/uiAPI.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <optional>

namespace ui = wsk::uiAPI;
using testing::HasSubstr;

namespace {

/// The session part with a relay of the test's own, which answers as the test tells it and records what it gets.
class SessionRelay : public SessionClientTest {
protected:
    SessionRelay() : m_relay("record", bv::test::Certificates::trusted())
    {
        // The certificate variables are set before the login and before the websocket client is
        // built, so both run with them in place.
        bv::test::Certificates::trusted().setVariables();
        logIn();
        // Set before the relay is attached, because the callback below reads this pointer whenever
        // a message arrives.
        m_component = &component();
        // The component takes ownership of the client. Messages from the relay enter through
        // queueAction, the same door that act uses, so injected and delivered actions are handled
        // alike.
        m_component->attachRelay(std::make_unique<WebsocketClient>(
            m_relay.address(), c_secret,
            [this](const std::string& json, const std::string& sender) { m_component->queueAction(json, sender); }));
        // The third argument is the address that appears as "receiver" in the record, and the last
        // is the "Service.ID" by which actions name their service: 5 is model:1 and 6 is mesher:1.
        m_component->addService(bv::ServiceBase("Model", "Model", "model:1", 5));
        m_component->addService(bv::ServiceBase("Mesher", "Mesher", "mesher:1", 6));
    }

    ~SessionRelay() override
    {
        // The websocket callback holds a pointer to this fixture, so the client is detached here,
        // while m_relay and m_component still exist.
        if (m_component)
            m_component->attachRelay(nullptr);
    }

    // Plays an action as if a service had sent it, with an empty sender. Where the answer has to
    // find its service, the action's own members name it, such as "Service.ID", "Sender" or
    // "Sender.URL".
    void act(const std::string& json) { m_component->queueAction(json, {}); }

    /// For all receivers, or for one. The actions of `queued` reach the client just before the reply.
    void respond(const std::string& action, const std::string& reply, const std::string& receiver = {},
                 const std::vector<std::string>& queued = {})
    {
        // The request goes to the receiver "relay", so it scripts the relay instead of reaching a
        // service. For example, respond("Model.State.Modified.Get", text, "model:1") sends the
        // action "Respond" with "For" set to that action, "With" set to the text, "Receiver" set
        // to model:1 and an empty "Queue".
        bv::JsonDocument request;
        request.add("action", "Respond").add("For", action).add("With", reply);
        if (!receiver.empty())
            request.add("Receiver", receiver);
        bv::JsonValue actions(rapidjson::kArrayType);
        for (const std::string& text : queued) {
            bv::JsonDocument queuedAction;
            // A failed ASSERT leaves only this helper, not the calling test, which would then go
            // on without its scripted reply.
            ASSERT_TRUE(queuedAction.fromJson(text)) << text;
            // A deep copy into the request's own allocator: queuedAction is destroyed at the end
            // of each pass, and a value that still pointed into its memory would dangle.
            actions.PushBack(bv::JsonValue(queuedAction, request.GetAllocator()), request.GetAllocator());
        }
        // AddMember moves the array into the request, so `actions` must not be used after this.
        // The member is written even when nothing is queued.
        request.AddMember("Queue", actions, request.GetAllocator());
        std::string ignored;
        ASSERT_TRUE(
            m_component->getWebsocket()->sendMessage(WebsocketClient::Execute, "relay", request.toJson(), ignored));
    }

    /// What the services have received, in order, but for the keep-alive pings.
    bv::JsonDocument received(bool withPings = false)
    {
        std::string response;
        // EXPECT is used here because ASSERT can only return from void functions. Asking does not
        // empty the record, so a test may poll it and then read the same entries again.
        EXPECT_TRUE(m_component->getWebsocket()->sendMessage(WebsocketClient::Execute, "relay",
                                                             R"({"action":"Payloads"})", response));
        bv::JsonDocument all;
        EXPECT_TRUE(all.fromJson(response)) << response;
        // The entries are copied into a document with its own allocator, since `all` and its
        // memory end with this function.
        bv::JsonDocument payloads(rapidjson::kArrayType);
        for (const bv::JsonValue& payload : all.GetArray())
            if (withPings || std::string_view(payload["action"].GetString()) != "Ping")
                payloads.PushBack(bv::JsonValue(payload, payloads.GetAllocator()), payloads.GetAllocator());
        return payloads;
    }

    // Gives each request as "receiver action", for example "model:1 Ping", and keeps the pings
    // that received() drops by default.
    std::vector<std::string> actionsReceived()
    {
        std::vector<std::string> actions;
        const bv::JsonDocument payloads = received(true);
        for (const bv::JsonValue& payload : payloads.GetArray())
            actions.push_back(payload["receiver"].GetString() + std::string(" ") + payload["action"].GetString());
        return actions;
    }

    // Must be called before the step that opens the message box. The text is written through the
    // pointer when the box appears, so the QString has to outlive that step.
    void answer(const QString& button, QString* text = nullptr) { answerMessageBox(button, text); }

    RelayStandIn m_relay;
    // Borrowed from the base fixture, not owned.
    ExternalServicesComponent* m_component = nullptr;
};

} // namespace

TEST_F(SessionRelay, PressesAndEditsReachTheServiceThatMadeTheControl)
{
    // Page, group and controls are made from the outside in, since each action names the
    // containers it belongs to. All carry Service.ID 6, which is what later sends their events to
    // mesher:1.
    act(R"({"action":"UI.TTB.AddPage","Service.ID":6,"UI.TTB.Page.Name":"Mesh"})");
    act(R"({"action":"UI.TTB.AddGroup","Service.ID":6,"UI.TTB.Page.Name":"Mesh","UI.TTB.Group.Name":"Run"})");
    act(R"({"action":"UI.TTB.AddToolButton","Service.ID":6,"UI.TTB.Page.Name":"Mesh","UI.TTB.Group.Name":"Run",
            "UI.Object.Name":"Start","UI.Object.Text":"Start","UI.Cfg.IconName":"Import","UI.Cfg.IconFolder":"Default"})");
    act(R"({"action":"UI.TTB.AddMenuLineEdit","Service.ID":6,"UI.TTB.Page.Name":"Mesh","UI.TTB.Group.Name":"Run",
            "UI.Object.Name":"Size","UI.Object.Text":"","UI.Label.Text":"Size","UI.Element.LockTypes":[]})");
    // The unique name joins page, group and object name with colons: "Mesh", "Run" and "Start"
    // give "Mesh:Run:Start". The same name comes back as "Name" when the button is pressed.
    const bv::UID start = ui::object::getUidFromObjectUniqueName("Mesh:Run:Start");
    const bv::UID size = ui::object::getUidFromObjectUniqueName("Mesh:Run:Size");
    ASSERT_NE(start, 0u);
    ui::toolButton::click(start);
    // Raises the change event directly without typing anything, so the field keeps its initial
    // empty text, and that is what the request below carries.
    ui::getObjectManager().notify(size, wsk::etTextChanged, 0, 0);

    const bv::JsonDocument payloads = received();
    // Guards the indexing below: the views request, the press and the edit make three entries.
    ASSERT_GE(payloads.Size(), 3u);
    // The model service was asked for its views when it joined.
    EXPECT_STREQ(payloads[0]["action"].GetString(), "Model.ViewsForType");
    EXPECT_STREQ(payloads[1]["receiver"].GetString(), "mesher:1");
    EXPECT_STREQ(payloads[1]["action"].GetString(), "Button.Pressed");
    EXPECT_STREQ(payloads[1]["Name"].GetString(), "Mesh:Run:Start");
    EXPECT_STREQ(payloads[2]["action"].GetString(), "LineEdit.Changed");
    EXPECT_STREQ(payloads[2]["UI.Object.Text"].GetString(), "");

    // A reply that starts with "ERROR: " counts as a refusal. The user sees the client's general
    // text, not the words of the service.
    respond("Button.Pressed", "ERROR: The mesher is busy");
    QString text;
    answer("OK", &text);
    ui::toolButton::click(start);
    EXPECT_EQ(text, "Notification failed due to error response.");
}

TEST_F(SessionRelay, AnyServiceThatSeesAChangeKeepsTheProjectModifiedAndARefusedSaveKeepsItSo)
{
    const bv::UID model = ViewerAPI::createModel();
    ViewerAPI::setDataModel(model, 1);
    ViewerAPI::activateModel(model);
    // At this point only the model service has registered, so its answer alone decides the first
    // check.
    act(R"({"action":"UI.ModelView.Events.Register","Service.ID":5})");
    respond("Model.State.Modified.Get", R"({"BaseTypes.Boolean":false})");
    EXPECT_FALSE(m_component->isModelModified());

    // The second service asked does not know of the change that the first reports.
    act(R"({"action":"UI.ModelView.Events.Register","Service.ID":6})");
    // This reply is for model:1 only, while mesher:1 still gets the earlier "false" meant for all
    // receivers. The answers true and false must give true; a loop that kept just the last answer
    // would give false and lose the change.
    respond("Model.State.Modified.Get", R"({"BaseTypes.Boolean":true})", "model:1");
    EXPECT_TRUE(m_component->isModelModified());
    // A service whose answer cannot be read may have changes: the user is asked rather than they are dropped.
    respond("Model.State.Modified.Get", "not JSON");
    EXPECT_TRUE(m_component->isModelModified());

    AppBase& client = AppBase::instance();
    // Set by hand, so that the two checks below show what saving does to the flag: a refusal
    // leaves it set, a success clears it.
    client.setProjectModified(true);
    respond("Project.Save", "ERROR: The disk is full");
    QString text;
    answer("OK", &text);
    EXPECT_FALSE(m_component->saveProject());
    EXPECT_EQ(text, "The project could not be saved.");
    EXPECT_TRUE(client.isProjectModified());
    // An empty reply counts as a successful save.
    respond("Project.Save", "");
    EXPECT_TRUE(m_component->saveProject());
    EXPECT_FALSE(client.isProjectModified());
    // The model is held by the viewer and not by this fixture, so it is removed here to keep it
    // out of later tests.
    ViewerAPI::deleteModel(model);
}

TEST_F(SessionRelay, AnswersOfPromptsAndDialogsGoToTheServiceThatAsked)
{
    bv::MessageDialogCfg config;
    config.setName("Overwrite");
    config.setTitle("Mesher");
    config.setText("Overwrite the mesh?");
    config.setButtons(bv::MessageDialogCfg::BasicButtons{bv::MessageDialogCfg::Yes, bv::MessageDialogCfg::No});
    // The description is spliced into the action text unquoted, so "Config" arrives as a nested
    // object and not as an escaped string.
    const std::string description = bv::JsonDocument::of(config).toJson();

    answer("Yes");
    // This form names its service by "Sender" and chooses the action of the answer itself through
    // "CallbackAction". The answer carries the button in "Result".
    act(R"({"action":"UI.PromptInformation","Sender":"Mesher","CallbackAction":"Mesh.Overwrite","Config":)" +
        description + "}");
    answer("No");
    // This form finds its service by name and type. The answer has the fixed action
    // "UI.MessageDialogValue" and repeats the dialog's name as "ObjectName", by which the service
    // can tell its dialogs apart.
    act(R"({"action":"UI.MessageDialog","BSI.ServiceName":"Mesher","BSI.ServiceType":"Mesher","Config":)" +
        description + "}");
    bv::test::LogCapture log;
    act(R"({"action":"UI.PromptInformation","Sender":"Nobody","CallbackAction":"X","Config":)" + description + "}");
    EXPECT_TRUE(log.contains("Failed to find service with name and type \"Nobody\" for message prompt request"));

    const bv::JsonDocument payloads = received();
    // Three entries are the views request and the two answers. The request from "Nobody" adds
    // none: it is only logged, and no answer was armed for it.
    ASSERT_EQ(payloads.Size(), 3u) << bv::JsonDocument::of(payloads).toJson();
    EXPECT_STREQ(payloads[1]["kind"].GetString(), "queue");
    EXPECT_STREQ(payloads[1]["receiver"].GetString(), "mesher:1");
    EXPECT_STREQ(payloads[1]["action"].GetString(), "Mesh.Overwrite");
    EXPECT_STREQ(payloads[1]["Result"].GetString(), "Yes");
    EXPECT_STREQ(payloads[1]["Info"].GetString(), "");
    EXPECT_STREQ(payloads[2]["action"].GetString(), "UI.MessageDialogValue");
    EXPECT_STREQ(payloads[2]["ObjectName"].GetString(), "Overwrite");
    EXPECT_STREQ(payloads[2]["Value"].GetString(), "No");
}

TEST_F(SessionRelay, TheVersionOfTheStartLinkIsAskedOnlyForItsProjectAndOnlyOnce)
{
    AppBase& client = AppBase::instance();
    bv::ProjectInformation project;
    project.setProjectName("Antenna");
    client.setCurrentProjectInfo(project);
    std::vector<bv::UID> models;
    // Each call makes the client create a viewer model for the model service, which sends one
    // "VisualizationModel.Set". The new model is the active one afterwards and is remembered for
    // deletion.
    const auto createModel = [&] {
        act(R"({"action":"UI.Model.Create","Service.ID":5})");
        models.push_back(AppBase::instance().getViewerComponent()->getActiveViewerModel());
    };

    // The current project is "Antenna", so version 3 of "Other" must not be sent with the first
    // model. Version 7 fits the second model and is used up by it, and the third goes without a
    // version again.
    m_component->setStartVersion("Other", "3");
    createModel();
    m_component->setStartVersion("Antenna", "7");
    createModel();
    createModel();

    std::vector<std::string> versions;
    const bv::JsonDocument payloads = received();
    for (const bv::JsonValue& payload : payloads.GetArray())
        if (std::string_view(payload["action"].GetString()) == "VisualizationModel.Set")
            versions.push_back(payload.HasMember("Project.Version") ? payload["Project.Version"].GetString() : "-");
    // A "-" marks a request that had no "Project.Version" member at all, which differs from one
    // with an empty version.
    EXPECT_EQ(versions, (std::vector<std::string>{"-", "7", "-"}));
    for (const bv::UID model : models)
        client.getViewerComponent()->deleteModel(model);
}

TEST_F(SessionRelay, TheModelServiceIsPingedAtMostOnceAMinute)
{
    // The two calls follow each other at once, so the second falls within the minute and must send
    // nothing.
    m_component->keepAlive();
    m_component->keepAlive();
    const std::vector<std::string> actions = actionsReceived();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "model:1 Ping"), 1);
}

TEST_F(SessionRelay, AChosenFileIsNamedToTheServiceThatAskedForIt)
{
    const bv::ScratchFolder folder("session-import");
    const std::string path = (folder.getPath() / "circuit.net").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the dialog looks for it.
    std::ofstream(path) << "R1 1 0 50\n";
    // Armed before the action, because the dialog is modal and the test could not reach it from
    // the outside once it is open.
    whenModal([&](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        files->selectFile(QString::fromStdString(path));
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
    });
    // The raw string needs its own delimiter: the file mask ends in a parenthesis followed by a
    // quote, which would close a plain raw string too early.
    act(R"json({"action":"UI.RequestFileForReading","UI.Dialog.Title":"Import","File.Mask":"Netlists (*.net)",
                "CallbackAction":"Circuit.Import","Sender.URL":"mesher:1","Info":"netlist"})json");
    // The answer need not have arrived when act returns, so the record is polled. Entry 0 is the
    // views request, hence a size of 2.
    ASSERT_TRUE(waitUntil([&] { return received().Size() >= 2; }));
    const bv::JsonDocument payloads = received();
    const bv::JsonValue& answer = payloads[1];
    EXPECT_STREQ(answer["receiver"].GetString(), "mesher:1");
    EXPECT_STREQ(answer["action"].GetString(), "Circuit.Import");
    EXPECT_STREQ(answer["File.OriginalName"].GetString(), path.c_str());
    EXPECT_STREQ(answer["File.Mode"].GetString(), "File.Mode:Name");
    EXPECT_STREQ(answer["File.Mask"].GetString(), "Netlists (*.net)");
    EXPECT_STREQ(answer["Info"].GetString(), "netlist");
    // In the mode "File.Mode:Name" the service gets just the path. The content must not travel
    // with it.
    EXPECT_FALSE(answer.HasMember("File.Content"));
    // The window was locked while the file was read, and is free again.
    EXPECT_EQ(component().getLockManager().totalLockLevel(bv::LockType::All), 0);
}

TEST(FileImport, FilesAreReadUpToOneGibibyte)
{
    const bv::ScratchFolder folder("session-sizes");
    // Makes a file of exactly the given size without writing its bytes. The comma expression first
    // creates the file, which resize_file needs to exist, and then yields its path.
    const auto sized = [&](const char* name, uint64_t size) {
        const std::string path = (folder.getPath() / name).string();
        std::filesystem::resize_file((std::ofstream(path), path), size);
        return path;
    };
    std::string content;
    // Starts at 1, so that the 0 expected for the empty file can only come from the call.
    uint64_t size = 1;
    EXPECT_TRUE(FileImport::readFileContent(sized("empty", 0), content, size));
    EXPECT_EQ(size, 0u);
    // The content is handed over compressed and in Base64, so it is unpacked before it is
    // compared.
    EXPECT_EQ(bv::String::decompressBase64(content, 0), "");
    // The limit is inclusive: a file of exactly c_maximumFileSize bytes is read, and one byte more
    // is refused below.
    EXPECT_TRUE(FileImport::readFileContent(sized("limit", FileImport::c_maximumFileSize), content, size));
    EXPECT_EQ(size, FileImport::c_maximumFileSize);
    bv::test::LogCapture log;
    EXPECT_FALSE(FileImport::readFileContent(sized("above", FileImport::c_maximumFileSize + 1), content, size));
    EXPECT_TRUE(log.contains("File too large to be processed (max: 1GB, File Size: "));
    // A missing file also gives false, but with a message of its own, so the log tells the two
    // failures apart.
    EXPECT_FALSE(FileImport::readFileContent((folder.getPath() / "missing").string(), content, size));
    EXPECT_TRUE(log.contains("Failed to read file content: \""));
}

TEST_F(SessionRelay, TablesOfServicesAreEditedAndTellTheirSelection)
{
    // Four rows and two columns, with the texts "r0" to "r3" in column 0 and no text in column 1.
    bv::TableCfg config(4, 2);
    config.setEntityName("Results");
    config.setEntityID(77);
    for (int row = 0; row < 4; ++row)
        config.setCellText(row, 0, "r" + std::to_string(row));
    act(R"({"action":"UI.Table.Setup","Config":)" + bv::JsonDocument::of(config).toJson() + "}");
    bv::TableView* view = AppBase::instance().findTable("Results", {});
    ASSERT_NE(view, nullptr);
    // The reference is valid only until the table is closed at the end of the test.
    bv::Table& table = *view->getTable();
    ASSERT_EQ(table.rowCount(), 4);
    // Filling a table during its setup does not count as an edit.
    EXPECT_FALSE(table.getContentChanged());

    act(R"({"action":"UI.Table.InsertRowAfter","Name":"Results","Index":1})");
    // Inserting after index 1 puts the new row at index 2 and moves "r2" from 2 to 3. The new row
    // has no items yet, so item() gives null there and must be checked before use.
    ASSERT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.item(3, 0)->text(), "r2");
    EXPECT_EQ(table.item(2, 0), nullptr);
    EXPECT_TRUE(table.getContentChanged());
    act(R"({"action":"UI.Table.RemoveColumn","Name":"Results","Index":1})");
    EXPECT_EQ(table.columnCount(), 1);
    // Clears the mark that the insertion and the removal left; otherwise the table would still
    // count as changed.
    act(R"({"action":"UI.Table.SetSaved","Name":"Results"})");
    EXPECT_FALSE(table.getContentChanged());
    bv::test::LogCapture log;
    act(R"({"action":"UI.Table.SetModified","Name":"Nothing"})");
    act(R"({"action":"UI.Table.InsertRowAfter","Name":"Nothing","Index":1})");
    // Each refusal names the handler that refused.
    std::vector<std::string> origins;
    for (const bv::LogMessage& message : log.getMessages())
        if (message.getText() == "Table \"Nothing\" not found")
            origins.push_back(message.getFunctionName());
    // The order matters: the messages are matched in the sequence in which the two actions were
    // sent.
    EXPECT_THAT(origins, testing::ElementsAre("ExternalServicesComponent::handleSetTableModified",
                                              "ExternalServicesComponent::handleInsertTableRowAfter"));

    const std::string firstRow = bv::JsonDocument::of(bv::TableRange(0, 0, 0, 0)).toJson();
    // Row 4 is the last one, as the table has five rows since the insertion. Only column 0 is left
    // to select.
    const std::string lastRow = bv::JsonDocument::of(bv::TableRange(4, 0, 4, 0)).toJson();
    act(R"({"action":"UI.Table.SetSelection","Name":"Results","Ranges":[)" + firstRow + "]}");
    EXPECT_TRUE(table.item(0, 0)->isSelected());
    // The callback tells the selection before the request's own ranges are coloured.
    act(R"({"action":"UI.Table.SetCurrentSelectionBackground","Name":"Results","Color":)" +
        bv::JsonDocument::of(bv::Color(255, 0, 0)).toJson() +
        R"(,"RequestCallback":true,"Sender.URL":"mesher:1","CallbackAction":"Mesh.Selection","ClearSelection":true,
            "ClearSelectionAfter":true,"Ranges":[)" +
        lastRow + "]}");
    // "ClearSelectionAfter" leaves nothing selected, while the red background stays on row 4, the
    // range of the request.
    EXPECT_TRUE(table.selectedRanges().isEmpty());
    EXPECT_EQ(table.item(4, 0)->background().color(), QColor(255, 0, 0));
    const bv::JsonDocument payloads = received();
    const bv::JsonValue& answer = payloads[payloads.Size() - 1];
    EXPECT_STREQ(answer["action"].GetString(), "Mesh.Selection");
    // The ID given to the table's configuration at setup, so the service can tell which entity the
    // selection belongs to.
    EXPECT_EQ(answer["Model.Entity.ID"].GetUint64(), 77u);
    // The one range starts at row 0, which was selected before. Row 4 here would mean that the
    // request's own range had been reported as the selection.
    ASSERT_EQ(answer["Ranges"].Size(), 1u);
    EXPECT_EQ(answer["Ranges"][0]["tR"].GetInt(), 0);

    act(R"({"action":"UI.Table.Close","Name":"Results"})");
    EXPECT_EQ(AppBase::instance().findTable("Results", {}), nullptr);
}

TEST_F(SessionRelay, ACancelledModelDialogStillAnswersWithWhatItWasAsked)
{
    // The handler confirms nothing, so the dialog ends as cancelled.
    whenModal([](QWidget&) {});
    act(R"({"action":"UI.ModelDialog","Config":{},"Model.Entity.ID":12,"Collection.Name":"Shelf","Info":"material",
            "Sender.URL":"mesher:1","DB.Username":"shelf-user","DB.Password":"shelf-secret","Database.URL":"db:1",
            "PropertyName":"Material"})");
    const bv::JsonDocument payloads = received();
    const bv::JsonValue& answer = payloads[payloads.Size() - 1];
    EXPECT_STREQ(answer["action"].GetString(), "UI.ModelDialog.Canceled");
    EXPECT_EQ(answer["Model.Entity.ID"].GetUint64(), 12u);
    // The details of the request come back unchanged even on a cancel, so the service can go on
    // without having kept them.
    EXPECT_STREQ(answer["DB.Password"].GetString(), "shelf-secret");
    EXPECT_STREQ(answer["PropertyName"].GetString(), "Material");
}

TEST_F(SessionRelay, AConfirmedModelDialogNamesTheChosenModelsCollectionOnce)
{
    bv::LibraryModel diode("1N4148", "D", "Diode");
    // Differs on purpose from the "Shelf" in the request below, so the answer shows which of the
    // two names was used.
    diode.setCollectionName("Shelf_User");
    const std::string config = bv::JsonDocument::of(bv::ModelLibraryDialogCfg({diode}, {})).toJson();
    whenModal([](QWidget& dialog) {
        dialog.findChild<QComboBox*>()->setCurrentIndex(1);
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == "OK")
                button->click();
    });
    act(R"({"action":"UI.ModelDialog","Config":)" + config + R"(,"Model.Entity.ID":12,"Collection.Name":"Shelf",
            "Info":"material","Sender.URL":"mesher:1","PropertyName":"Material"})");
    const bv::JsonDocument payloads = received();
    const bv::JsonValue& answer = payloads[payloads.Size() - 1];
    EXPECT_STREQ(answer["action"].GetString(), "UI.ModelDialog.Confirmed");
    EXPECT_STREQ(answer["Value"].GetString(), "1N4148");
    // The members are counted one by one because a JSON object in RapidJSON can hold the same name
    // twice, and a lookup by name would show only the first. Both the request's "Shelf" and the
    // model's "Shelf_User" could otherwise end up in the answer.
    int collections = 0;
    for (const auto& member : answer.GetObject())
        if (std::string_view(member.name.GetString()) == "Collection.Name") {
            ++collections;
            EXPECT_STREQ(member.value.GetString(), "Shelf_User");
        }
    EXPECT_EQ(collections, 1);
}

TEST_F(SessionRelay, PropertyEditsReachTheModelServicesCleanedAndAFailedSendIsTold)
{
    act(R"({"action":"UI.ModelView.Events.Register","Service.ID":5})");
    bv::PropertyGroup geometry("Geometry");
    // The group owns the properties. The returned pointers stay valid as long as `geometry` lives,
    // which is to the end of the test.
    bv::Property* width = geometry.addProperty(std::make_unique<bv::PropertyDouble>("Width", 2.5));
    auto list = std::make_unique<bv::PropertyStringList>("Material");
    list->setSpecialType("EntityList");
    // The entity data is JSON held as a string inside the property. ValueID 77 and the two names
    // are there to be cleaned away before sending.
    list->addAdditionalPropertyData("EntityData", R"({"ContainerName":"Materials","ContainerID":9,"ValueID":77,
        "Filter":"","IncludeRoot":false,"Recursive":true,"Names":["Copper","Gold"]})");
    bv::Property* material = geometry.addProperty(std::move(list));

    m_component->propertyGridValuesChanged({width, material});
    const bv::JsonDocument payloads = received();
    const bv::JsonValue& request = payloads[payloads.Size() - 1];
    EXPECT_STREQ(request["receiver"].GetString(), "model:1");
    EXPECT_STREQ(request["action"].GetString(), "Model.Properties.SetFromJSON");
    EXPECT_FALSE(request["Model.Action.ItemsVisible"].GetBool());
    // Both changes arrive in one group.
    const std::string config = bv::JsonDocument::of(request["Config"]).toJson();
    EXPECT_EQ(request["Config"]["Groups"].Size(), 1u) << config;
    EXPECT_THAT(config, HasSubstr("Width"));
    // The quotes are escaped because the entity data is still a string inside the outer JSON.
    // ValueID has gone from 77 to 0, and the list of names is emptied too.
    EXPECT_THAT(config, HasSubstr(R"(\"ValueID\":0)"));
    EXPECT_THAT(config, testing::Not(HasSubstr("Copper")));

    m_component->propertyGridValueDeleteRequested(*width);
    const bv::JsonDocument afterDelete = received();
    const bv::JsonValue& deletion = afterDelete[afterDelete.Size() - 1];
    EXPECT_STREQ(deletion["action"].GetString(), "Model.Properties.Delete");
    EXPECT_STREQ(deletion["Model.Entities.Name"].GetString(), "Width");
    // The group's name goes along with the property's, as the name alone need not be unique within
    // an entity.
    EXPECT_STREQ(deletion["groupName"].GetString(), "Geometry");

    // Without a relay the next send must fail. The message then names the service by its name
    // "Model", not by its address model:1.
    m_component->attachRelay(nullptr);
    QString text;
    answer("OK", &text);
    m_component->temporaryPropertyChangeCleared();
    EXPECT_EQ(text, "The change could not be sent to \"Model\".");
}

TEST_F(SessionRelay, TheMenuOfTheClickThatSelectsAnItemShowsTheButtonsAsTheServicesLeaveThemForIt)
{
    const bv::UID model = ViewerAPI::createModel();
    ViewerAPI::setDataModel(model, 1);
    ViewerAPI::activateModel(model);
    act(R"({"action":"UI.ModelView.Events.Register","Service.ID":5})");
    act(R"({"action":"UI.TTB.AddPage","Service.ID":5,"UI.TTB.Page.Name":"Model"})");
    act(R"({"action":"UI.TTB.AddGroup","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit"})");
    act(R"({"action":"UI.TTB.AddToolButton","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit",
            "UI.Object.Name":"Delete","UI.Object.Text":"Delete","UI.Cfg.IconName":"Import","UI.Cfg.IconFolder":"Default"})");
    // Delete starts out disabled, so an enabled menu entry can only come from the action queued
    // with the menu's reply.
    act(R"({"action":"UI.EnableDisableControls","Service.ID":5,"UI.Object.EnabledList":[],
            "UI.Object.DisabledList":["Model:Edit:Delete"]})");
    bv::EntityTreeItem body;
    body.setEntityName("Body");
    body.setEntityID(102);
    body.setEntityVersion(1);
    act(R"({"action":"UI.View.Node.AddContainer","Model.ID":)" + std::to_string(model) +
        R"(,"VisualizationTypes":{},"Tree.Item":)" + bv::JsonDocument::of(body).toJson() + "}");

    // Selecting the body enables Delete, and the menu offers it. The relay passes on what the model service sends the
    // client while it serves the selection only after its reply, so that news comes while the menu is asked for.
    bv::MenuCfg menu;
    // The trigger path is written with slashes, while the toolbar button it refers to is named
    // "Model:Edit:Delete" with colons. The icon given here is expected to give way to the button's
    // own.
    menu.addButton("Delete", "Delete", "ContextMenu/Remove.png", bv::MenuButtonCfg::TriggerButton)
        ->setTriggerButton("Model/Edit/Delete");
    // The queued action arrives just before the menu itself. A client that built the menu from the
    // button states known when it asked would show Delete disabled.
    respond("UI.CreateContextMenu", bv::ReturnMessage::toJson(bv::ReturnMessage::Ok, menu.toJson()), "model:1",
            {R"({"action":"UI.EnableDisableControls","Service.ID":5,"UI.Object.EnabledList":["Model:Edit:Delete"],
                 "UI.Object.DisabledList":[]})"});

    // The window must be shown, so that the tree is laid out and visualItemRect gives a position
    // that can be clicked.
    show(*AppBase::instance().mainWindow());
    wsk::aTreeWidget& tree = AppBase::instance().getProjectNavigation()->getTree();
    QTreeWidgetItem* item = tree.itemFromId(ViewerAPI::getTreeIDFromModelEntityID(102));
    ASSERT_NE(item, nullptr);
    // Item views take mouse and context menu events on their viewport, and visualItemRect uses the
    // viewport's coordinates as well.
    QWidget* viewport = tree.getTreeWidget()->viewport();
    const QPoint position = tree.getTreeWidget()->visualItemRect(item).center();
    // Stays empty until the popup with its Delete entry has been seen, so "no menu" and "entry
    // disabled" remain two different failures.
    std::optional<bool> deleteEnabled;
    QImage deletePicture;
    whenModal([&](QWidget& popup) {
        for (QAction* action : popup.actions())
            if (action->text() == "Delete") {
                deleteEnabled = action->isEnabled();
                deletePicture = action->icon().pixmap(16, 16).toImage();
            }
    });
    // A right click selects the item under the pointer and then asks for the menu, as Qt delivers it.
    QTest::mousePress(viewport, Qt::RightButton, {}, position);
    // The selection has to be in place before the menu is asked for, since that order is what this
    // test is about.
    ASSERT_TRUE(item->isSelected());
    // Sent by hand, because the simulated press delivers only the mouse event to the viewport.
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, viewport->mapToGlobal(position));
    QCoreApplication::sendEvent(viewport, &request);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, position);
    ASSERT_TRUE(waitUntil([&deleteEnabled] { return deleteEnabled.has_value(); }));
    EXPECT_TRUE(*deleteEnabled);
    // The entry does what the button does, and looks like it.
    const QToolButton* button = AppBase::instance().getToolBar()->findButton("Model:Edit:Delete");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(deletePicture, button->icon().pixmap(16, 16).toImage());
    // Makes sure that the comparison above means something: the icon from the menu's own
    // configuration looks different.
    EXPECT_NE(deletePicture, bv::IconManager::getIcon("ContextMenu/Remove.png").pixmap(16, 16).toImage());
    ViewerAPI::deleteModel(model);
}
