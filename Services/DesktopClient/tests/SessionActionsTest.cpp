/*
 * Drives the session part of the client with the JSON actions that services send, and checks what
 * they do to the ribbon, the locks, the viewer, the editors, the output text and the message
 * boxes. The fixture logs in and announces two services, which the actions name by their IDs. An
 * action has normally run when act returns, so results are read on the next line, while work that
 * goes through the event loop is awaited with waitUntil. Controls are found again by unique names,
 * made of page, group, subgroup and object with colons between them. The answer to a modal box has
 * to be set up before the action that opens it.
 */
#include "FileOpener.h"
#include "SessionFixture.h"

#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "BVWidgets/Graphics/GraphicsItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/ClientStatusBar.h"
#include "DesktopClient/Application/UIQueueableRequest.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "DesktopClient/Session/ClientSession.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/FacetArrays.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "Support/Logging/LogCapture.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"
#include "WidgetShell/Trees/TreeWidget.h"
#include "WidgetShell/uiAPI.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace ui = wsk::uiAPI;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// The client's session part on the real application object, without a back end: actions are handed to it as the
/// relay would hand them over.
class SessionActions : public SessionClientTest {
protected:
    SessionActions()
    {
        logIn();
        // The member hides the base class's function of the same name, so the call has to be
        // qualified.
        component = &SessionClientTest::component();
        // The last argument is the ID that actions give as Service.ID: 5 for the Modeler and 6 for
        // the Mesher.
        component->addService(bv::ServiceBase("Modeler", "Modeler", "127.0.0.1:9001", 5));
        component->addService(bv::ServiceBase("Mesher", "Mesher", "127.0.0.1:9002", 6));
    }

    // Runs the action before it returns, unless actions are being buffered or another one is
    // running; then the new one waits its turn.
    void act(const std::string& json) { component->queueAction(json, {}); }

    /// Presses the button of that text in the next message box, and keeps the box's text.
    void answer(const QString& button, QString* text = nullptr) { answerMessageBox(button, text); }

    // Gives 0 for a name that no object has, which the tests take as the sign of a control that
    // was removed or not made.
    static bv::UID named(const std::string& name) { return ui::object::getUidFromObjectUniqueName(name); }

    // The name is put into the JSON as it stands, so it must not hold quotes or backslashes.
    static std::string page(int service, const std::string& name)
    {
        return R"({"action":"UI.TTB.AddPage","Service.ID":)" + std::to_string(service) + R"(,"UI.TTB.Page.Name":")" +
               name + R"("})";
    }

    // Makes a page, a group and a subgroup before the controls, because a control is refused when
    // its parent does not exist. Run sits directly in the group, as its empty subgroup name says,
    // and Stop in the subgroup. Run alone carries the ModelWrite lock type, so a test can tell a
    // lock of that type from a lock of All.
    void buildModelerRibbon()
    {
        act(page(5, "Model"));
        act(R"({"action":"UI.TTB.AddGroup","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit"})");
        act(R"({"action":"UI.TTB.AddSubgroup","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit",
                "UI.TTB.Subgroup.Name":"More"})");
        act(R"({"action":"UI.TTB.AddToolButton","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit",
                "UI.TTB.Subgroup.Name":"","UI.Object.Name":"Run","UI.Object.Text":"Run","UI.Cfg.IconName":"Import",
                "UI.Cfg.IconFolder":"Default","UI.Element.LockTypes":["ModelWrite"],"UI.KeySequence":"Ctrl+R"})");
        act(R"({"action":"UI.TTB.AddToolButton","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit",
                "UI.TTB.Subgroup.Name":"More","UI.Object.Name":"Stop","UI.Object.Text":"Stop",
                "UI.Cfg.IconName":"Import","UI.Cfg.IconFolder":"Default"})");
        // The checked state is the text "true" and not a JSON true, so the box starts unchecked.
        // The ribbon test depends on that.
        act(R"({"action":"UI.TTB.AddToolCheckBox","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit",
                "UI.Object.Name":"Grid","UI.Object.Text":"Grid","UI.Cfg.Checked":"true","UI.Element.LockTypes":[]})");
        act(R"({"action":"UI.TTB.AddMenuLineEdit","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"Edit",
                "UI.Object.Name":"Step","UI.Object.Text":"0.5","UI.Label.Text":"Step","UI.Element.LockTypes":[]})");
    }

    bool enabled(const std::string& name) const { return ui::object::getIsEnabled(named(name)); }

    ExternalServicesComponent* component = nullptr;
};

} // namespace

TEST_F(SessionActions, TheRibbonOfAServiceIsBuiltNamedAndOwned)
{
    buildModelerRibbon();
    // The names show how the parts are joined: Run has no subgroup and is "Model:Edit:Run", while
    // Stop is "Model:Edit:More:Stop".
    for (const char* name : {"Model", "Model:Edit", "Model:Edit:More", "Model:Edit:Run", "Model:Edit:More:Stop",
                             "Model:Edit:Grid", "Model:Edit:Step"})
        EXPECT_NE(named(name), 0u) << name;
    // Two strings are enough to identify the creator; neither the address nor the ID is part of
    // the comparison.
    const bv::BasicServiceInformation modeler("Modeler", "Modeler");
    EXPECT_EQ(component->getControlsManager().objectCreator(named("Model:Edit:Run")), modeler);
    EXPECT_EQ(component->getControlsManager().objectCreator(named("Model:Edit:Step")), modeler);
    // A check box is checked only by a JSON true.
    EXPECT_FALSE(ui::checkBox::isChecked(named("Model:Edit:Grid")));
    // The shortcut is the button's, and its tool tip says so.
    auto& run = ui::getObjectManager().object<wsk::aToolButtonWidget>(named("Model:Edit:Run"));
    EXPECT_EQ(run.toolTip(), "Run (Ctrl+R)");

    // Actions that change a control give its full unique name, unlike those that add one, which
    // give the parts. The value is a JSON true this time.
    act(R"({"action":"UI.TTB.SetCheckBoxValues","Service.ID":5,"UI.Object.Name":"Model:Edit:Grid","UI.Cfg.Checked":true})");
    EXPECT_TRUE(ui::checkBox::isChecked(named("Model:Edit:Grid")));
    act(R"({"action":"UI.TTB.SetLineEditValues","Service.ID":5,"UI.Object.Name":"Model:Edit:Step",
            "UI.Object.Text":"0.25","UI.Cfg.Error":true})");
    EXPECT_EQ(ui::niceLineEdit::text(named("Model:Edit:Step")), "0.25");
    bv::test::LogCapture log;
    // Grid exists but is a check box, so the lookup succeeds and the type check fails: the action
    // is logged and dropped.
    act(R"({"action":"UI.TTB.SetLineEditValues","Service.ID":5,"UI.Object.Name":"Model:Edit:Grid","UI.Object.Text":"x"})");
    EXPECT_TRUE(log.contains("Invalid object type of object \"Model:Edit:Grid\""));
    // The page exists, but it has no group None. A missing parent is not made on the way, so the
    // check box is not made either and its name stays unknown.
    act(R"({"action":"UI.TTB.AddToolCheckBox","Service.ID":5,"UI.TTB.Page.Name":"Model","UI.TTB.Group.Name":"None",
            "UI.Object.Name":"Lost","UI.Object.Text":"Lost","UI.Element.LockTypes":[]})");
    EXPECT_TRUE(log.contains("Failed to find parent group \"Model:None\""));
    EXPECT_EQ(named("Model:None:Lost"), 0u);

    // Stop has no shortcut, so its tool tip is the bare text, without a part in brackets as for
    // Run.
    act(R"({"action":"UI.OBJ.SetToolTip","Service.ID":5,"UI.Object.Name":"Model:Edit:More:Stop","UI.Object.Text":"Halts"})");
    EXPECT_EQ(ui::getObjectManager().object<wsk::aToolButtonWidget>(named("Model:Edit:More:Stop")).toolTip(), "Halts");
}

TEST_F(SessionActions, LocksReachTheControlsOfTheirTypesAndDisablesAreCountedPerService)
{
    buildModelerRibbon();
    // The lock comes from service 6 while the ribbon belongs to service 5: the lock type of a
    // control counts, not its owner. Stop has no lock type and stays enabled.
    act(R"({"action":"UI.MasterLock.Enable","Service.ID":6,"UI.Element.LockTypes":["ModelWrite"]})");
    EXPECT_FALSE(enabled("Model:Edit:Run"));
    EXPECT_TRUE(enabled("Model:Edit:More:Stop"));
    // All reaches controls whatever types they list: Stop was added without a list and Grid with
    // an empty one, and both are disabled.
    act(R"({"action":"UI.MasterLock.Enable","Service.ID":5,"UI.Element.LockTypes":["All"]})");
    EXPECT_FALSE(enabled("Model:Edit:More:Stop"));
    EXPECT_FALSE(enabled("Model:Edit:Grid"));
    act(R"({"action":"UI.MasterLock.Disable","Service.ID":5,"UI.Element.LockTypes":["All"]})");
    // Run was held by both locks, All from service 5 and ModelWrite from service 6, so it is free
    // only after this second release.
    act(R"({"action":"UI.MasterLock.Disable","Service.ID":6,"UI.Element.LockTypes":["ModelWrite"]})");
    EXPECT_TRUE(enabled("Model:Edit:Run"));

    // Disabled by both services, twice by one of them: each must take its own back.
    const char* disableStop =
        R"({"action":"UI.EnableDisableControls","Service.ID":%d,"UI.Object.EnabledList":[],
            "UI.Object.DisabledList":["Model:Edit:More:Stop"]})";
    const char* enableStop =
        R"({"action":"UI.EnableDisableControls","Service.ID":%d,"UI.Object.EnabledList":["Model:Edit:More:Stop"],
            "UI.Object.DisabledList":[]})";
    // Puts the service ID in the place of %d. The patterns go through printf rules, so they must
    // hold no other percent sign.
    const auto with = [](const char* pattern, int id) { return QString::asprintf(pattern, id).toStdString(); };
    act(with(disableStop, 5));
    act(with(disableStop, 5));
    act(with(disableStop, 6));
    // One enable takes back both disables of service 5, so service 6 alone keeps Stop disabled
    // after this. The enable by service 6 then frees it.
    act(with(enableStop, 5));
    EXPECT_FALSE(enabled("Model:Edit:More:Stop"));
    act(with(enableStop, 6));
    EXPECT_TRUE(enabled("Model:Edit:More:Stop"));
    // In both lists: enables come first, so it ends disabled.
    act(R"({"action":"UI.EnableDisableControls","Service.ID":5,"UI.Object.EnabledList":["Model:Edit:Grid"],
            "UI.Object.DisabledList":["Model:Edit:Grid"]})");
    EXPECT_FALSE(enabled("Model:Edit:Grid"));
}

// Two services add a page of the same name. The page has to be one object with the groups of both,
// and it may go only with the second of them.
TEST_F(SessionActions, ServicesThatNameTheSamePageShareOneTabUntilTheLastOfThemLeaves)
{
    act(page(5, "Mesh"));
    act(R"({"action":"UI.TTB.AddGroup","Service.ID":5,"UI.TTB.Page.Name":"Mesh","UI.TTB.Group.Name":"Grid"})");
    // Kept to show later that the name still leads to the same object and not to a new one that
    // took its place.
    const bv::UID shared = named("Mesh");
    act(page(6, "Mesh"));
    act(R"({"action":"UI.TTB.AddGroup","Service.ID":6,"UI.TTB.Page.Name":"Mesh","UI.TTB.Group.Name":"Tets"})");
    EXPECT_EQ(named("Mesh"), shared);
    // Counts the tabs that the window really has. A lookup by name could not show a second tab
    // with the same text.
    int meshTabs = 0;
    for (const QTabWidget* tabs :
         ui::window::getWindow(AppBase::instance().getMainWindowUid())->findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            meshTabs += tabs->tabText(tab) == "Mesh";
    EXPECT_EQ(meshTabs, 1);

    // Service 5 takes its group Grid along. The page stays although this service made it first,
    // because service 6 still uses it.
    act(R"({"action":"Service.Disconnected","Service.ID":5})");
    EXPECT_EQ(named("Mesh"), shared);
    EXPECT_EQ(named("Mesh:Grid"), 0u);
    EXPECT_NE(named("Mesh:Tets"), 0u);
    // With the last user gone, the page itself goes and its name is free again.
    act(R"({"action":"Service.Disconnected","Service.ID":6})");
    EXPECT_EQ(named("Mesh"), 0u);
}

// The Mesher leaves with a page, two locks, a disabled control of another service and a
// registration for model view events. Whatever it held must be released, because nobody is left
// who could do it.
TEST_F(SessionActions, AServiceThatLeavesTakesItsControlsLocksAndDisablesAlong)
{
    buildModelerRibbon();
    act(page(6, "Mesh"));
    // Two types in one action. ModelWrite reaches Run, and All reaches the whole ribbon.
    act(R"({"action":"UI.MasterLock.Enable","Service.ID":6,"UI.Element.LockTypes":["All","ModelWrite"]})");
    // Stop is now held twice by the same service, by the lock of All and by this disable, and the
    // disconnect must clear both.
    act(R"({"action":"UI.EnableDisableControls","Service.ID":6,"UI.Object.EnabledList":[],
            "UI.Object.DisabledList":["Model:Edit:More:Stop"]})");
    act(R"({"action":"UI.ModelView.Events.Register","Service.ID":6})");
    ASSERT_EQ(component->getModelViewNotifiers().size(), 1u);
    EXPECT_FALSE(enabled("Model:Edit:Run"));

    act(R"({"action":"Service.Disconnected","Service.ID":6})");
    EXPECT_EQ(named("Mesh"), 0u);
    EXPECT_TRUE(enabled("Model:Edit:Run"));
    EXPECT_TRUE(enabled("Model:Edit:More:Stop"));
    EXPECT_TRUE(component->getModelViewNotifiers().empty());
    // The total takes in the locks of all services. A rest above zero would keep the controls
    // disabled for good.
    EXPECT_EQ(component->getLockManager().totalLockLevel(bv::LockType::All), 0);
    EXPECT_EQ(component->getServices().count(6), 0u);

    // It may come back under a new ID, and keeps the object that stands for it.
    component->addService(bv::ServiceBase("Mesher", "Mesher", "127.0.0.1:9003", 7));
    EXPECT_EQ(component->getServiceFromID(7)->getServiceURL(), "127.0.0.1:9003");
}

TEST_F(SessionActions, ElementsAreRemovedWhateverTheOrderOfTheirNames)
{
    buildModelerRibbon();
    // Parents stand before their children and the last name belongs to no object. As a removed
    // parent takes its children along in Qt, later names may already be gone when their turn
    // comes, and that must do no harm.
    act(R"({"action":"UI.RemoveElements","UI.Object.Names":["Model","Model:Edit","Model:Edit:Run",
            "Model:Edit:More","Model:Edit:More:Stop","Model:Edit:Grid","Model:Edit:Step","Nothing"]})");
    for (const char* name : {"Model", "Model:Edit", "Model:Edit:Run", "Model:Edit:More:Stop"})
        EXPECT_EQ(named(name), 0u) << name;
    // The list of a service's controls has to shrink with them; otherwise the service's later
    // disconnect would come across objects that no longer exist.
    EXPECT_TRUE(component->getControlsManager().controlsOf({"Modeler", "Modeler"})->empty());
}

// The client's own lock ends when both services have reported. One report per service counts, and
// reports after the end are ignored.
TEST_F(SessionActions, TheWindowIsUnlockedWhenTheLastServiceHasSetUp)
{
    const bv::BasicServiceInformation own = AppBase::instance().getBasicServiceInformation();
    // Plays the lock that is held while the services set up their controls.
    component->getLockManager().lock(own, bv::LockType::All);
    // Set up before the reports, because a spy records just the signals that are sent after its
    // construction.
    QSignalSpy setUp(&AppBase::instance(), &AppBase::servicesUiSetupComplete);
    act(R"({"action":"UI.Service.SetupCompleted","Service.ID":5})");
    // A repeated report of service 5 must not stand in for the missing one of service 6, so the
    // lock is still there on the next line.
    act(R"({"action":"UI.Service.SetupCompleted","Service.ID":5})");
    EXPECT_EQ(component->getLockManager().lockLevel(own, bv::LockType::All), 1);
    act(R"({"action":"UI.Service.SetupCompleted","Service.ID":6})");
    EXPECT_EQ(component->getLockManager().lockLevel(own, bv::LockType::All), 0);
    EXPECT_TRUE(component->isServicesUiSetupCompleted());
    // The signal may come through the event loop, so it is awaited. The count must be exactly 1.
    ASSERT_TRUE(waitUntil([&] { return setUp.count() == 1; }));
    // Later reports change nothing.
    component->getLockManager().lock(own, bv::LockType::All);
    act(R"({"action":"UI.Service.SetupCompleted","Service.ID":6})");
    // A lock taken later has another reason and must survive a late report: the level stays at 1.
    EXPECT_EQ(component->getLockManager().lockLevel(own, bv::LockType::All), 1);
}

// Covers the two ways in which an action can arrive at a bad moment: while another one is running,
// and between the end of the buffering and the replay of the buffer.
TEST_F(SessionActions, ActionsRunOnceInTheOrderOfArrivalAndNeverInsideEachOther)
{
    std::vector<std::string> order;
    bv::ActionHandler handler;
    // Leaves one entry for each run, so an action that is lost, repeated or out of place shows in
    // the list.
    handler.connectAction("Test.Record", [&](bv::JsonDocument& action) {
        order.push_back(bv::json::getString(action, "Name"));
        return std::string();
    });
    handler.connectAction("Test.Nested", [&](bv::JsonDocument&) {
        order.push_back("outer begins");
        // As a lost connection or a queued replay would arrive from a nested event loop.
        component->queueAction(R"({"action":"Test.Record","Name":"inner"})", {});
        order.push_back("outer ends");
        return std::string();
    });

    act(R"({"action":"Test.Nested"})");
    // If the inner action ran at once, "inner" would stand between the two outer entries. It has
    // to wait until the outer handler has returned.
    EXPECT_THAT(order, ElementsAre("outer begins", "outer ends", "inner"));

    order.clear();
    component->setBufferActions(true);
    act(R"({"action":"Test.Record","Name":"A"})");
    // The text is buffered without being read, so the failure comes to light at the replay. It
    // must not keep B, which waits behind it, from running.
    act("not JSON");
    act(R"({"action":"Test.Record","Name":"B"})");
    component->setBufferActions(false);
    // C arrives before the replay that the end of an opening queues.
    bv::test::LogCapture log;
    // Buffering is off again, but A and B have not been replayed yet. C must not overtake them.
    act(R"({"action":"Test.Record","Name":"C"})");
    component->slotProcessActionBuffer();
    EXPECT_THAT(order, ElementsAre("A", "B", "C"));
    EXPECT_TRUE(log.contains("Failed to parse buffered action JSON document"));
}

TEST_F(SessionActions, MessagesAndPromptsReachTheUser)
{
    // In the raw string the \n stays two characters, which the JSON parser turns into line breaks.
    // The expected text below has real line breaks from C++.
    act(R"({"action":"UI.DisplayMessage","Msg":"Meshing started\nstep 1\n"})");
    EXPECT_TRUE(AppBase::instance().getOutputText().endsWith("Meshing started\nstep 1\n"));
    const bv::LogMessage record("Mesher", "Mesher::run", "A logged line", bv::WARNING_LOG);
    // Msg holds a JSON object this time, so the record is put in without quotes around it.
    act(R"({"action":"UI.DisplayLogMessage","Msg":)" + bv::JsonDocument::of(record).toJson() + "}");
    EXPECT_TRUE(AppBase::instance().getOutputText().contains("A logged line"));

    QString text;
    answer("OK", &text);
    act(R"({"action":"UI.ReportError","Msg":"The mesh failed","Detailed":"no volume"})");
    EXPECT_EQ(text, "The mesh failed");
    // An error that a service reports is shown and no more; the client does not end because of it.
    EXPECT_TRUE(m_exitCodes.empty());

    answer("OK", &text);
    act(R"({"action":"Service.ConnectionLost"})");
    EXPECT_THAT(text.toStdString(), HasSubstr("the connection to the server has been lost"));
    // The exit is requested outside the call, so it is awaited before the code is compared.
    ASSERT_TRUE(waitUntil([&] { return !m_exitCodes.empty(); }));
    EXPECT_THAT(m_exitCodes, ElementsAre(1208));

    // Accepted, and nothing changes.
    act(R"({"action":"Run"})");
    act(R"({"action":"Service.PreShutdown"})");
    // Gives an exit that should not happen 100 ms to show itself, since its absence cannot be
    // awaited.
    QTest::qWait(100);
    EXPECT_EQ(m_exitCodes.size(), 1u);
}

TEST_F(SessionActions, TheClientEndsForTheFirstReasonAndTellsOnlyThat)
{
    // The first reason runs its full course here, with its box and its exit code, before the
    // others arrive.
    answer("OK");
    act(R"({"action":"Service.ConnectionLost"})");
    ASSERT_TRUE(waitUntil([&] { return !m_exitCodes.empty(); }));

    // The health checker finds the session service gone as well, and a shutdown arrives, while the process ends:
    // neither tells the user a second time or ends the client another way.
    std::vector<std::string> later;
    // Collects the texts of boxes that should not open instead of failing at once, so that a
    // failure shows what the user was told. It is set up again before each of the three later
    // reasons.
    const auto noted = [&] {
        whenModal(
            [&](QWidget& another) { later.push_back(qobject_cast<QMessageBox*>(&another)->text().toStdString()); });
    };
    noted();
    component->shutdownAfterSessionServiceDisconnected();
    noted();
    act(R"({"action":"Shutdown"})");
    noted();
    act(R"({"action":"Service.EmergencyShutdown"})");
    QTest::qWait(200);
    EXPECT_THAT(later, testing::IsEmpty());
    // The one code is still that of the lost connection; the later reasons added none and replaced
    // none.
    EXPECT_THAT(m_exitCodes, ElementsAre(1208));
}

// Writing to a path needs the user's earlier choice of exactly that path. The test goes through a
// save without a choice, the choice, a wrong length, a good save, and a save to another path in
// the same folder.
TEST_F(SessionActions, ContentIsSavedOnlyWhereTheUserChoseToStoreIt)
{
    const bv::ScratchFolder folder("session-files");
    const std::string chosen = (folder.getPath() / "result.bin").string();
    const std::string other = (folder.getPath() / "other.bin").string();
    // 776 bytes, written by Python's zlib and base64.
    const std::string content =
        "eJxjYGRiZmFlY+fg5OLm4eXjFxAUEhYRFROXkJSSlpGVk1dQVFJWUVVT19DU0tbR1dM3MDQyNjE1M7ewtLK2sbWzd3B0cnZxdXP38PTy9vH1"
        "8w8IDAoOCQ0Lj4iMio6JjYtPSExKTklNS8/IzMrOyc3LLygsKi4pLSuvqKyqrqmtq29obGpuaW1r7+js6u7p7eufMHHS5ClTp02fMXPW7D"
        "lz581fsHDR4iVLly1fsXLV6jVr163fsHHT5i1bt23fsXPX7j179+0/cPDQ4SNHjx0/cfLU6TNnz52/cPHS5StXr12/cfPW7Tt3791/8PDR4y"
        "dPnz1/8fLV6zdv373/8PHT5y9fv33/8fPX7z9///1nGPX/iPa/U1FiWWZeKhcAoqKBYQ==";
    // The length is a parameter of its own, so that the same content can be sent with a false
    // claim about its size.
    const auto save = [&](const std::string& path, uint64_t length) {
        act(R"({"action":"UI.SaveFileContent","UI.Dialog.Title":"Export","File.OriginalName":")" + path +
            R"(","File.Content":")" + content + R"(","File.Content.DataLength.Uncompressed":)" +
            std::to_string(length) + "}");
    };

    // No file was chosen so far, so this save ends in a message box and leaves no file.
    answer("OK");
    save(chosen, 776);
    EXPECT_FALSE(std::filesystem::exists(chosen));

    whenModal([&](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        // The dialog's accept is protected in C++, but it is a slot, so it can be invoked by name.
        files->selectFile(QString::fromStdString(chosen));
        QMetaObject::invokeMethod(files, "accept");
    });
    // The raw string needs the delimiter "json", because the file mask ends in a bracket followed
    // by a quote, which would close a plain one.
    act(R"json({"action":"UI.SelectFileForStoring","UI.Dialog.Title":"Export","File.Mask":"Data (*.bin)",
            "CallbackAction":"Export.Chosen","Sender.URL":"127.0.0.1:9001"})json");

    // The next dialog starts where the last file was chosen, not in the program's folder.
    QString start;
    // Cancels the dialog after reading the folder it starts in, so this action leaves no second
    // choice behind.
    whenModal([&](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        start = files->directory().absolutePath();
        QMetaObject::invokeMethod(files, "reject");
    });
    act(R"json({"action":"UI.RequestFileForReading","UI.Dialog.Title":"Import","File.Mask":"Data (*.bin)",
            "CallbackAction":"Import.Chosen","Sender.URL":"127.0.0.1:9001"})json");
    EXPECT_EQ(start.toStdString(), std::filesystem::path(chosen).parent_path().string());

    // A length that the content does not have is refused, and nothing is written.
    QString text;
    answer("OK", &text);
    save(chosen, 900);
    EXPECT_EQ(text.toStdString(), "The file could not be saved.\nFile: \"" + chosen + "\"");
    EXPECT_FALSE(std::filesystem::exists(chosen));

    answer("OK", &text);
    // The refused attempt did not use up the user's choice: the same path is accepted now that the
    // length is right.
    save(chosen, 776);
    EXPECT_EQ(text.toStdString(), "The file has been successfully saved.\nFile: \"" + chosen + "\"");
    std::ifstream file(chosen, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), {});
    ASSERT_EQ(written.size(), 776u);
    // The first 768 bytes are three rounds of 0 to 255, and the eight bytes of text after them
    // make up the 776. The cast is needed because a signed char would turn values from 128 on into
    // negative numbers.
    for (int index = 0; index < 768; ++index)
        ASSERT_EQ(static_cast<unsigned char>(written[index]), index % 256);
    EXPECT_EQ(written.substr(768), "Bravine\n");

    answer("OK");
    // The folder is the one the user chose and the content is valid, yet this file name was not
    // chosen, so nothing is written.
    save(other, 776);
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(SessionActions, VersionGraphActionsBeforeTheModelHasItsViewsAreRefusedByTheirHandler)
{
    // The test depends on there being no version graph yet. With one in place the actions would
    // not be refused.
    ASSERT_EQ(AppBase::instance().getVersionGraph(), nullptr);
    bv::test::LogCapture log;
    act(R"({"action":"UI.SetVersionGraph.Active","UI.Graph.Active":"2"})");
    act(R"({"action":"UI.RemoveVersionGraph.Versions","List":["2"]})");
    // Nothing is read before the graph is found, so the missing branch is not reported.
    std::vector<std::string> records;
    for (const bv::LogMessage& message : log.getMessages())
        records.push_back(message.getFunctionName() + ": " + message.getText());
    // Each action must leave exactly one record, and the function name in it must be that of its
    // own handler. An additional complaint would make the list longer and fail the test.
    const std::string refused = ": Version graph does not exist";
    EXPECT_THAT(records, testing::ElementsAre("ExternalServicesComponent::handleSetVersionGraphActive" + refused,
                                              "ExternalServicesComponent::handleRemoveVersionGraphVersions" + refused));
}

TEST_F(SessionActions, ARawFileStaysInItsFolderAndAScriptIsOpenedOnlyWhenTheUserAgrees)
{
    FileOpener opener;
    // Files that the client opens go to this object instead of a program of the desktop, so the
    // test can read their addresses.
    QDesktopServices::setUrlHandler("file", &opener, "open");
    // "Hello" in zlib and base64.
    const std::string hello = R"("File.Content":"eJzzSM3JyQcABYwB9Q==","File.Content.DataLength.Uncompressed":5)";
    // The original name climbs two folders up, and its ending differs from the type in upper and
    // lower case.
    const std::string report = R"({"action":"UI.OpenRawFile","Model.Entities.Name":"Report",
                                   "File.OriginalName":"../../report.PDF","File.Type":"pdf",)" +
                               hello + "}";

    // While the session's folder cannot be made, nothing opens; the next file tries again.
    const bv::ScratchFolder cache("raw-file-cache");
    // An ordinary file at the place of the cache folder makes it impossible to create a folder
    // below it.
    const std::filesystem::path blocked = cache.getPath() / "blocked";
    std::ofstream(blocked) << "a file where the folder would go";
    const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
    // Changed while the client runs: the first report meets the blocked path, and the second,
    // after the change below, a usable one.
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(blocked.string()));
    act(report);
    EXPECT_TRUE(opener.opened.empty());
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cache.getPath().string()));
    act(report);
    // Restored before the next ASSERT, because a failed one leaves the test at once and later
    // tests would get the changed folder.
    if (previousCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", previousCache);
    ASSERT_EQ(opener.opened.size(), 1u);
    const QString opened = opener.opened[0].toLocalFile();
    // The last part of the path is kept and the type is added behind it: "pdf" does not match the
    // ending "PDF", so the result is report.PDF.pdf.
    EXPECT_TRUE(opened.endsWith("/report.PDF.pdf"));
    EXPECT_FALSE(opened.contains(".."));
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Hello");
    // A file that came from a service must not carry an execute bit for the owner, the group or
    // others.
    EXPECT_FALSE(file.permissions() & (QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther));

    QString question;
    // With No nothing is opened, so the count stays at the one report. The question names the file
    // with its type, "install.sh", so the user can see that it is a script.
    answer("No", &question);
    act(R"({"action":"UI.OpenRawFile","Model.Entities.Name":"Setup","File.OriginalName":"install",
            "File.Type":"sh",)" +
        hello + "}");
    EXPECT_THAT(question.toStdString(), HasSubstr("install.sh"));
    EXPECT_EQ(opener.opened.size(), 1u);
    // The same action again: the earlier No is not remembered, and the user is asked anew.
    answer("Yes");
    act(R"({"action":"UI.OpenRawFile","Model.Entities.Name":"Setup","File.OriginalName":"install",
            "File.Type":"sh",)" +
        hello + "}");
    EXPECT_EQ(opener.opened.size(), 2u);
    // The handler is registered for the whole process, so it is removed while opener still exists.
    QDesktopServices::unsetUrlHandler("file");
}

TEST(FacetArrays, RecordsAreReadInGroupsAndNeverPastTheirEnd)
{
    bv::JsonDocument action;
    // The arrays are flat and their records have fixed parts. Nodes takes eight numbers each, for
    // position, normal and UV; the triangles take three node indexes and a face ID; an edge takes
    // a face ID, a number of points and then three numbers for each point. Several arrays end in a
    // rest that is too short for a further record.
    action.fromJson(R"({"Nodes":[0,0,0, 0,0,1, 0.5,0.25,  1,0,0, 0,0,1, 1,0,  0,1,0, 0,0,1, 0,1,  9],
                        "Short":[0,1,2], "Nine":[0,1,2,7, 2,1,0,8, 5],
                        "Beyond":[0,1,2,7, 0,1,3,8, 0,1,-1,9, 0,1.5,2,9],
                        "Edges":[3, 11,2, 0,0,0, 1,0,0,  12,0,  13,5, 1,1,1],
                        "Triples":[1,2,3, 4,5,6, 7]})");
    const std::vector<Geometry::Node> nodes = FacetArrays::readNodes(action, "Nodes");
    // 25 numbers make three nodes of eight; the last 9 is left over and ignored.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].getUVpar(0), 0.5);
    EXPECT_EQ(nodes[2].getCoord(1), 1);
    EXPECT_EQ(nodes[1].getNormal(2), 1);

    // Three numbers are one short of a triangle, which needs the face ID as its fourth.
    EXPECT_TRUE(FacetArrays::readTriangles(action, "Short", 3).empty());
    const auto nine = FacetArrays::readTriangles(action, "Nine", 3);
    // Nine numbers make two triangles of four and a rest of one. The last argument, 3, is the
    // number of nodes that the indexes may refer to.
    ASSERT_EQ(nine.size(), 2u);
    EXPECT_EQ(nine.back().getFaceId(), 8u);
    // A node beyond the three, a negative and a fractional index are left out.
    EXPECT_EQ(FacetArrays::readTriangles(action, "Beyond", 3).size(), 1u);

    // The third edge announces five points and has one: the reading ends before it.
    const auto edges = FacetArrays::readEdges(action, "Edges");
    // The first number, 3, announces the edges, and two of them are complete: face 11 with two
    // points and face 12 with none. An edge without points is still an edge.
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges.front().getFaceId(), 11u);
    EXPECT_EQ(edges.front().getNpoints(), 2);
    EXPECT_EQ(edges.back().getNpoints(), 0);

    const auto triples = FacetArrays::readTriples(action, "Triples");
    ASSERT_EQ(triples.size(), 2u);
    EXPECT_EQ(triples[1][2], 6);
    // A missing array is treated like an empty one and does not throw.
    EXPECT_TRUE(FacetArrays::readTriples(action, "Missing").empty());
}

TEST_F(SessionActions, SceneNodesAndTheNamesOfTheirEntitiesReachTheViewer)
{
    const bv::UID model = ViewerAPI::createModel();
    ViewerAPI::setDataModel(model, 1);
    // The lookups below name no model, so the one that the nodes go to is made the active one
    // first.
    ViewerAPI::activateModel(model);
    bv::EntityTreeItem item;
    item.setEntityName("Geometry");
    item.setEntityID(41);
    item.setEntityVersion(1);
    // The item is written by its own type, so the JSON has the field names that the client reads
    // back. One lambda serves both actions, which differ in name but carry the same parts.
    const auto add = [&](const std::string& action, const bv::EntityTreeItem& node) {
        act(R"({"action":")" + action + R"(","Model.ID":)" + std::to_string(model) +
            R"(,"VisualizationTypes":{},"Tree.Item":)" + bv::JsonDocument::of(node).toJson() + "}");
    };
    add("UI.View.Node.AddContainer", item);
    EXPECT_EQ(ViewerAPI::getEntityID("Geometry"), 41u);
    // Copies the parent and changes its name and ID. The slash in the name places the child below
    // Geometry.
    bv::EntityTreeItem child = item;
    child.setEntityName("Geometry/Box");
    child.setEntityID(42);
    add("UI.VIEW.OBJ.SceneNode", child);
    EXPECT_EQ(ViewerAPI::getEntityID("Geometry/Box"), 42u);

    // The entity is named by its ID, which stays 42, and the new name replaces the old one.
    act(R"({"action":"UI.VIEW.Entity.Name.Set","Model.Item.ID":42,"Model.Item.Name":"Geometry/Cube"})");
    EXPECT_EQ(ViewerAPI::getEntityName(42), "Geometry/Cube");
    act(R"({"action":"UI.VIEW.OBJ.Shapes.Remove","Model.ID":)" + std::to_string(model) + R"(,"Model.Item.ID":[42]})");
    // An unknown name gives the largest UID here, and not 0 as for the controls of the ribbon. The
    // parent is untouched by the removal.
    EXPECT_EQ(ViewerAPI::getEntityID("Geometry/Cube"), std::numeric_limits<bv::UID>::max());
    EXPECT_EQ(ViewerAPI::getEntityID("Geometry"), 41u);
    ViewerAPI::deleteModel(model);
}

TEST_F(SessionActions, ATextTheUserChangedStaysModifiedUnlessTheServiceReplacesIt)
{
    // The two switches travel in different parts of the action: overwrite in the visualisation
    // settings, chunk in the editor's own.
    const auto setUp = [&](const std::string& text, bool overwrite, bool chunk) {
        bv::TextEditorCfg config;
        config.setEntityName("Script");
        config.setPlainText(text);
        config.setIsChunk(chunk);
        bv::VisualisationCfg visualisation;
        visualisation.setOverrideViewerContent(overwrite);
        act(R"({"action":"UI.TextEditor.Setup","Config":)" + bv::JsonDocument::of(config).toJson() +
            R"(,"Visualization.Config":)" + bv::JsonDocument::of(visualisation).toJson() + "}");
    };
    // The first setup creates the editor, and text that comes from the service does not count as a
    // change.
    setUp("print(1)\n", true, false);
    bv::TextEditorView* view = AppBase::instance().findTextEditor("Script", {});
    ASSERT_NE(view, nullptr);
    bv::TextEditor& editor = *view->getTextEditor();
    EXPECT_EQ(editor.toPlainText(), "print(1)\n");
    EXPECT_FALSE(editor.getContentChanged());

    editor.setPlainText("print(2)\n");
    // The mark is set by hand so that the editor is in the state that a user's edit leaves behind.
    editor.setContentChanged();
    // Without overwrite the user's text wins: "print(3)" is dropped, and the mark stays because
    // the text is still not saved.
    setUp("print(3)\n", false, false);
    EXPECT_EQ(editor.toPlainText(), "print(2)\n");
    EXPECT_TRUE(editor.getContentChanged());

    // With overwrite the service's text replaces the user's, and the mark goes with it.
    setUp("print(4)\n", true, false);
    EXPECT_EQ(editor.toPlainText(), "print(4)\n");
    EXPECT_FALSE(editor.getContentChanged());
    // A chunk is a further piece of the same text, so it is added at the end even though overwrite
    // is set.
    setUp("print(5)\n", true, true);
    EXPECT_EQ(editor.toPlainText(), "print(4)\nprint(5)\n");

    act(R"({"action":"UI.TextEditor.SetModified","TextEditor.Name":"Script"})");
    EXPECT_TRUE(editor.getContentChanged());
    act(R"({"action":"UI.TextEditor.SetSaved","TextEditor.Name":"Script"})");
    EXPECT_FALSE(editor.getContentChanged());
    // An editor that does not exist is passed over, and the action after it still works.
    act(R"({"action":"UI.TextEditor.SetModified","TextEditor.Name":"Nothing"})");
    act(R"({"action":"UI.TextEditor.Close","TextEditor.Name":"Script"})");
    // The view is gone for the application, so neither view nor editor may be used after the
    // close.
    EXPECT_EQ(AppBase::instance().findTextEditor("Script", {}), nullptr);
}

// Covers the life of a diagram that a service sends: adding items opens the editor, and removals
// must hit the right items in the right editor.
TEST_F(SessionActions, BlockDiagramsOfServicesGetTheirEditorItemsAndRemovals)
{
    bv::GraphicsScenePackage package("Circuit");
    package.setPickerKey("Circuit");
    // The UIDs are the handles for the later removals; the names merely tell the two items apart.
    for (bv::UID uid : {101, 102}) {
        auto item = std::make_unique<bv::GraphicsTextItemCfg>("R" + std::to_string(uid));
        item->setName("R" + std::to_string(uid));
        item->setUid(uid);
        package.addItem(std::move(item));
    }
    // No action created the editor before this one, so adding items to a name that has no editor
    // must open it.
    act(R"({"action":"UI.GraphicsEditor.Item.Add","GraphicsEditor.Package":)" + bv::JsonDocument::of(package).toJson() +
        "}");
    bv::GraphicsViewView* editor = AppBase::instance().findGraphicsEditor("Circuit", {});
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->getGraphicsView()->getItem(101), nullptr);
    EXPECT_NE(editor->getGraphicsView()->getItem(102), nullptr);

    // The list wins over the single ID.
    act(R"({"action":"UI.GraphicsEditor.Item.Remove","GraphicsEditor.Item.IDs":[101],"GraphicsEditor.Item.ID":102})");
    // Item 101 came from the list and is gone. Item 102 was named in the single field of the same
    // action and is still there.
    EXPECT_EQ(editor->getGraphicsView()->getItem(101), nullptr);
    EXPECT_NE(editor->getGraphicsView()->getItem(102), nullptr);
    // No editor has the name Other, so the action must not fall back to Circuit. The removal above
    // named no editor at all and did reach it.
    act(R"({"action":"UI.GraphicsEditor.Item.Remove","GraphicsEditor.Name":"Other","GraphicsEditor.Item.ID":102})");
    EXPECT_NE(editor->getGraphicsView()->getItem(102), nullptr);

    bv::test::LogCapture log;
    // The action has neither a list nor a single ID. It is logged and ends without touching the
    // diagram.
    act(R"({"action":"UI.GraphicsEditor.Connection.Remove","GraphicsEditor.Name":"Circuit"})");
    EXPECT_TRUE(log.contains("No connection IDs provided to remove graphics connections"));
}

// The tree must end up with the entities of the selected blocks and nothing else, even when it
// starts with other rows selected.
TEST_F(SessionActions, AGraphicsEditorsSelectionBecomesExactlyTheTreesSelection)
{
    const bv::UID model = ViewerAPI::createModel();
    ViewerAPI::setDataModel(model, 1);
    ViewerAPI::activateModel(model);
    // Leads from an entity ID to the ID of its row, because the tree's selection is given in row
    // IDs.
    std::map<bv::UID, bv::UID> treeItems;
    for (const auto& [name, entity] : std::vector<std::pair<std::string, bv::UID>>{
             {"Circuit", 100}, {"Circuit/R101", 101}, {"Circuit/R102", 102}, {"Circuit/R103", 103}}) {
        bv::EntityTreeItem item;
        item.setEntityName(name);
        item.setEntityID(entity);
        act(R"({"action":"UI.View.Node.AddContainer","Model.ID":)" + std::to_string(model) +
            R"(,"VisualizationTypes":{},"Tree.Item":)" + bv::JsonDocument::of(item).toJson() + "}");
        treeItems[entity] = ViewerAPI::getTreeIDFromModelEntityID(entity);
    }
    // Three blocks of entities, and a label that stands for none.
    bv::GraphicsScenePackage package("Circuit");
    package.setPickerKey("Circuit");
    for (bv::UID uid : {101, 102, 103, 0}) {
        auto item = std::make_unique<bv::GraphicsTextItemCfg>("R" + std::to_string(uid));
        item->setName("R" + std::to_string(uid));
        item->setGraphicsItemFlag(bv::GraphicsItemCfg::Selectable);
        // The label keeps its default UID, which is what makes it stand for no entity.
        if (uid != 0)
            item->setUid(uid);
        package.addItem(std::move(item));
    }
    act(R"({"action":"UI.GraphicsEditor.Item.Add","GraphicsEditor.Package":)" + bv::JsonDocument::of(package).toJson() +
        "}");
    bv::GraphicsView* graphics = AppBase::instance().findGraphicsEditor("Circuit", {})->getGraphicsView();

    wsk::aTreeWidget& tree = AppBase::instance().getProjectNavigation()->getTree();
    // Gives the tree a selection that does not fit: 103 has a block that will not be selected, and
    // 100 has no block at all. Both must be gone afterwards.
    tree.setItemSelected(treeItems[103], true);
    tree.setItemSelected(treeItems[100], true);
    // Created after the two selections above, so that it counts just the signals of the update
    // under test.
    QSignalSpy treeSignals(tree.getTreeWidget(), &QTreeWidget::itemSelectionChanged);
    for (QGraphicsItem* item : graphics->getGraphicsScene()->items())
        item->setSelected(false);
    graphics->getItem(101)->getQGraphicsItem()->setSelected(true);
    graphics->getItem(102)->getQGraphicsItem()->setSelected(true);
    // The label cannot be looked up by an entity's UID, so it is found as the item that is none of
    // the three blocks. It is selected as well and must add nothing to the tree.
    for (QGraphicsItem* item : graphics->getGraphicsScene()->items())
        if (auto* label = dynamic_cast<bv::GraphicsItem*>(item); label && label->getGraphicsItemUid() != 101 &&
                                                                 label->getGraphicsItemUid() != 102 &&
                                                                 label->getGraphicsItemUid() != 103)
            item->setSelected(true);
    // Sent by hand, because selecting items in code is not the end of a user's selection, which is
    // what this signal stands for.
    Q_EMIT graphics->getGraphicsScene()->selectionChangeFinished();

    std::list<bv::UID> selected = tree.selectedItems();
    // Both lists are sorted, since the order in which the tree gives its rows is not part of what
    // is tested.
    selected.sort();
    std::list<bv::UID> expected{treeItems[101], treeItems[102]};
    expected.sort();
    EXPECT_EQ(selected, expected);
    // The tree is changed without its selection signal. Otherwise the update would look like a
    // selection made by the user in the tree.
    EXPECT_EQ(treeSignals.count(), 0);
    ViewerAPI::deleteModel(model);
}

TEST_F(SessionActions, ACompoundRunsItsActionsInOrderAndSkipsUnknownOnes)
{
    bv::test::LogCapture log;
    // The unknown action stands between two good ones, so the second message shows that the batch
    // goes on after it.
    act(R"({"action":"Compound","Project.Name":"P","Prefetch.ID":[],"Prefetch.Version":[],"Prefetch.Documents":[
            {"action":"UI.DisplayMessage","Msg":"first "},{"action":"UI.Nonsense"},
            {"action":"UI.DisplayMessage","Msg":"second"}]})");
    const QString output = AppBase::instance().getOutputText();
    ASSERT_TRUE(output.contains("first ") && output.contains("second")) << output.toStdString();
    // Compares positions and not the whole text, because the output may hold other lines as well.
    EXPECT_LT(output.indexOf("first "), output.indexOf("second"));
    // The skipped action leaves its name in the log, so it is not lost without a trace.
    EXPECT_TRUE(log.contains("UI.Nonsense"));
    // The window was locked while the batch ran, and is free again.
    EXPECT_EQ(component->getLockManager().totalLockLevel(bv::LockType::All), 0);
}

TEST_F(SessionActions, DeferredRequestsMadeDuringACompoundRunAfterItsLastAction)
{
    // A request made by one action of the batch waits until the batch has ended.
    class Deferred : public UIQueueableRequest {
    public:
        explicit Deferred(std::vector<std::string>& journal) : m_journal(journal) {}
        std::string getQueueObjectName() const override { return "Deferred"; }
        int runQueueObject() override
        {
            m_journal.push_back("deferred");
            return 0;
        }

    private:
        std::vector<std::string>& m_journal;
    };
    std::vector<std::string> journal;
    bv::ActionHandler handler;
    handler.connectAction("Test.Defer", [&](bv::JsonDocument&) {
        // The handler takes over the request and deletes it after the run.
        AppBase::instance().getQueueableObjectHandler().runOrQueue(new Deferred(journal));
        journal.push_back("queued");
        return std::string();
    });
    handler.connectAction("Test.Mark", [&](bv::JsonDocument&) {
        // Records what the second action of the batch sees: the handler must still be blocked
        // between the actions.
        journal.push_back(AppBase::instance().getQueueableObjectHandler().isBlocked() ? "blocked" : "free");
        return std::string();
    });
    act(R"({"action":"Compound","Project.Name":"P","Prefetch.ID":[],"Prefetch.Version":[],"Prefetch.Documents":[
            {"action":"Test.Defer"},{"action":"Test.Mark"}]})");
    // On a free handler runOrQueue would run the request at once, and "deferred" would stand
    // before "queued". The block moves it behind the last action.
    EXPECT_EQ(journal, (std::vector<std::string>{"queued", "blocked", "deferred"}));
    EXPECT_FALSE(AppBase::instance().getQueueableObjectHandler().isBlocked());
}

TEST_F(SessionActions, AProjectThatCannotOpenInAnotherClientIsLoggedByName)
{
    // Without a login no other client can be started for the project.
    AppBase& client = AppBase::instance();
    const bool loggedIn = client.hasAppState(AppBase::LoggedInState);
    // The state belongs to the application object, so it is put back after the action and before
    // the checks.
    client.setAppState(AppBase::LoggedInState, false);
    bv::test::LogCapture log;
    act(R"({"action":"Project.OpenNew","Config":{"Name":"Antenna","Type":"Development"},
            "Project.Version":"3"})");
    client.setAppState(AppBase::LoggedInState, loggedIn);
    EXPECT_TRUE(log.contains("Can not open a new instance if not logged in"));
    // Two records are expected, one with the reason and one with the project's name, so that the
    // user can tell which project did not open.
    EXPECT_TRUE(log.contains("Failed to open new project instance for project \"Antenna\""));
}

// Follows one plot through creation, a change of its settings, two loadings without data and a
// failed loading. After each loading the window must be free of its ModelWrite lock.
TEST_F(SessionActions, APlotIsMadeKeepsTheLabelsOfItsDataAndReleasesTheWindowAfterLoading)
{
    bv::Plot1DCfg plot;
    plot.setEntityName("Impedance");
    plot.setTitle("Impedance");
    // The list of curves stays empty, so these setups concern the plot alone. The switch says
    // whether the service's settings may replace what the viewer shows.
    const auto setUp = [&](const bv::Plot1DCfg& config, bool overwrite) {
        bv::VisualisationCfg visualisation;
        visualisation.setOverrideViewerContent(overwrite);
        act(R"({"action":"View1D.Setup","Config":)" + bv::JsonDocument::of(config).toJson() +
            R"(,"Visualization.Config":)" + bv::JsonDocument::of(visualisation).toJson() +
            R"(,"View1D.CurveConfigs":[]})");
    };
    // The plot does not exist yet, so it is created even without overwrite.
    setUp(plot, false);
    bv::PlotView* view = AppBase::instance().findPlot("Impedance", {});
    ASSERT_NE(view, nullptr);
    bv::Plot1DCfg relabelled = plot;
    // A label from the service must not displace the one that the plot takes from its data.
    relabelled.setDataLabelX("Not the data's");
    setUp(relabelled, false);
    EXPECT_NE(view->getPlot()->getConfig().getDataLabelX(), "Not the data's");

    bv::test::LogCapture log;
    // The name belongs to no plot. The update is logged and makes no new one.
    act(R"({"action":"View1D.UpdateCurves","Name":"Nothing","Visualization.Config":{},"View1D.CurveConfigs":{}})");
    EXPECT_TRUE(log.contains("Requested curve update could not identify the corresponding plot."));

    // Without an x-axis parameter nothing loads, and the window is free again when the run ends.
    setUp(plot, true);
    // The loading goes on after the action has returned; this line of the output marks its end,
    // and just then can the lock be checked.
    ASSERT_TRUE(waitUntil([] { return AppBase::instance().getOutputText().contains("Loading plot data took"); }));
    EXPECT_TRUE(AppBase::instance().getOutputText().contains("no x-axis parameter is assigned"));
    EXPECT_EQ(component->getLockManager().totalLockLevel(bv::LockType::ModelWrite), 0);

    // A curve that names no quantity and no project is skipped with a note that says what is missing.
    bv::Plot1DCfg withParameter = plot;
    withParameter.setXAxisParameter("Frequency");
    bv::Plot1DCurveCfg curve;
    // The curve gets a name and nothing more, so that both the project and the quantity are
    // missing.
    curve.setEntityName("Impedance/Unfinished");
    bv::VisualisationCfg visualisation;
    visualisation.setOverrideViewerContent(true);
    act(R"({"action":"View1D.Setup","Config":)" + bv::JsonDocument::of(withParameter).toJson() +
        R"(,"Visualization.Config":)" + bv::JsonDocument::of(visualisation).toJson() + R"(,"View1D.CurveConfigs":[)" +
        bv::JsonDocument::of(curve).toJson() + "]}");
    // The line of the first loading is still in the output, so a search for the text would succeed
    // at once. The count of 2 waits for the second one.
    ASSERT_TRUE(waitUntil([] { return AppBase::instance().getOutputText().count("Loading plot data took") == 2; }));
    EXPECT_TRUE(AppBase::instance().getOutputText().contains(
        "Cannot create curve for \"Impedance/Unfinished\". A curve needs a project and a quantity to be selected."));

    // A loading that fails is shown even when errors are not logged, and frees the window.
    bv::WindowAPI::lockSelectionAndModification(true);
    // The flags are taken away for this one call and put back right after it, so the message
    // cannot have come through the ordinary log.
    const bv::LogFlags flags = bv::LogDispatcher::instance().getLogFlags();
    bv::LogDispatcher::instance().setLogFlags(bv::LogFlags());
    component->slotPlotDataLoadingFailed("Exception during plot data loading: the results are gone");
    bv::LogDispatcher::instance().setLogFlags(flags);
    EXPECT_TRUE(AppBase::instance().getOutputText().contains("the results are gone"));
    // The lock taken just before the call stands for the one of a running loading, and the failure
    // has to release it.
    EXPECT_EQ(component->getLockManager().totalLockLevel(bv::LockType::ModelWrite), 0);
}

TEST_F(SessionActions, TheModifiedMarkFollowsTheActiveModelAlsoInALaterProject)
{
    // The second project of a run has viewer model 2, while every data model is 1: services name the viewer model.
    const bv::UID first = ViewerAPI::createModel();
    const bv::UID second = ViewerAPI::createModel();
    ViewerAPI::setDataModel(second, 1);
    ViewerAPI::activateModel(second);
    // Gives back the window title after the action, since the title is where the mark shows.
    const auto setModified = [&](bv::UID model, bool modified) {
        act(R"({"action":"UI.View.SetModifiedState","Model.ID":)" + std::to_string(model) +
            R"(,"Model.ModifiedState":)" + (modified ? "true" : "false") + "}");
        return AppBase::instance().mainWindow()->windowTitle();
    };
    // The action names the viewer model. Had it been compared with the data model 1, the mark
    // would not appear.
    EXPECT_TRUE(setModified(second, true).contains("[modified]"));
    // No model has the ID 999, so the request to clear the mark must leave that of the active
    // model alone.
    EXPECT_TRUE(setModified(999, false).contains("[modified]"));
    EXPECT_FALSE(setModified(second, false).contains("[modified]"));
    ViewerAPI::deleteModel(second);
    ViewerAPI::deleteModel(first);
}

// Each entry pairs an action for a model that does not exist with the exact text its user must
// see. The failure has to end in the handler of that action, so that the queue goes on.
TEST_F(SessionActions, AViewerUpdateThatFailsIsPromptedAndTheNextActionStillRuns)
{
    // No model of ID 999 exists: each update fails inside the viewer, and the user is told which one.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"action":"UI.VIEW.OBJ.UpdateColor","Model.ID":999,"Model.Entity.ID":1,
             "Model.Item.Surface.Color":[1,0,0],"Model.Item.Edge.Color":[0,0,0],
             "Model.Item.MaterialType":"Rough","Model.Item.Texture.Type":"None","Model.Item.Texture.Reflective":false})",
         "Failed to update object color."},
        {R"({"action":"UI.VIEW.OBJ.UpdateMeshColor","Model.ID":999,"Model.Entity.ID":1,
             "Model.Item.Surface.Color":[1,0,0]})",
         "Failed to update mesh color."},
        {R"({"action":"UI.VIEW.OBJ.UpdateFacetsFromDataBase","Model.ID":999,"Model.Entity.ID":1,"Model.Item.ID":5,
             "Model.Item.Version":6})",
         "Failed to update objects facets from data base."},
        {R"({"action":"UI.VIEW.OBJ.Shapes.Remove","Model.ID":999,"Model.Item.ID":[1]})", "Failed to remove shapes."},
        {R"({"action":"UI.VIEW.OBJ.Shapes.SetVisibility","Model.ID":999,"Model.Item.ID.Visible":[1],
             "Model.Item.ID.Hidden":[]})",
         "Failed to set shape visibility."},
        {R"({"action":"UI.VIEW.OBJ.Shapes.HideEntities","Model.ID":999,"Model.Item.ID.Hidden":[1]})",
         "Failed to hide entities."},
        {R"({"action":"UI.VIEW.OBJ.Shapes.ShowBranch","Model.ID":999,"Model.Item.Branch":"Geometry"})",
         "Failed to show branch."},
        {R"({"action":"UI.VIEW.OBJ.Shapes.HideBranch","Model.ID":999,"Model.Item.Branch":"Geometry"})",
         "Failed to hide branch."},
        {R"({"action":"UI.VIEW.OBJ.Tree.StateRecording","Model.ID":999,"Model.Entity.State":true})",
         "Failed to set tree state recording flag."},
        {R"({"action":"UI.View.Reset","Model.ID":999})", "Failed to reset all 3D views."},
        {R"({"action":"UI.View.Refresh","Model.ID":999})", "Failed to refresh all views."},
        {R"({"action":"UI.View.Freeze","Model.ID":999,"UI.Cfg.BooleanState":true})", "Failed to freeze 3D view."},
        {R"({"action":"UI.View.ClearSelection","Model.ID":999})", "Failed to clear selection."},
        {R"({"action":"UI.View.RefreshSelection","Model.ID":999})", "Failed to refresh selection."},
        {R"({"action":"UI.View.SelectObject","Model.ID":999,"Model.Entity.ID":1})", "Failed to select object."},
        {R"({"action":"UI.View.SelectObjects","Model.ID":999,"Model.Entities.IDList":[1]})",
         "Failed to select objects."},
        {R"({"action":"UI.VIEW.EnterEntitySelectionMode","Model.ID":999,"Model.ReplyTo":5,
             "UI.Control.SelectionType":"Shape","Model.Item.Selection.AllowMultipleSelection":true,
             "Model.Item.Selection.Filter":"","Model.Item.Selection.Action":"Pick",
             "Model.Item.Selection.Message":"Pick a shape","Model.Item.Selection.OptionNames":[],
             "Model.Item.Selection.OptionValues":[]})",
         "Failed to enter entity selection mode."},
    };
    for (const auto& [action, expected] : cases) {
        QString text;
        // Set up anew for each action. The box is modal, so act returns after it was closed, and
        // text is filled by then.
        answer("OK", &text);
        act(action);
        EXPECT_EQ(text.toStdString(), expected) << action;
    }
    // An ordinary action after all the failures shows that they did not stop the queue.
    act(page(5, "Model"));
    EXPECT_NE(named("Model"), 0u);
}

TEST_F(SessionActions, TheActionsOfTheToolLinksReachTheirConnectors)
{
    for (const std::string family : {"StudioSuite.", "LTSpice."}) {
        std::vector<std::string> fields;
        QString title;
        // Reads the title and the fields while the dialog is open, because the dialog may be gone
        // once the action has returned.
        whenModal([&](QWidget& dialog) {
            title = dialog.windowTitle();
            for (const QLineEdit* field : dialog.findChildren<QLineEdit*>())
                fields.push_back(field->text().toStdString());
        });
        // The address belongs to neither of the two services that the fixture announced, so the
        // dialog has to do with what the message itself holds.
        act(R"({"action":")" + family + R"(Information","Model.Version":"7","Service.URL":"127.0.0.1:9003"})");
        EXPECT_EQ(title, "Project Information") << family;
        // No local file is known without a link service; the server's version is the message's.
        EXPECT_THAT(fields, ElementsAre("", "7", "")) << family;
    }
}

TEST_F(SessionActions, EveryActionThatServicesSendHasItsOneHandler)
{
    // The eight actions of a tool link share one handler; a name missing here would be refused by the dispatcher.
    const std::vector<std::string> expected = {"Logger.SetFlags",
                                               "Compound",
                                               "Run",
                                               "Project.EditInformation",
                                               "Shutdown",
                                               "Service.PreShutdown",
                                               "Service.EmergencyShutdown",
                                               "Service.ConnectionLost",
                                               "Service.ShutdownRequested",
                                               "Service.Connected",
                                               "Service.Disconnected",
                                               "UI.Service.SetupCompleted",
                                               "UI.ModelView.Events.Register",
                                               "UI.ModelView.Events.Deregister",
                                               "ShelfSerivce.New",
                                               "UI.RequestFileForReading",
                                               "UI.SaveFileContent",
                                               "UI.SelectFileForStoring",
                                               "UI.OpenRawFile",
                                               "UI.Shortcut.Add",
                                               "UI.TTB.SetCheckBoxValues",
                                               "UI.TTB.SetLineEditValues",
                                               "UI.RemoveElements",
                                               "UI.EnableDisableControls",
                                               "UI.OBJ.SetToolTip",
                                               "UI.View.Reset",
                                               "UI.View.Refresh",
                                               "UI.View.ClearSelection",
                                               "UI.View.RefreshSelection",
                                               "UI.View.SelectObject",
                                               "UI.View.SelectObjects",
                                               "UI.View.SetModifiedState",
                                               "UI.Progressbar.SetVisibility",
                                               "UI.Progressbar.SetValue",
                                               "UI.View.Freeze",
                                               "UI.VIEW.CreateRubberband",
                                               "UI.MasterLock.Enable",
                                               "UI.MasterLock.Disable",
                                               "UI.AddSettingsData",
                                               "UI.IconManager.AddSearchPath",
                                               "Debug.Info.Get",
                                               "UI.DisplayMessage",
                                               "UI.DisplayStyledMessage",
                                               "UI.DisplayLogMessage",
                                               "UI.DisplayStateMessage",
                                               "UI.ReportError",
                                               "UI.ReportWarning",
                                               "UI.ReportInformation",
                                               "UI.PromptInformation",
                                               "UI.Model.Create",
                                               "UI.View.Create",
                                               "UI.VIEW.OBJ.SceneNode",
                                               "UI.View.Nodes.AddFromFacetData",
                                               "UI.View.Nodes.AddFromDataBase",
                                               "UI.View.Node.AddContainer",
                                               "UI.View.Node.AddCS",
                                               "UI.View.Node.AddVis2D3D",
                                               "UI.VIEW.OBJ.AddAnnotatioNode",
                                               "UI.VIEW.OBJ.AddAnnotatioNodeFromDatabase",
                                               "UI.VIEW.OBJ.AddMeshNodeFromFacetDatabase",
                                               "UI.VIEW.OBJ.AddCartesianMeshNode",
                                               "UI.VIEW.OBJ.AddCartesianMeshItem",
                                               "UI.VIEW.OBJ.AddMeshItemFromFacetDatabase",
                                               "UI.View.Node.UpdateVis2D3D",
                                               "UI.VIEW.OBJ.UpdateColor",
                                               "UI.VIEW.OBJ.UpdateMeshColor",
                                               "UI.VIEW.OBJ.UpdateFacetsFromDataBase",
                                               "UI.VIEW.OBJ.Shapes.Remove",
                                               "UI.VIEW.OBJ.Tree.StateRecording",
                                               "UI.VIEW.OBJ.Shapes.SetVisibility",
                                               "UI.VIEW.OBJ.Shapes.HideEntities",
                                               "UI.VIEW.OBJ.Shapes.ShowBranch",
                                               "UI.VIEW.OBJ.Shapes.HideBranch",
                                               "UI.VIEW.OBJ.CartesianMeshNodeShowLines",
                                               "UI.VIEW.OBJ.TetMeshNodeShowTetEdges",
                                               "UI.VIEW.EnterEntitySelectionMode",
                                               "UI.VIEW.Entity.Name.Set",
                                               "UI.VIEW.Entity.Name.Rename",
                                               "UI.VIEW.Entity.Selected.Set",
                                               "UI.View.Node.UpdateCS",
                                               "UI.View.RequestVisualizationIfNeeded",
                                               "UI.TTB.AddPage",
                                               "UI.TTB.AddGroup",
                                               "UI.TTB.AddSubgroup",
                                               "UI.TTB.AddToolButton",
                                               "UI.TTB.AddToolCheckBox",
                                               "UI.TTB.AddMenuLineEdit",
                                               "UI.TTB.ActivateTab",
                                               "UI.TTB.SwitchTab",
                                               "UI.FillPropertyGrid",
                                               "UI.ClearModalPropertyGrid",
                                               "UI.FocusPropertyGridItem",
                                               "UI.SetVersionGraph",
                                               "UI.SetVersionGraph.Active",
                                               "UI.RemoveVersionGraph.Versions",
                                               "UI.AddActivateGraph.Version",
                                               "View1D.Setup",
                                               "View1D.UpdateCurves",
                                               "UI.GraphicsPicker.Fill",
                                               "UI.GraphicsEditor.Create",
                                               "UI.GraphicsEditor.Item.Add",
                                               "UI.GraphicsEditor.Item.Remove",
                                               "UI.GraphicsEditor.Connection.Add",
                                               "UI.GraphicsEditor.Connection.Remove",
                                               "UI.TextEditor.Setup",
                                               "UI.TextEditor.SetSaved",
                                               "UI.TextEditor.SetModified",
                                               "UI.TextEditor.Close",
                                               "UI.TextEditor.CloseAll",
                                               "UI.Table.Setup",
                                               "UI.Table.SetSaved",
                                               "UI.Table.SetModified",
                                               "UI.Table.InsertRowAfter",
                                               "UI.Table.InsertRowBefore",
                                               "UI.Table.RemoveRow",
                                               "UI.Table.InsertColumnAfter",
                                               "UI.Table.InsertColumnBefore",
                                               "UI.Table.RemoveColumn",
                                               "UI.Table.Close",
                                               "UI.Table.SetSelection",
                                               "UI.Table.GetSelection",
                                               "UI.Table.SetCurrentSelectionBackground",
                                               "UI.PropertyDialog",
                                               "UI.OnePropertyDialog",
                                               "UI.MessageDialog",
                                               "UI.ModelDialog",
                                               "UI.ProjectSelectDialog",
                                               "UI.ProjectCompareSetupDialog",
                                               "Project.OpenNew",
                                               "StudioSuite.Import",
                                               "StudioSuite.Commit",
                                               "StudioSuite.Get",
                                               "StudioSuite.Upload",
                                               "StudioSuite.Download",
                                               "StudioSuite.Copy",
                                               "StudioSuite.Information",
                                               "StudioSuite.SetCSTFile",
                                               "LTSpice.Import",
                                               "LTSpice.Commit",
                                               "LTSpice.Get",
                                               "LTSpice.Upload",
                                               "LTSpice.Download",
                                               "LTSpice.Copy",
                                               "LTSpice.Information",
                                               "LTSpice.SetLTSpiceFile",
                                               "FileManager.InitializeAPI"};
    // Both sides are copied and sorted, because the order of registration does not matter. The
    // comparison fails on a missing name as well as on an additional one, so a new action has to
    // be entered in the list above too. Names are compared letter by letter: a changed spelling
    // counts as one missing and one additional name.
    std::vector<std::string> registered(component->getRegisteredActions().begin(),
                                        component->getRegisteredActions().end());
    std::vector<std::string> sortedExpected = expected;
    std::ranges::sort(sortedExpected);
    std::ranges::sort(registered);
    EXPECT_EQ(registered, sortedExpected);

    // One of them is answered Ok however it arrives, where a name that none registered is refused.
    for (const bv::MessageType type : {bv::MessageType::Queue, bv::MessageType::Execute}) {
        // Run is a fitting action for this check, because it is accepted and changes nothing.
        bv::JsonDocument run;
        run.add("action", "Run");
        EXPECT_TRUE(bv::ReturnMessage::fromJson(bv::ActionDispatcher::instance().dispatch(run, type)).isOk());
        bv::JsonDocument unknown;
        unknown.add("action", "UI.NoSuchAction");
        // An unknown name must give an answer that says so in both message types, and not an Ok
        // that hides a mistake of the sender.
        EXPECT_FALSE(bv::ReturnMessage::fromJson(bv::ActionDispatcher::instance().dispatch(unknown, type)).isOk());
    }
}

// Repeats the course of a solver run: a selected row, locks from the service, results that arrive
// in a batch while the locks hold, and the release. Afterwards the tree must react to the first
// selection as usual.
TEST_F(SessionActions, ResultsThatComeInDuringARunAreSelectableByTheFirstClickAfterIt)
{
    const bv::UID model = ViewerAPI::createModel();
    ViewerAPI::setDataModel(model, 1);
    ViewerAPI::activateModel(model);
    // Returns the JSON instead of sending it, so that the same lambda serves a single action and
    // the documents of a compound.
    const auto node = [&](const std::string& action, const std::string& name, bv::UID id) {
        bv::EntityTreeItem item;
        item.setEntityName(name);
        item.setEntityID(id);
        item.setEntityVersion(1);
        return R"({"action":")" + action + R"(","Model.ID":)" + std::to_string(model) +
               R"(,"VisualizationTypes":{},"Tree.Item":)" + bv::JsonDocument::of(item).toJson() + "}";
    };
    const std::string runLocks = R"(["ViewWrite","ModelWrite","Properties","NavigationWrite"])";
    // The user picked the solver and pressed its Run button.
    act(node("UI.View.Node.AddContainer", "Solvers", 53));
    wsk::aTreeWidget& tree = AppBase::instance().getProjectNavigation()->getTree();
    tree.itemFromId(ViewerAPI::getTreeIDFromModelEntityID(53))->setSelected(true);
    // Lets the work that the selection has put into the event loop finish before the locks come.
    QCoreApplication::processEvents();
    act(R"({"action":"UI.MasterLock.Enable","Service.ID":6,"UI.Element.LockTypes":)" + runLocks + "}");
    // The batch arrives under the locks of service 6 and locks the window itself while it runs.
    // Results stands before its child, which needs the parent's row.
    act(R"({"action":"Compound","Project.Name":"P","Prefetch.ID":[],"Prefetch.Version":[],"Prefetch.Documents":[)" +
        node("UI.View.Node.AddContainer", "Results", 51) + "," +
        node("UI.VIEW.OBJ.SceneNode", "Results/Potential", 52) + "]}");
    // Names the same types as the lock did, because a type left out here would stay locked.
    act(R"({"action":"UI.MasterLock.Disable","Service.ID":6,"UI.Element.LockTypes":)" + runLocks + "}");

    // Being read-only and being disabled are separate states of the tree, and either of them would
    // swallow the click.
    EXPECT_FALSE(tree.isReadOnly());
    EXPECT_TRUE(tree.getWidget()->isEnabled());
    // All comes from the compound, the other two from the service. None of them may be left over
    // once both have ended.
    for (bv::LockType type : {bv::LockType::All, bv::LockType::ViewWrite, bv::LockType::NavigationWrite})
        EXPECT_EQ(component->getLockManager().totalLockLevel(type), 0);

    // The first click on the new result.
    tree.getTreeWidget()->clearSelection();
    const bv::UID treeItem = ViewerAPI::getTreeIDFromModelEntityID(52);
    // The row must exist before it is dereferenced below, so a missing one ends the test here.
    ASSERT_NE(tree.itemFromId(treeItem), nullptr);
    tree.itemFromId(treeItem)->setSelected(true);
    QCoreApplication::processEvents();
    std::list<bv::UID> selected;
    ViewerAPI::getSelectedModelEntityIDs(selected);
    // Exactly the new result is selected. The solver's row was cleared above and must not come
    // back.
    EXPECT_THAT(selected, ElementsAre(52u));
    ViewerAPI::deleteModel(model);
}

TEST_F(SessionActions, TheProgressSlotsShowAPercentageBarThatLingersBrieflyOnceHidden)
{
    QProgressBar* bar = AppBase::instance().getStatusBar()->getStatusBar()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    const std::string text = "Meshing";
    // One more than the text's length, so that the terminating zero, which the copy includes, has
    // room.
    char* message = new char[text.size() + 1];
    std::copy(text.c_str(), text.c_str() + text.size() + 1, message);
    // With false as the last argument the bar counts up to 100. An endless bar in Qt would have a
    // maximum of 0.
    component->setProgressState(true, message, false);
    component->setProgressValue(40);
    // Asks for visibility relative to the window, because isVisible would also be false when the
    // window itself is not shown.
    EXPECT_TRUE(bar->isVisibleTo(bar->window()));
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 40);

    // Hidden, it first shows the end of the run, then goes.
    component->setProgressState(false, nullptr, false);
    // Right after the call the bar is still there and has jumped from 40 to 100.
    EXPECT_TRUE(bar->isVisibleTo(bar->window()));
    EXPECT_EQ(bar->value(), 100);
    // The bar goes by itself a moment later, so the event loop has to run until then.
    EXPECT_TRUE(waitUntil([&] { return !bar->isVisibleTo(bar->window()); }));
}
