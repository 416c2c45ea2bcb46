/*
 * Drives the desktop client's login, project and dialog code against running back-end services and
 * checks what the user sees and what the services then hold. A test registers an account and logs
 * in through the dialogs, because the later steps work with the login data that the client keeps.
 * Slots that open a modal dialog return after it closes, so the handler that answers it is set
 * with whenModal before the slot is called. Opening a project starts services that send their
 * parts of the window later, so the tests wait for isServicesUiSetupCompleted before they look at
 * it. Closing a project clears the client's side at once, while the services end in their own time
 * and are polled with projectIsOpened.
 */
#include "BackEndFixture.h"
#include "LoginSettings.h"
#include "SessionFixture.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVDataStorage/Bson/Types.h"
#include "BVDataStorage/Bson/Value.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVGui/Dialogs/LibraryModel.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVGui/Dialogs/PropertyDialogCfg.h"
#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Dialogs/CreateProjectDialog.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "DesktopClient/Accounts/LogInDialog.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/ClientStatusBar.h"
#include "DesktopClient/MainWindow/UserSettings.h"
#include "DesktopClient/Projects/AccountsComponent.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/ProjectNameDialog.h"
#include "DesktopClient/Projects/ProjectOverviewPreviewBox.h"
#include "DesktopClient/Projects/ProjectOverviewWidget.h"
#include "DesktopClient/Projects/WelcomeWidget.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "Support/Display/VirtualDisplay.h"
#include "Support/Logging/LogCapture.h"
#include "TabToolbar/Page.h"
#include "TabToolbar/TabToolbar.h"
#include "WidgetShell/uiAPI.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <utility>

namespace ui = wsk::uiAPI;

namespace {

/// The start page and the 3D view hold OpenGL widgets, which need an X server.
template <int width, int height>
struct OnVirtualDisplay {
    // Works through the order of construction: the fixture below lists this struct as its first
    // base, so the display and the platform variable are set before SessionClientTest is
    // constructed.
    OnVirtualDisplay()
    {
        bv::test::useVirtualDisplay(width, height);
        qputenv("BRAVINE_TEST_PLATFORM", "xcb");
    }
};

/// Stops the process that serves at the address for its life, as a service that is slow to end: the session that it
/// belongs to cannot end meanwhile. It goes on when it is released.
class HeldService {
public:
    // Searches the running processes for one that has the whole address as a single argument; an
    // argument that merely contains it does not match. When none is found, m_process stays 0 and
    // isHolding() returns false, which the test has to check.
    explicit HeldService(const std::string& url)
    {
        // A service's process is started with its own address among its arguments, and no other holds that port.
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            // The arguments in a cmdline file are separated by zero bytes, hence the '\0'
            // delimiter below. Entries of /proc that are not processes have no such file: the
            // stream fails to open, the loop ends at once, and their names never reach std::stoi.
            std::ifstream commandLine(entry.path() / "cmdline");
            for (std::string argument; std::getline(commandLine, argument, '\0');)
                if (argument == url)
                    m_process = std::stoi(entry.path().filename().string());
        }
        // The check for 0 matters, because kill with a process id of 0 signals the whole process
        // group of the caller, the test itself included. SIGSTOP cannot be caught or ignored, so
        // the service stays alive with its port open but does nothing.
        if (m_process)
            ::kill(m_process, SIGSTOP);
    }
    // Covers a test that leaves early through a failed ASSERT: the service is still continued and
    // does not stay stopped after the test.
    ~HeldService() { release(); }

    // A copy would hold the same process id, and whichever of the two ended first would continue
    // the process under the other.
    HeldService(const HeldService&) = delete;
    HeldService& operator=(const HeldService&) = delete;

    bool isHolding() const { return m_process != 0; }
    // Sets m_process to 0 before the signal is sent, so a second call does nothing. That lets a
    // test release the service early and leave the destructor to run afterwards.
    void release()
    {
        if (m_process)
            ::kill(std::exchange(m_process, 0), SIGCONT);
    }

private:
    // Zero means that no process is held, either because none matched or because it was released.
    pid_t m_process = 0;
};

/// The client with its real accounts and session part against a real back end, on a screen of that size.
template <int width, int height>
class SessionBackEndOnScreen : private OnVirtualDisplay<width, height>, public SessionClientTest {
protected:
    SessionBackEndOnScreen() : SessionClientTest(false)
    {
        // The members are constructed before this body runs, so the folder exists and the hub port
        // is known here. The settings have to be written before a test shows a login dialog or
        // initializes the client.
        chooseHubInSettings(m_configuration.getPath(), m_backEnd.getHubPort(), false);
        // The tests cast AccountsInterface::instance() to AccountsComponent with a static_cast,
        // which is valid because this line installs an object of exactly that type.
        AccountsInterface::install(std::make_unique<AccountsComponent>());
    }

    // Goes through two dialogs: a LogInDialog of its own creates the account, then the client's
    // own login dialog uses it. A failed ASSERT in here returns from this method and records the
    // failure; it does not return from the calling test.
    void registerAndLogIn(const QString& name, const QString& password)
    {
        {
            // The inner scope destroys this dialog before the client is initialized, so that the
            // login dialog found later is the client's own.
            LogInDialog dialog;
            show(dialog);
            dialog.slotToggleLogInAndRegisterMode();
            // Collected after the switch to registration, since the mode decides which fields are
            // visible: three here for the name, the password and its repetition, two when logging
            // in. The size check keeps the indices below valid.
            const std::vector<QLineEdit*> edits = visibleLineEdits(dialog);
            ASSERT_EQ(edits.size(), 3u);
            edits[0]->setText(name);
            edits[1]->setText(password);
            edits[2]->setText(password);
            // The handler is empty because nothing in a message that comes up during the
            // registration is of interest to the tests.
            whenModal([](QWidget&) {});
            visibleButton(dialog, "Register")->click();
            // The registration runs in a worker that belongs to the dialog, so the dialog must not
            // leave its scope before the worker has ended.
            ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isWorkerRunning(); }));
        }
        AppBase& client = AppBase::instance();
        ASSERT_TRUE(client.initialize());
        // Set before logIn(), which does not return until its dialog has been answered. Name and
        // password are copied into the handler.
        whenModal([name, password](QWidget& modal) {
            const std::vector<QLineEdit*> edits = visibleLineEdits(modal);
            ASSERT_EQ(edits.size(), 2u);
            edits[0]->setText(name);
            edits[1]->setText(password);
            visibleButton(modal, "Login")->click();
            // The click only starts the login; the handler stays until the dialog has hidden
            // itself, which it does once the login is through.
            ASSERT_TRUE(waitUntil([&modal] { return !modal.isVisible(); }));
        });
        ASSERT_TRUE(client.logIn());
    }

    /// Every object of the services' ribbon parts that exists.
    std::vector<bv::UID> serviceControls() const
    {
        // A service without controls yields a null list and is skipped. An identifier can still be
        // listed after its object has gone, so each one is checked with exists() before it counts.
        std::vector<bv::UID> controls;
        for (const auto& [id, service] : component().getServices())
            if (const std::list<bv::UID>* list =
                    component().getControlsManager().controlsOf(service->getBasicServiceInformation()))
                for (bv::UID uid : *list)
                    if (ui::object::exists(uid))
                        controls.push_back(uid);
        return controls;
    }

    // Declared before m_backEnd, so it is constructed first and destroyed last, and the folder
    // object outlives the back end.
    bv::ScratchFolder m_configuration{"session-settings"};
    // GoogleTest constructs a new fixture object for each test, so each test has a back end object
    // of its own.
    BackEndServer m_backEnd;
};

using SessionBackEnd = SessionBackEndOnScreen<1600, 1000>;
/// The smallest screen on which the client is used.
using SessionBackEndOnALaptop = SessionBackEndOnScreen<1366, 768>;

/// A window that a user can see whole and work with: it lies on the free area of its screen, and so does every button
/// that is not in a scroll area of its own.
void expectFitsTheScreen(const QWidget& window, const std::string& what)
{
    // The available geometry leaves out parts of the screen that the desktop reserves, such as
    // panels. The frame geometry compared with it includes the title bar and borders, so a window
    // whose contents fit can still fail by its frame.
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << what << ": " << window.frameGeometry().width() << "x" << window.frameGeometry().height() << "+"
        << window.frameGeometry().x() << "+" << window.frameGeometry().y();
    // Uses EXPECT throughout, so one run reports each button that is off the screen and not just
    // the first. The search covers nested children too.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Skips a button that is hidden itself or has a hidden parent below the window, such as
        // one on a page of a tab widget that is not in front.
        if (!button->isVisibleTo(&window))
            continue;
        bool scrolls = false;
        // Walks up the parents and stops below the window itself. One scroll area on the way is
        // enough to exempt the button, since the user can scroll to it.
        for (const QWidget* above = button->parentWidget(); above && above != &window; above = above->parentWidget())
            scrolls = scrolls || qobject_cast<const QAbstractScrollArea*>(above);
        // Mapped to global coordinates, the system that the screen's area uses. For example, a
        // button 25 pixels high at y = 750 reaches down to y = 774 and fails on a screen whose
        // last row is 767.
        const QRect shown(button->mapToGlobal(QPoint()), button->size());
        if (!scrolls) {
            EXPECT_TRUE(area.contains(shown)) << what << ": \"" << button->text().toStdString() << "\"";
        }
    }
}

} // namespace

// Keeps one client through two projects: the second is opened while the first is still open, so
// the test also covers the clearing up that happens on a switch, and then the close.
TEST_F(SessionBackEnd, OpenAProjectWorkInItAndCloseIt)
{
    registerAndLogIn("grace", "a long passphrase");
    AppBase& client = AppBase::instance();
    const LoginData login = client.getLoginData();
    ProjectManagement projects(login);
    // Both projects are created directly through ProjectManagement, so no dialog is involved and
    // the client has no project open yet.
    ASSERT_TRUE(projects.createProject("Circuit", "Hierarchical", {}));
    ASSERT_TRUE(projects.createProject("Antenna", "Hierarchical", {}));
    ExternalServicesComponent& session = component();
    const bv::BasicServiceInformation own = client.getBasicServiceInformation();

    // Starts before the project opens, because the messages sent during the opening are part of
    // what is checked. It lives to the end of the test, where the same records are searched again
    // for missing icons and styles.
    const bv::test::LogCapture log;
    client.slotOpenSpecificProject("Circuit", "");
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Circuit");
    EXPECT_FALSE(session.getSessionID().empty());
    EXPECT_NE(client.getServiceID(), 0);
    // The slot returns while the services are still sending their parts of the window. The checks
    // below depend on those parts, so the test ends here when they do not arrive.
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    // The window was locked until the last service had set up its part of it.
    EXPECT_EQ(session.getLockManager().lockLevel(own, bv::LockType::All), 0);
    EXPECT_FALSE(session.getModelServiceURL().empty());
    EXPECT_NE(session.getServiceFromNameType("Model", "Model"), nullptr);
    EXPECT_NE(session.getServiceFromName("ProjectTreeService"), nullptr);
    EXPECT_FALSE(session.getModelViewNotifiers().empty());
    // Every action that the services sent while the project opened has a handler.
    for (const std::string& text : log.getTexts())
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("Unknown action"))) << text;
    EXPECT_NE(client.getVersionGraph(), nullptr);
    // Gives the client something that belongs to the first project, so that the switch to the
    // second can be seen to remove it.
    bv::GraphicsPickerCollectionPackage picker;
    picker.setPickerKey("Blocks");
    picker.addCollection(bv::GraphicsPickerCollectionCfg("Passive", "Passive elements"));
    // The raw string opens the JSON object and stops after a key; the package is inserted as a
    // nested object without quotes, and the last brace closes the whole message.
    session.queueAction(R"({"action":"UI.GraphicsPicker.Fill","GraphicsEditor.Package":)" +
                            bv::JsonDocument::of(picker).toJson() + "}",
                        {});
    // A queued action is handled later, from the event loop, so its effect is waited for.
    ASSERT_TRUE(waitUntil([&] { return !client.getGraphicsPickerManager().getCollections("Blocks").empty(); }));
    // Kept for the check after the second project has opened, when none of these objects may exist
    // any more.
    const std::vector<bv::UID> firstControls = serviceControls();
    EXPECT_FALSE(firstControls.empty());
    std::string holder;
    // Fills holder with the name of the user who has the project open. Later calls reuse the
    // variable, where only the returned value matters.
    EXPECT_TRUE(session.projectIsOpened("Circuit", holder));
    EXPECT_EQ(holder, "grace");

    // The model service answers the questions of the window.
    EXPECT_FALSE(session.isModelModified());
    EXPECT_TRUE(session.saveProject());
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    // A fixed size gives the picture the same dimensions on each run.
    window.resize(1280, 800);
    show(window);
    screenshot(window, "DesktopClient-OpenProject");

    // A file that a service asks for lands in the project's file store; Python reads it back unchanged.
    {
        const bv::ScratchFolder folder("session-import");
        const std::string path = (folder.getPath() / "field.bin").string();
        {
            // A fixed seed makes the file the same on each run, so a failure can be repeated.
            std::mt19937_64 random(7);
            // 50 * 1024 * 1024 / 8 gives 6,553,600 words of 8 bytes, a file of 52,428,800 bytes.
            std::vector<uint64_t> words(50 * 1024 * 1024 / 8);
            // About one word in four is set to zero and the rest are random, so the content can be
            // compressed in part but not away.
            for (uint64_t& word : words)
                word = random() % 4 ? random() : 0;
            // The stream is a temporary that is destroyed at the end of this statement, so the
            // file is written out and closed before the dialog selects it.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 8));
        }
        // Has to exist before the request is queued, since the client's answer is read from this
        // record of outgoing messages.
        const bv::test::LogCapture outgoing(bv::OUTGOING_MESSAGE_LOG);
        // Answers the file dialog as a user would. accept() is protected in QFileDialog, so it is
        // called by its name through Qt's meta-object system.
        whenModal([&](QWidget& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            files->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(files, "accept");
        });
        // The sender's address tells the client where to send the answer. It is the model
        // service's, a service that is running in this session.
        session.queueAction(R"({"action":"UI.RequestFileForReading","UI.Dialog.Title":"Import","File.Mask":"*",
                                "CallbackAction":"Test.Imported","File.LoadContent":true,"Sender.URL":")" +
                                session.getModelServiceURL() + R"("})",
                            {});
        ASSERT_TRUE(waitUntil([&] { return outgoing.contains("Test.Imported"); }));
        // Takes the identifier out of the answer's text. The searched text "ID":" is 6 characters
        // long, so the value starts at at + 6, and an ObjectId is written as 24 hexadecimal
        // digits. The last message that matches wins.
        std::string id;
        for (const std::string& text : outgoing.getTexts())
            if (const auto at = text.find(R"("ID":")");
                text.find("Test.Imported") != std::string::npos && at != std::string::npos)
                id = text.substr(at + 6, 24);
        // Without a matching message the id is still empty, and the test stops here before an
        // ObjectId is made of it.
        ASSERT_EQ(id.size(), 24u);
        const std::string collection = client.getCurrentProjectInfo().getCollectionName();
        const std::vector<uint8_t> stored = DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(
            bv::bson::Value(bv::bson::ObjectId(id)), collection, "Projects");
        const std::string storedPath = (folder.getPath() / "stored.txt").string();
        std::ofstream(storedPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
        // The stored document is base64 text around a zlib stream, so Python undoes the two in
        // reverse order and compares SHA-256 digests. Checking with another implementation shows
        // that the stored form does not depend on the client's own decoder.
        bv::ProcessOptions options;
        options.program = "/usr/bin/python3";
        // The adjacent literals form one script for -c. The two arguments after it arrive as
        // sys.argv[1] and sys.argv[2], because argv[0] is "-c" itself.
        options.arguments = {"-c",
                             "import base64, hashlib, sys, zlib\n"
                             "stored = zlib.decompress(base64.b64decode(open(sys.argv[1], 'rb').read()))\n"
                             "print(hashlib.sha256(stored).hexdigest() == "
                             "hashlib.sha256(open(sys.argv[2], 'rb').read()).hexdigest())",
                             storedPath, path};
        options.output = bv::ProcessOptions::Output::Capture;
        // print adds the line feed. If Python fails before it prints, the captured output differs
        // and the check fails.
        EXPECT_EQ(bv::ChildProcess::run(options).output, "True\n");
    }

    // A second project after the first shows nothing of it.
    client.slotOpenSpecificProject("Antenna", "");
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Antenna");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    for (bv::UID uid : firstControls)
        EXPECT_FALSE(ui::object::exists(uid)) << uid;
    EXPECT_TRUE(client.getGraphicsPickerManager().getCollections("Blocks").empty());
    EXPECT_FALSE(serviceControls().empty());
    EXPECT_EQ(session.getLockManager().lockLevel(own, bv::LockType::All), 0);
    // The services of the first session end after the switch has returned, so the project stays
    // marked as open for a while and is polled.
    ASSERT_TRUE(waitUntil([&] { return !session.projectIsOpened("Circuit", holder); }));

    session.closeProject(false);
    // These values are checked straight after the close without a wait: the client has to reset
    // its side before closeProject returns.
    EXPECT_TRUE(session.getSessionID().empty());
    EXPECT_TRUE(session.getServices().empty());
    EXPECT_EQ(client.getServiceID(), 0);
    EXPECT_EQ(session.getWebsocket(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return !session.projectIsOpened("Antenna", holder); }));
    EXPECT_TRUE(m_exitCodes.empty());
    // The open projects' windows found every icon and colour style that they asked for.
    for (const std::string& text : log.getTexts())
        EXPECT_THAT(text, testing::Not(testing::AnyOf(
                              testing::ContainsRegex("^(Icon|Asset) (not found|\".*\" not found)"),
                              testing::HasSubstr("Painter for color style"), testing::HasSubstr("Root path for style"),
                              testing::HasSubstr("Color style does not exist"))));
}

// Creates a project through the dialog, then tries the same name again with both answers to the
// overwrite question, each time while the project is open.
TEST_F(SessionBackEnd, ACreatedProjectOpensAndAnOverwriteIsAskedFor)
{
    registerAndLogIn("hedy", "another long passphrase");
    AppBase& client = AppBase::instance();
    ExternalServicesComponent& session = component();
    const std::list<bv::ProjectTemplateInformation> templates = session.getListOfProjectTemplates();
    // The dialog handler below selects this type by name, so it has to be among the templates that
    // the services offer.
    ASSERT_TRUE(std::ranges::any_of(templates, [](const auto& entry) { return entry.getName() == "Hierarchical"; }));

    // Fills the dialog, and answers the overwrite question when one is given.
    const auto create = [&](const QString& name, const QString& overwrite) {
        // The handler runs while slotCreateProject shows its dialog, so it is set before the slot
        // is called. An empty overwrite text means that no question is expected; otherwise it is
        // the label of the button to press.
        whenModal([this, name, overwrite](QWidget& modal) {
            auto* dialog = qobject_cast<bv::CreateProjectDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectProjectType("Hierarchical", "");
            dialog->setCurrentProjectName(name);
            if (overwrite.isEmpty())
                screenshot(modal, "DesktopClient-CreateProject");
            // Nested, because the question appears on top of the dialog during the click on
            // "Create". Its handler has to be waiting before that click.
            if (!overwrite.isEmpty())
                whenModal([overwrite](QWidget& question) {
                    auto* box = qobject_cast<QMessageBox*>(&question);
                    ASSERT_NE(box, nullptr);
                    EXPECT_THAT(box->text().toStdString(), testing::HasSubstr("Do you want to overwrite it?"));
                    clickButton(*box, overwrite);
                });
            visibleButton(modal, "Create")->click();
        });
        client.slotCreateProject();
    };

    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);
    create("Filter", {});
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Filter");
    EXPECT_EQ(client.getCurrentProjectInfo().getProjectType(), "Hierarchical");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    std::string holder;
    EXPECT_TRUE(session.projectIsOpened("Filter", holder));
    ProjectManagement projects(client.getLoginData());
    ASSERT_TRUE(projects.InitializeConnection());
    // The collection identifies the stored project behind the name, so an unchanged value after
    // "No" shows that the project was not replaced by another of the same name.
    const std::string collection = projects.getProjectCollection("Filter");
    ASSERT_FALSE(collection.empty());

    // Declining leaves the open project as it was; accepting makes a new one of that name and opens it.
    create("Filter", "No");
    EXPECT_EQ(client.getCurrentProjectInfo().getProjectName(), "Filter");
    EXPECT_EQ(projects.getProjectCollection("Filter"), collection);
    EXPECT_FALSE(session.getSessionID().empty());

    create("Filter", "Yes");
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Filter");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    bool isOwner = false;
    EXPECT_TRUE(projects.projectExists("Filter", isOwner));
    EXPECT_TRUE(isOwner);
    // The type chosen in the dialog is stored as a setting of the account, and it is read back
    // here through the accounts part.
    EXPECT_EQ(AccountsInterface::instance()->restoreSetting(client.getLoginData(), "CreateProject.Type"),
              "Hierarchical");
    screenshot(window, "DesktopClient-CreatedProject");

    session.closeProject(false);
    EXPECT_TRUE(m_exitCodes.empty());
}

TEST_F(SessionBackEnd, ANameThatTheServiceRefusesIsExplainedByItsReasonAloneAndLogsNoErrorAboutTheReply)
{
    registerAndLogIn("lise", "yet another long passphrase");
    ProjectManagement projects(AppBase::instance().getLoginData());
    // "Coax" is there for a new name to clash with, and "Horn" is the project that the loop tries
    // to rename.
    ASSERT_TRUE(projects.createProject("Coax", "Development", {}));
    ASSERT_TRUE(projects.createProject("Horn", "Development", {}));

    // Names typed in a hurry, each of which the service refuses with a reason of its own: the output window shows
    // every error record, so a refusal that is told in a prompt must not come with errors about the reply's form.
    const bv::test::LogCapture log(bv::ERROR_LOG);
    // "coax" differs from the existing "Coax" by case alone, the second name is three blanks, and
    // the third is 230 characters long. Since each renaming has to be refused, "Horn" still has
    // its name in the next round.
    for (const std::string& name : {std::string("coax"), std::string("   "), std::string(230, 'L')}) {
        EXPECT_FALSE(projects.createProject(name, "Development", {})) << name;
        EXPECT_FALSE(projects.getRefusal().empty()) << name;
        EXPECT_FALSE(projects.renameProject("Horn", name)) << name;
        EXPECT_FALSE(projects.getRefusal().empty()) << name;
    }
    // Comparing the whole list with an empty one makes a failure print the records that were
    // logged.
    EXPECT_EQ(log.getTexts(), std::vector<std::string>{});
}

// Drives the copy and rename slots through the start page's list and the name dialog while
// "Source" is open, and tells projects apart by their collections, since a name alone would not
// show that one had been replaced.
TEST_F(SessionBackEnd, ACopyNeverOverwritesAnOpenProjectAndRenamingTheOpenOneReopensIt)
{
    registerAndLogIn("ida", "yet another long passphrase");
    AppBase& client = AppBase::instance();
    ExternalServicesComponent& session = component();
    ProjectManagement projects(client.getLoginData());
    ASSERT_TRUE(projects.createProject("Source", "Hierarchical", {}));
    ASSERT_TRUE(projects.createProject("Target", "Hierarchical", {}));
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);
    client.slotOpenSpecificProject("Source", "");
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Source");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    // Stands for the identity of the stored project: it has to survive the refused overwrite and
    // also the renaming.
    const std::string sourceCollection = projects.getProjectCollection("Source");

    auto& accounts = static_cast<AccountsComponent&>(*AccountsInterface::instance());
    // The copy and rename slots take no argument and work on the selected row. The list is
    // refreshed first so that new projects are in it, and the old selection is cleared so that a
    // single row is selected.
    const auto select = [&](const QString& name) {
        client.slotRefreshProjectOverivew();
        QTreeWidget* list = accounts.getStartPage()->getOverview().getTree();
        list->clearSelection();
        // The search is recursive because rows can lie below others. value(0) returns null when
        // nothing matches, which the check below turns into a failure with the name in it.
        QTreeWidgetItem* row =
            list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, bv::ProjectOverviewWidget::NameColumn)
                .value(0);
        ASSERT_NE(row, nullptr) << name.toStdString();
        row->setSelected(true);
    };
    // Names the copy or the new name in the dialog; an overwrite is confirmed, and the prompt after it recorded.
    QString prompt;
    // Parent of the timers created in the handlers below. It is declared after prompt and so
    // destroyed before it, which deletes a timer that is still running before the text it writes
    // to is gone.
    const auto modalOwner = std::make_unique<QObject>();
    const auto nameIt = [&](const QString& name, bool overwrite) {
        // Name and overwrite are copied, since the handler runs after nameIt has returned, when
        // the slot opens its dialog.
        whenModal([this, &prompt, &modalOwner, name, overwrite](QWidget& modal) {
            auto* dialog = dynamic_cast<ProjectNameDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->getNameEdit()->setText(name);
            // The overwrite question is opened by slotConfirm() further down, so its handler has
            // to be set before that call.
            if (overwrite)
                whenModal([&prompt, &modalOwner](QWidget& question) {
                    auto* box = qobject_cast<QMessageBox*>(&question);
                    ASSERT_NE(box, nullptr);
                    EXPECT_THAT(box->text().toStdString(), testing::HasSubstr("overwrite"));
                    // Until the name dialog has closed, it is still the active modal widget.
                    auto* refusal = new QTimer(modalOwner.get());
                    // Looks at the active modal widget on each tick. While that is still the name
                    // dialog the cast gives null, and the tick passes without effect.
                    QObject::connect(refusal, &QTimer::timeout, [refusal, &prompt] {
                        auto* next = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                        if (!next || !next->isVisible())
                            return;
                        // Stopped before the click, so that no later tick presses a button in some
                        // other message box. The text is read first as well, while the box is sure
                        // to exist.
                        refusal->stop();
                        prompt = next->text();
                        next->buttons().front()->click();
                    });
                    // Started before "Yes" is pressed, because the refusal is a modal box that
                    // appears afterwards and has to find the timer already running.
                    refusal->start(1);
                    box->button(QMessageBox::Yes)->click();
                });
            dialog->slotConfirm();
        });
    };

    // The open project is not deleted for a copy onto its name, even though the user owns it.
    select("Target");
    // The name of the open project is given for a copy of another one, and the overwrite is
    // confirmed, so the refusal has to come after the user's consent.
    nameIt("Source", true);
    client.slotCopyProject();
    EXPECT_EQ(prompt.toStdString(), "The project with the name \"Source\" is currently opened by user: \"ida\".");
    EXPECT_EQ(projects.getProjectCollection("Source"), sourceCollection);
    EXPECT_EQ(client.getCurrentProjectInfo().getProjectName(), "Source");
    EXPECT_FALSE(session.getSessionID().empty());

    // A copy under a free name is a project of its own, which is listed and not opened.
    prompt.clear();
    select("Target");
    nameIt("Copy", false);
    client.slotCopyProject();
    EXPECT_TRUE(prompt.isEmpty()) << prompt.toStdString();
    bool isOwner = false;
    EXPECT_TRUE(projects.projectExists("Copy", isOwner));
    EXPECT_TRUE(projects.projectExists("Target", isOwner));
    // Different collections show that the copy has data of its own and is not a second name for
    // the same data.
    EXPECT_NE(projects.getProjectCollection("Copy"), projects.getProjectCollection("Target"));
    EXPECT_TRUE(accounts.getStartPageProjectNames().contains("Copy"));
    EXPECT_EQ(client.getCurrentProjectInfo().getProjectName(), "Source");

    // Renaming the open project closes it and opens it again under the new name.
    select("Source");
    nameIt("Renamed", false);
    client.slotRenameProject();
    EXPECT_TRUE(prompt.isEmpty()) << prompt.toStdString();
    EXPECT_FALSE(projects.projectExists("Source", isOwner));
    // The collection stays the same, so renaming changes the name and leaves the stored data where
    // it is.
    EXPECT_EQ(projects.getProjectCollection("Renamed"), sourceCollection);
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Renamed");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    EXPECT_EQ(window.windowTitle().toStdString(), "Renamed - Bravine");

    // Opening it again only says so, and opening one that has gone away leaves the open one alone.
    const std::string sessionID = session.getSessionID();
    // Runs the action with a handler waiting and returns the text of the message box it raised.
    // Without a box the result is empty, and the comparison with the expected message fails. The
    // local text may be captured by reference because the box is answered while the action runs.
    const auto promptOf = [this](const std::function<void()>& action) {
        QString text;
        whenModal([&text](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            box->buttons().front()->click();
        });
        action();
        return text.toStdString();
    };
    EXPECT_EQ(promptOf([&] { client.slotOpenSpecificProject("Renamed", ""); }),
              "The project with the name \"Renamed\" is already opened in this instance.");
    // Deleted directly through ProjectManagement and not through the client's window, as if
    // another user had removed it.
    ASSERT_TRUE(projects.deleteProject("Copy"));
    EXPECT_EQ(promptOf([&] { client.slotOpenSpecificProject("Copy", ""); }),
              "Unable to access this project. The access permission might have been changed or the project has been "
              "deleted.");
    EXPECT_EQ(session.getSessionID(), sessionID);
    EXPECT_EQ(client.getCurrentProjectInfo().getProjectName(), "Renamed");

    session.closeProject(false);
    EXPECT_TRUE(m_exitCodes.empty());
}

// Closes a project while one of its services cannot end, opens it again, and lets the service go
// once the client says that it is waiting. The release depends on what the client shows and not on
// a time, so the test does not rely on the machine's speed.
TEST_F(SessionBackEnd, AProjectJustClosedOpensAgainOnceItsSessionHasEnded)
{
    registerAndLogIn("joan", "a passphrase of joan's");
    AppBase& client = AppBase::instance();
    ExternalServicesComponent& session = component();
    ProjectManagement projects(client.getLoginData());
    ASSERT_TRUE(projects.createProject("Circuit", "Hierarchical", {}));
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);
    client.slotOpenSpecificProject("Circuit", "");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));

    // A service of the session is still ending when the user opens the project again. It ends once the client shows
    // that it waits, so that the wait is seen however long the steps before it take.
    HeldService slowToEnd(session.getServiceFromName("ProjectTreeService")->getServiceURL());
    // Without a held process the session could end at once and the wait would never be shown, so
    // the test stops here.
    ASSERT_TRUE(slowToEnd.isHolding());
    const QString waiting = "Waiting for the project \"Circuit\" to be closed";

    // What the status bar says while the project opens again, and any prompt.
    std::set<std::string> statusTexts;
    // Declared after the service and the texts that its handler uses, so it is destroyed before
    // them and cannot fire on something that is gone.
    QTimer watch;
    // Records each visible text of the status bar. insert() reports true only the first time a
    // text is seen, so the picture and the release happen once, at the first sight of the waiting
    // message.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (const bv::Label* label : client.getStatusBar()->getStatusBar()->findChildren<bv::Label*>())
            if (label->isVisible() && !label->text().isEmpty() &&
                statusTexts.insert(label->text().toStdString()).second && label->text() == waiting) {
                // Taken before the release, since the message can disappear as soon as the service
                // is able to end.
                screenshot(window, "DesktopClient-WaitingForAClosingProject");
                slowToEnd.release();
            }
    });
    watch.start(5);
    QString prompt;
    // No prompt is expected. If one comes up, its text is kept and shown by the check after the
    // project has been opened.
    whenModal([&prompt](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal))
            prompt = box->text();
    });

    session.closeProject(false);
    std::string holder;
    bool isClosing = false;
    // After the close the project still counts as opened by the same user, and isClosing tells
    // this state from one where someone is working in it.
    ASSERT_TRUE(session.projectIsOpened("Circuit", holder, &isClosing));
    EXPECT_EQ(holder, "joan");
    EXPECT_TRUE(isClosing);
    // The wait happens inside this call, which has to keep the event loop running: otherwise the
    // timer could not fire, the service would stay stopped and the wait could not end.
    client.slotOpenSpecificProject("Circuit", "");
    EXPECT_TRUE(prompt.isEmpty()) << prompt.toStdString();
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Circuit");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    EXPECT_THAT(statusTexts, testing::Contains(waiting.toStdString()));
    // Writes isClosing anew, so the true from the call before the reopening is replaced by the
    // state of the new session.
    EXPECT_TRUE(session.projectIsOpened("Circuit", holder, &isClosing));
    EXPECT_FALSE(isClosing);

    session.closeProject(false);
    EXPECT_TRUE(m_exitCodes.empty());
}

// Takes each name through the same round: create under a plain name, rename in the dialog, open,
// copy, open the copy, and open the first one again. No project is closed in between, so each
// opening is also a switch.
TEST_F(SessionBackEnd, ProjectsNamedWithAnyPrintableTextOpenRenameCopySaveAndReopen)
{
    registerAndLogIn("kathleen", "a passphrase of kathleen's");
    AppBase& client = AppBase::instance();
    ExternalServicesComponent& session = component();
    ProjectManagement projects(client.getLoginData());
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1366, 768);
    show(window);
    auto& accounts = static_cast<AccountsComponent&>(*AccountsInterface::instance());
    bv::ProjectOverviewWidget& overview = accounts.getStartPage()->getOverview();

    // Selects the project in the start page's list, which then shows its details.
    const auto select = [&](const std::string& name) {
        client.slotRefreshProjectOverivew();
        QTreeWidget* list = overview.getTree();
        list->clearSelection();
        QTreeWidgetItem* row = list->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchRecursive,
                                               bv::ProjectOverviewWidget::NameColumn)
                                   .value(0);
        ASSERT_NE(row, nullptr) << name;
        row->setSelected(true);
        // The details are read in the background.
        EXPECT_TRUE(waitUntil([&] { return overview.getPreviewBox().getDetail(0).toStdString() == name; })) << name;
        // Repeats the condition of the wait because a failed comparison prints the text that was
        // shown, which a timeout alone does not.
        EXPECT_EQ(overview.getPreviewBox().getDetail(0).toStdString(), name);
    };
    const auto nameIt = [this](const std::string& name) {
        whenModal([name](QWidget& modal) {
            auto* dialog = dynamic_cast<ProjectNameDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->getNameEdit()->setText(QString::fromStdString(name));
            dialog->slotConfirm();
        });
    };
    // The search with an empty text runs first, with a limit of 1000 projects, and its list is not
    // used: the access time is then asked for by name.
    const auto lastAccess = [&](const std::string& name) {
        std::list<bv::ProjectInformation> found;
        bool limitReached = false;
        EXPECT_TRUE(projects.findProjects("", 1000, found, limitReached));
        return projects.getProjectInformation(name).getLastAccessTime();
    };
    // Opens the project, lets its services set up and save, and checks what the user sees of its name.
    const auto open = [&](const std::string& name) {
        // Taken before the opening and compared at the end, which shows that the opening was
        // recorded under exactly this name. Zero would mean that there is no time for it.
        const int64_t before = lastAccess(name);
        ASSERT_NE(before, 0) << name;
        // The catalogue keeps milliseconds.
        QTest::qWait(5);
        client.slotOpenSpecificProject(QString::fromStdString(name), "");
        ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), name);
        ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); })) << name;
        EXPECT_EQ(window.windowTitle().toStdString(), name + " - Bravine");
        EXPECT_FALSE(session.isModelModified()) << name;
        EXPECT_TRUE(session.saveProject()) << name;
        EXPECT_GT(lastAccess(name), before) << name;
        std::string holder;
        EXPECT_TRUE(session.projectIsOpened(name, holder)) << name;
    };

    // In UTF-8 the phrase is 38 bytes long, because each of its three umlauts takes two. Four
    // repetitions give 152 bytes, and cutting to 150 removes the final comma and blank, so the
    // text ends after a whole "ü". Changing the phrase or the length can split a character.
    std::string longLine;
    while (longLine.size() < 150)
        longLine += "Eine lange Zeile mit Umlauten äöü, ";
    longLine.resize(150);
    // Each name holds something that another layer could treat as its own syntax: path separators
    // and dots, shell substitutions, URL escapes, quotes, a long text of several bytes per
    // character, and scripts other than Latin.
    const std::string names[] = {"Test: Doppelpunkt", "a/b/../c", ".", "$HOME $(id) `id`", "#1 & 50%25 + x=y",
                                 "\"double\" and 'single' quotes", longLine, "Ωμέγα 漢字 кириллица"};
    for (size_t number = 0; number < std::size(names); ++number) {
        const std::string& name = names[number];
        // A fresh plain project for each round, so the special name is typed into the name dialog
        // and not passed straight to createProject.
        const std::string plain = "Plain " + std::to_string(number);
        ASSERT_TRUE(projects.createProject(plain, "Hierarchical", {}));
        select(plain);
        nameIt(name);
        client.slotRenameProject();
        bool isOwner = false;
        ASSERT_TRUE(projects.projectExists(name, isOwner)) << name;
        EXPECT_FALSE(projects.projectExists(plain, isOwner));

        open(name);
        // The suffix adds 7 bytes, so the copy of the long line has a name of 157 bytes.
        const std::string copy = name + " (copy)";
        select(name);
        nameIt(copy);
        client.slotCopyProject();
        ASSERT_TRUE(projects.projectExists(copy, isOwner)) << copy;
        EXPECT_NE(projects.getProjectCollection(copy), projects.getProjectCollection(name));
        open(copy);
        // Switches back from the copy to the first project, which has to save and set up a second
        // time with a later access time than before.
        open(name);
        select(name);
    }
    session.closeProject(false);
    EXPECT_TRUE(m_exitCodes.empty());
}

TEST_F(SessionBackEndOnALaptop, EveryWindowDialogAndRibbonGroupFitsTheScreen)
{
    // At its first showing a login dialog, in either mode, lies on the screen.
    {
        LogInDialog dialog;
        show(dialog);
        expectFitsTheScreen(dialog, "Login");
        dialog.slotToggleLogInAndRegisterMode();
        // Gives the dialog time in the event loop to lay itself out again for the additional field
        // before it is measured.
        QTest::qWait(50);
        expectFitsTheScreen(dialog, "Registration");
    }
    registerAndLogIn("margaret", "a passphrase of margaret's");
    AppBase& client = AppBase::instance();
    ExternalServicesComponent& session = component();
    const LoginData login = client.getLoginData();
    ProjectManagement projects(login);
    ASSERT_TRUE(projects.createProject("Antenna", "3D Simulation", {}));
    ASSERT_TRUE(projects.createProject("Filter", "Hierarchical", {}));
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    const QRect area = window.screen()->availableGeometry();
    // Makes sure that nothing is reserved on the virtual screen, so the measurements below are
    // taken against the full 1366 by 768 pixels.
    ASSERT_EQ(area.size(), QSize(1366, 768));
    window.setGeometry(area);
    show(window);
    // A window cannot be made smaller than its layout allows, so a larger minimum would push it
    // past the edge of the screen whatever geometry it is given.
    EXPECT_LE(window.minimumSizeHint().width(), area.width());
    EXPECT_LE(window.minimumSizeHint().height(), area.height());

    auto& accounts = static_cast<AccountsComponent&>(*AccountsInterface::instance());
    const auto select = [&](const QString& name) {
        client.slotRefreshProjectOverivew();
        QTreeWidget* list = accounts.getStartPage()->getOverview().getTree();
        list->clearSelection();
        QTreeWidgetItem* row =
            list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, bv::ProjectOverviewWidget::NameColumn)
                .value(0);
        ASSERT_NE(row, nullptr) << name.toStdString();
        row->setSelected(true);
    };
    // Opens the dialog, checks and keeps a picture of it, and closes it unanswered.
    std::vector<std::string> seen;
    // Window titles by the same names as in seen, compared at the end for the two settings
    // dialogs.
    std::map<std::string, QString> titles;
    const auto check = [&](const std::string& what, const std::function<void()>& open) {
        // The name is copied because the handler may run after check has returned: a queued action
        // shows its dialog later, from the event loop.
        whenModal([&seen, &titles, what](QWidget& modal) {
            // Leaves time for the dialog to be laid out and placed before its geometry is read.
            QTest::qWait(100);
            expectFitsTheScreen(modal, what);
            screenshot(modal, QString::fromStdString("Laptop-" + what));
            seen.push_back(what);
            titles[what] = modal.windowTitle();
        });
        open();
    };
    // Every page of the ribbon shows all of its groups, and every button whole.
    const auto checkRibbon = [&](const std::string& state) {
        auto* ribbon = window.findChild<tt::TabToolbar*>();
        ASSERT_NE(ribbon, nullptr);
        QTabWidget* tabs = ribbon->GetTabWidget();
        for (int index = 0; index < tabs->count(); ++index) {
            // A page has to be in front to be measured, because visibility and size are those of
            // the page that is shown.
            tabs->setCurrentIndex(index);
            auto* page = qobject_cast<tt::Page*>(tabs->widget(index));
            ASSERT_NE(page, nullptr);
            QTest::qWait(100);
            const std::string name = tabs->tabText(index).toStdString();
            // Compares the width that the groups need with the width that is visible. If they need
            // more, the page would scroll, which the next check catches as it is drawn.
            EXPECT_LE(page->widget()->minimumSizeHint().width(), page->viewport()->width()) << state << ": " << name;
            EXPECT_FALSE(page->horizontalScrollBar()->isVisible()) << state << ": " << name;
            for (const QToolButton* button : page->findChildren<QToolButton*>()) {
                if (!button->isVisibleTo(page))
                    continue;
                // Mapped to the viewport, whose rectangle starts at 0, 0. In a viewport 1366
                // pixels wide, a button 40 pixels wide at x = 1340 would end at 1379 and fail.
                const QRect shown(button->mapTo(page->viewport(), QPoint()), button->size());
                EXPECT_TRUE(page->viewport()->rect().contains(shown))
                    << state << ": " << name << ":" << button->text().toStdString();
            }
            screenshot(window, QString::fromStdString("Laptop-" + state + "-" + name));
        }
        // Returns to the first page, so that what follows starts from the same state whatever
        // number of pages there were.
        tabs->setCurrentIndex(0);
    };

    checkRibbon("StartPage");
    check("CreateProject", [&] { client.slotCreateProject(); });
    // The rename, copy, access and owner dialogs act on the selected row, so a project has to be
    // selected before they are opened.
    select("Antenna");
    check("RenameProject", [&] { client.slotRenameProject(); });
    check("CopyProject", [&] { client.slotCopyProject(); });
    check("ManageAccess", [&] { client.slotManageProjectAccess(); });
    check("ManageOwner", [&] { client.slotManageProjectOwner(); });
    check("ManageGroups", [&] { accounts.showManageGroupsDialog(login, &window); });
    check("AccessToken", [&] { accounts.showAccessTokenDialog(login, &window); });
    check("EditProjectInformation",
          [&] { accounts.showEditProjectInformationDialog(login, "Antenna", "127.0.0.1:1", "Test.Done", &window); });
    check("SelectProject", [&] { accounts.showSelectProjectDialog(R"({"Title":"Choose"})", &window); });
    check("CompareProjects", [&] { accounts.showProjectCompareSetupDialog(R"({"Title":"Compare"})", &window); });
    check("Settings", [&] { UserSettings::instance().showDialog(); });

    // A "3D Simulation" project, with its services' pages and settings.
    client.slotOpenSpecificProject("Antenna", "");
    ASSERT_EQ(client.getCurrentProjectInfo().getProjectName(), "Antenna");
    ASSERT_TRUE(waitUntil([&] { return session.isServicesUiSetupCompleted(); }));
    QTest::qWait(500);
    checkRibbon("Project");
    // Checked a second time because the services of an open project add settings of their own to
    // the dialog.
    check("ProjectSettings", [&] { UserSettings::instance().showDialog(); });
    check("EditProjectInformationOfTheOpenProject",
          [&] { accounts.showEditProjectInformationDialog(login, "Antenna", "127.0.0.1:1", "Test.Done", &window); });
    // What the project's services open: property dialogs, a single value, the model library, their messages and
    // reports, and the file dialogs. A service's text can be as long as its log.
    const auto send = [&](const std::string& what, const std::string& action, const bv::Serializable* config,
                          const std::map<std::string, std::string>& members = {}) {
        // Builds the message as a service would send it: the action, a configuration if the dialog
        // has one, and the remaining members as strings.
        bv::JsonDocument message;
        message.add(bv::keys::Action, action);
        // Null for requests that consist of strings alone, such as the report and the two file
        // dialogs.
        if (config)
            message.add(bv::keys::ui::Config, *config);
        for (const auto& [key, value] : members)
            message.add(key, value);
        // queueAction returns before the dialog appears, so the count is taken first and the wait
        // below ends when the handler has added this dialog. Otherwise the next message could be
        // queued while this dialog is still open.
        const size_t before = seen.size();
        check(what, [&] { session.queueAction(message.toJson(), {}); });
        EXPECT_TRUE(waitUntil([&] { return seen.size() > before; })) << what;
    };
    // 120 lines are more than a screen 768 pixels high can show at once, so the windows with this
    // text have to scroll it and keep their buttons in reach.
    std::string report;
    for (int line = 1; line <= 120; ++line)
        report += "Port " + std::to_string(line) + ": the mode solver found no mode below the cut-off frequency.\n";
    bv::PropertyDialogCfg properties;
    properties.setTitle("Port Settings");
    {
        bv::PropertyGridCfg grid;
        bv::PropertyGroup* group = grid.addRootGroup("Port");
        // Even at 13 pixels a row, 60 properties need 780 pixels, more than the screen has. The
        // long names test the width in the same way.
        for (int number = 1; number <= 60; ++number)
            group->addProperty<bv::PropertyDouble>("Steps on bounding sphere circumference " + std::to_string(number),
                                                   1.0 * number);
        // The group belongs to the grid that is moved here, so its pointer is not used after this
        // line.
        properties.setGridConfig(std::move(grid));
    }
    send("ServicePropertyDialog", bv::actions::ui::PropertyDialog, &properties,
         {{bv::keys::ui::SenderUrl, "127.0.0.1:1"}, {bv::keys::ui::CallbackAction, "Port.Set"}});
    bv::OnePropertyDialogCfg value;
    value.setTitle("Frequency");
    // The configuration takes ownership of the property through the unique_ptr.
    value.setProperty(std::make_unique<bv::PropertyString>("Frequency of the far-field monitor", "1 GHz"));
    send("ServiceOnePropertyDialog", "UI.OnePropertyDialog", &value, {{bv::keys::ui::CallbackAction, "Monitor.Set"}});
    bv::ModelLibraryDialogCfg library;
    library.setTitle("Model Library");
    // With 200 entries the list cannot be shown whole, so it has to scroll inside its dialog.
    for (int number = 1; number <= 200; ++number)
        library.addModel(bv::LibraryModel("Coaxial connector " + std::to_string(number), "Connector", "Shape"));
    send("ServiceModelLibrary", "UI.ModelDialog", &library,
         {{bv::keys::ui::SenderUrl, "127.0.0.1:1"}, {"Collection.Name", "Library"}, {bv::keys::ui::Info, ""},
          {"DB.Username", ""}, {"DB.Password", ""}, {"Database.URL", ""}, {"PropertyName", "Model"}});
    bv::MessageDialogCfg question;
    question.setTitle("Ports");
    // The question stands after the long report, and the check in expectFitsTheScreen covers the
    // "Yes" and "No" buttons below it.
    question.setText(report + "Go on?");
    question.setButtons(bv::MessageDialogCfg::BasicButtons{bv::MessageDialogCfg::Yes, bv::MessageDialogCfg::No});
    send("ServiceMessageDialog", "UI.MessageDialog", &question);
    send("ServiceReport", bv::actions::ui::ReportError, nullptr, {{bv::keys::ui::Message, report}});
    send("ServiceFileForReading", bv::actions::ui::RequestFileForReading, nullptr,
         {{bv::keys::ui::DialogTitle, "Import STEP File"}, {bv::keys::ui::FileMask, "STEP files (*.stp *.step)"},
          {bv::keys::ui::SenderUrl, "127.0.0.1:1"}, {bv::keys::ui::CallbackAction, "Import.Step"}});
    send("ServiceFileForStoring", bv::actions::ui::SelectFileForStoring, nullptr,
         {{bv::keys::ui::DialogTitle, "Export Result"}, {bv::keys::ui::FileMask, "CSV files (*.csv)"},
          {bv::keys::ui::SenderUrl, "127.0.0.1:1"}, {bv::keys::ui::CallbackAction, "Export.Csv"}});
    // Eleven dialogs from the start page, two with the project open and seven sent as service
    // messages make 20. A dialog added to or taken from this test changes the number.
    EXPECT_EQ(seen.size(), 20u);
    // Named after what the user asked for, not after the program.
    EXPECT_EQ(titles["Settings"], "Settings");
    EXPECT_EQ(titles["ProjectSettings"], "Settings");

    session.closeProject(false);
    EXPECT_TRUE(m_exitCodes.empty());
}
