/*
 * Drives the client's account and project code against a running back end and checks both what the
 * dialogs show and what the database holds. The fixture starts a server, points the settings at it
 * and installs the accounts component. The first test is one long story in which later stages use
 * the users, groups and projects that earlier ones left, so its blocks cannot be reordered or run
 * alone. The second test covers the login with a Kerberos ticket. Windows that block are answered
 * by a callback handed to whenModal before the action that opens them.
 */
#include "BackEndFixture.h"
#include "ClientFixture.h"
#include "LoginSettings.h"

#include "BVCommunication/Actions/CredentialRefusals.h"
#include "BVCommunication/Actions/Credentials.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCrypto/Stores/CryptoKeyStoreFileSystem.h"
#include "BVCrypto/Stores/GlobalCryptoKeyStore.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/Inputs/TagListWidget.h"
#include "BVWidgets/Pictures/ImagePainterWidget.h"
#include "BVWidgets/Versions/VersionGraph.h"
#include "BVWidgets/Versions/VersionGraphManager.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Accounts/LogInDialog.h"
#include "DesktopClient/Accounts/SignOn.h"
#include "DesktopClient/Accounts/TokenGenerationDialog.h"
#include "DesktopClient/Accounts/UserManagement.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/AccountsComponent.h"
#include "DesktopClient/Projects/EditProjectInformationDialog.h"
#include "DesktopClient/Projects/ManageAccess.h"
#include "DesktopClient/Projects/ManageGroups.h"
#include "DesktopClient/Projects/ManageOwner.h"
#include "DesktopClient/Projects/MembershipTable.h"
#include "DesktopClient/Projects/ProjectCompareSetupDialog.h"
#include "DesktopClient/Projects/ProjectFile.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/ProjectNameDialog.h"
#include "DesktopClient/Projects/ProjectOverviewPreviewBox.h"
#include "DesktopClient/Projects/ProjectOverviewWidget.h"
#include "DesktopClient/Projects/SelectProjectDialog.h"
#include "DesktopClient/Projects/WelcomeWidget.h"
#include "ProgressReceiver.h"
#include "Support/Display/VirtualDisplay.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "TabToolbar/Page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <array>
#include <fstream>

using testing::HasSubstr;

namespace {

constexpr char projects[] = "Projects";

// Goes through the one shared connection, so a read or write has the rights of whichever user
// connected last.
bv::mongo::Collection collection(const std::string& name)
{
    return DataStorageAPI::ConnectionAPI::getInstance().getCollection(projects, name);
}

/// The start page holds an OpenGL widget, which needs an X server.
struct OnVirtualDisplay {
    // As the first base of the fixture this is constructed before ClientTest, so the display and
    // the platform variable are in place before the client's part of the fixture starts.
    OnVirtualDisplay()
    {
        bv::test::useVirtualDisplay();
        qputenv("BRAVINE_TEST_PLATFORM", "xcb");
    }
};

/// The client's real accounts and dialogs against a real back end, with the settings in a private folder. With
/// single sign-on the back end accepts the users of a Kerberos realm, and the stored service is of that kind.
template <bool singleSignOn>
class BackEndClientTest : private OnVirtualDisplay, public ClientTest {
protected:
    // The members are complete before this body runs, which is why the server can already be asked
    // for its port.
    BackEndClientTest()
    {
        chooseHubInSettings(m_configuration.getPath(), m_backEnd.getHubPort(), singleSignOn);
        AccountsInterface::install(std::make_unique<AccountsComponent>());
    }

    // Looks in the first two columns, since the tables of groups, members and owners do not all
    // keep the name in the same one. The first match wins, and -1 means that the name is not
    // listed.
    static int rowOf(const MembershipTable& table, const QString& name)
    {
        for (int row = 0; row < table.rowCount(); row++)
            if (table.getText(row, 1) == name || table.getText(row, 0) == name)
                return row;
        return -1;
    }

    // Null when the cell has no widget or the widget holds no check box. The tests use the result
    // directly, so the row must be a valid one.
    static QCheckBox* checkBoxAt(const MembershipTable& table, int row)
    {
        QWidget* cell = table.cellWidget(row, 0);
        return cell ? cell->findChild<QCheckBox*>() : nullptr;
    }

    // Destruction runs in reverse order of these declarations, so the server goes first and both
    // folder objects outlive it.
    bv::ScratchFolder m_configuration{"accounts-settings"};
    bv::ScratchFolder m_files{"accounts-files"};
    BackEndServer m_backEnd{singleSignOn};
};

// TEST_F uses the fixture's class name as the name of the suite, so each form of the template gets
// a plain class of its own.
class AccountsBackEnd : public BackEndClientTest<false> {};
class SingleSignOnBackEnd : public BackEndClientTest<true> {};

/// A project with every stored form: plain documents, a document above the database's limit of 16 MiB in the
/// store that all projects share, one in the project's own file store, and results. Users only read the shared store,
/// into which earlier versions wrote, so the administrator writes there.
void fillProject(const std::string& collectionName, const LoginData& login, const std::string& administratorPassword)
{
    const bv::mongo::Collection documents = collection(collectionName);
    // The count is read before each insert, so in an empty collection the three documents get the
    // ids 1, 2 and 3.
    for (const char* name : {"Box", "Cylinder", "Sphere"})
        documents.insertOne(
            bv::bson::document("EntityID", int64_t(documents.count() + 1), "Version", int64_t(1), "Name", name));

    // 2,200,000 doubles of 8 bytes are 17,600,000 bytes, which is more than 16 MiB or 16,777,216
    // bytes, so this document cannot be stored as a plain one.
    const std::vector<double> points(2'200'000, 0.5);
    const bv::bson::Document mesh = bv::bson::document("EntityID", int64_t(10), "Name", "Mesh", "Points", points);
    DataStorageAPI::ConnectionAPI::establishConnection(login.databaseUrl, "admin", administratorPassword);
    const bv::bson::ObjectId shared = DataStorageAPI::DocumentAPI::InsertDocumentUsingGridFs(mesh, collectionName);
    // Everything from here on is written with the user's own rights again. The insert that has to
    // throw proves that the switch back took effect; without it the rest of the test would run as
    // the administrator.
    DataStorageAPI::ConnectionAPI::establishConnection(login.databaseUrl, login.sessionUser, login.sessionPassword);
    EXPECT_THROW(DataStorageAPI::DocumentAPI::InsertDocumentUsingGridFs(mesh, collectionName), std::exception);
    // InsertType 3 marks a reference into the shared store, and FileId names the file there. The
    // version is a 32-bit integer on purpose of the later check that an import brings it back as a
    // 64-bit one.
    documents.insertOne(
        bv::bson::document("EntityID", int64_t(10), "Version", int32_t(2), "InsertType", int32_t(3), "FileId", shared));

    const bv::bson::Document curve =
        bv::bson::document("EntityID", int64_t(11), "Name", "Curve", "Points", std::vector<double>(1000, 1.5));
    bv::bson::Builder reference;
    const bv::bson::ObjectId own =
        DataStorageAPI::DocumentAPI::InsertDocumentUsingGridFs(curve, collectionName, reference);
    // InsertType 4 marks a reference into the project's own file store, in contrast to the 3
    // above. With this document the collection holds five: three plain ones and two references.
    reference.append("EntityID", int64_t(11)).append("Version", int64_t(3)).append("InsertType", int32_t(4));
    reference.append("FileId", own);
    documents.insertOne(reference.extract());

    const bv::mongo::Collection results = collection(collectionName + ".results");
    std::vector<bv::bson::Document> batch;
    // The 250 rows are counted again after the copy, in the exported file and after the import, so
    // a lost batch would show in one of those places.
    for (int index = 0; index < 250; index++)
        batch.push_back(bv::bson::document("Frequency", index * 1e6, "Value", index));
    results.insertMany(batch);
}

// Runs a Python script on the exported file and parses what it prints as JSON, so the format is
// checked by code that shares nothing with the client's own reader. If the script fails, its
// output is no JSON object, and the expectation prints that output as the reason.
bv::JsonDocument readWithPython(const std::string& path)
{
    bv::ProcessOptions options;
    options.program = "/usr/bin/python3";
    // -B keeps Python from writing its bytecode cache into the source folder.
    options.arguments = {
        "-B", (bv::test::sourceFolder() / "Services/DesktopClient/tests/read_project_file.py").string(), path};
    options.output = bv::ProcessOptions::Output::Capture;
    const bv::ChildProcess::Outcome outcome = bv::ChildProcess::run(options);
    bv::JsonDocument summary;
    summary.parse(outcome.output);
    EXPECT_TRUE(summary.IsObject()) << outcome.output;
    return summary;
}

// The stream is a temporary that closes at the end of its statement, so the file is complete on
// disk when the path is returned. Binary mode keeps the bytes as they are.
std::string writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace

TEST_F(AccountsBackEnd, RegisterLogInAndWorkOnProjects)
{
    // Capturing starts before the first dialog, because the checks at the end look for passwords
    // and missing icons in the messages of the whole test.
    bv::test::LogCapture log(bv::ALL_LOG_FLAGS);
    // Registration through the dialog.
    {
        LogInDialog dialog;
        show(dialog);
        dialog.slotToggleLogInAndRegisterMode();
        // Only visible fields are collected, so their number tells the mode: three for a
        // registration with name, password and repetition, two for a login.
        const std::vector<QLineEdit*> edits = visibleLineEdits(dialog);
        ASSERT_EQ(edits.size(), 3u);
        edits[0]->setText("ada");
        edits[1]->setText("correct horse");
        edits[2]->setText("correct horse");
        QString confirmation;
        // The answer has to be armed before the click. The box opens while the test waits below,
        // and it must be read and dismissed for the wait to end. The text goes to a local that is
        // read only after that wait.
        whenModal([&confirmation](QWidget& box) { confirmation = static_cast<QMessageBox&>(box).text(); });
        visibleButton(dialog, "Register")->click();
        ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isWorkerRunning(); }));
        EXPECT_EQ(confirmation, "The account was created successfully.");
        // A successful registration brings the dialog back to login mode by itself, so the next
        // step has to toggle it again.
        EXPECT_FALSE(dialog.isRegistrationMode());

        // A name that is taken is refused by the service's own reason, in place of a guess at one.
        dialog.slotToggleLogInAndRegisterMode();
        const std::vector<QLineEdit*> again = visibleLineEdits(dialog);
        ASSERT_EQ(again.size(), 3u);
        // Both password fields get the same text, which leaves the name as the only thing that can
        // be refused.
        for (QLineEdit* edit : again)
            edit->setText(edit == again[0] ? "ada" : "other horse");
        QString taken;
        whenModal([&taken](QWidget& box) { taken = static_cast<QMessageBox&>(box).text(); });
        visibleButton(dialog, "Register")->click();
        ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isWorkerRunning(); }));
        EXPECT_EQ(taken, "Registration failed:\nThis user name is already in use.");
        dialog.slotToggleLogInAndRegisterMode();
        ASSERT_FALSE(dialog.isRegistrationMode());

        // A wrong password is refused, and the dialog can be used again.
        const std::vector<QLineEdit*> login = visibleLineEdits(dialog);
        ASSERT_EQ(login.size(), 2u);
        // Only the password is typed here; the name field keeps what the earlier steps left in it.
        login[1]->setText("wrong horse");
        QString refusal;
        whenModal([&refusal](QWidget& box) { refusal = static_cast<QMessageBox&>(box).text(); });
        visibleButton(dialog, "Login")->click();
        ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isWorkerRunning(); }));
        EXPECT_EQ(refusal, "Login failed:\nInvalid Credentials.");
        // After a refusal the dialog stays open and holds no login data, so a caller cannot
        // mistake the attempt for a login.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.getLoginData().isValid());
    }

    // Login through the client's own sequence, which shows the dialog modally.
    AppBase& client = AppBase::instance();
    // The client has to be initialized before logIn, in the same order as in the program's own
    // start.
    ASSERT_TRUE(client.initialize());
    whenModal([](QWidget& modal) {
        const std::vector<QLineEdit*> edits = visibleLineEdits(modal);
        ASSERT_EQ(edits.size(), 2u);
        edits[0]->setText("ada");
        edits[1]->setText("correct horse");
        screenshot(modal, "LoginDialog");
        visibleButton(modal, "Login")->click();
        // The wait runs inside the callback, so logIn regains control only after the dialog has
        // closed.
        ASSERT_TRUE(waitUntil([&modal] { return !modal.isVisible(); }));
    });
    ASSERT_TRUE(client.logIn());
    const LoginData login = client.getLoginData();
    ASSERT_TRUE(login.isValid());
    EXPECT_EQ(login.userName, "ada");
    // The login data carries the password in a changed form, never as it was typed.
    EXPECT_NE(login.encryptedUserPassword, "correct horse");

    // Settings: one document per name, and the recent projects most recent first, ten at most.
    {
        UserManagement settings(login);
        EXPECT_EQ(settings.restoreSetting("Never"), "");
        // Storing a name twice overwrites the first value: the second text is read back, and the
        // count of documents for "Layout" stays at 1.
        ASSERT_TRUE(settings.storeSetting("Layout", "first"));
        ASSERT_TRUE(settings.storeSetting("Layout", "second"));
        EXPECT_EQ(settings.restoreSetting("Layout"), "second");
        EXPECT_EQ(DataStorageAPI::ConnectionAPI::getInstance()
                      .getCollection(UserManagement::databaseName, settings.getUserSettingsCollection())
                      .count(bv::bson::document("SettingName", "Layout")),
                  1);
        settings.storeListOfRecentProjects({"B", "A"});
        // "A" is in the list already, so it moves to the front and is not entered twice: B, A
        // becomes A, B.
        settings.addRecentProject("A");
        std::list<std::string> recent;
        settings.getListOfRecentProjects(recent);
        EXPECT_EQ(recent, (std::list<std::string>{"A", "B"}));
        // Nine more names on top of A and B would make eleven. The limit of ten drops the oldest,
        // B, which leaves K at the front and A at the back.
        for (const char* name : {"C", "D", "E", "F", "G", "H", "I", "J", "K"})
            settings.addRecentProject(name);
        settings.getListOfRecentProjects(recent);
        EXPECT_EQ(recent.size(), 10u);
        EXPECT_EQ(recent.front(), "K");
        EXPECT_EQ(recent.back(), "A");
        // The list is stored with "A" in it twice, to show that a removal takes out each
        // occurrence and not just the first.
        settings.storeListOfRecentProjects({"A", "X", "A"});
        settings.removeRecentProject("A");
        settings.getListOfRecentProjects(recent);
        EXPECT_EQ(recent, std::list<std::string>{"X"});
    }

    // Create, fill and list.
    ProjectManagement management(login);
    // An empty name is refused, and so is a name that is already in use.
    EXPECT_FALSE(management.createProject("", "Development", {}));
    ASSERT_TRUE(management.createProject("Alpha", "Development", {}));
    EXPECT_FALSE(management.createProject("Alpha", "Development", {}));
    // The project's documents lie in a collection whose name is looked up here, and the direct
    // database checks below need that name. An empty result would mean an unknown project.
    const std::string alpha = management.getProjectCollection("Alpha");
    ASSERT_FALSE(alpha.empty());
    fillProject(alpha, login, m_backEnd.getAdministratorPassword());

    // The project was created through management and not by the start page's own command, so the
    // page has to be told to read the list again.
    client.refreshWelcomeScreen();
    AccountsInterface& accounts = *AccountsInterface::instance();
    EXPECT_EQ(accounts.getStartPageProjectNames(), QStringList{"Alpha"});
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);
    // The preview beside the list shows the one selected project.
    bv::ProjectOverviewWidget& overview = static_cast<AccountsComponent&>(accounts).getStartPage()->getOverview();
    // The search is recursive because the tree can hold projects below other rows. value(0) gives
    // null when nothing is found, which the assertion turns into a clear failure before the row is
    // used.
    QTreeWidgetItem* alphaRow =
        overview.getTree()
            ->findItems("Alpha", Qt::MatchExactly | Qt::MatchRecursive, bv::ProjectOverviewWidget::NameColumn)
            .value(0);
    ASSERT_NE(alphaRow, nullptr);
    alphaRow->setSelected(true);
    // The preview follows the selection with a delay, so its text is waited for and not read at
    // once.
    ASSERT_TRUE(waitUntil([&overview] { return overview.getPreviewBox().getDetail(0) == "Alpha"; }));
    WelcomeWidget& startPage = *static_cast<AccountsComponent&>(accounts).getStartPage();
    for (WelcomeWidget::Button command : {WelcomeWidget::Open, WelcomeWidget::Copy, WelcomeWidget::Rename,
                                          WelcomeWidget::Delete, WelcomeWidget::Access, WelcomeWidget::Share})
        EXPECT_TRUE(startPage.getButton(command)->isEnabled()) << command;
    // A locked page turns off the project commands but leaves the view toggle usable. The lock has
    // to be lifted again, as the steps below click those commands.
    startPage.setWidgetLocked(true);
    EXPECT_FALSE(startPage.getButton(WelcomeWidget::Open)->isEnabled());
    EXPECT_FALSE(startPage.getButton(WelcomeWidget::Create)->isEnabled());
    EXPECT_TRUE(startPage.getButton(WelcomeWidget::ViewToggle)->isEnabled());
    startPage.setWidgetLocked(false);

    // Each project request of a start page runs the command that its maker gave for it, and no other.
    {
        // Each command raises its own counter. The array is captured by reference and the index by
        // value, so a command stays tied to its slot after counting has returned.
        std::array<int, 8> runs{};
        const auto counting = [&runs](size_t index) { return [&runs, index] { ++runs[index]; }; };
        const AccountsInterface::StartPageCommands commands{counting(0), counting(1), counting(2), counting(3),
                                                            counting(4), counting(5), counting(6), counting(7)};
        tt::Page ribbon(80, 3, nullptr);
        AccountsComponent other;
        // Both pointers are owned here. They are released in reverse order, so the page goes
        // before its container; a child widget that is deleted first leaves its parent, which then
        // does not delete it a second time.
        const std::unique_ptr<QWidget> container(other.createStartPage(ribbon, login, commands));
        const std::unique_ptr<WelcomeWidget> page(other.getStartPage());
        const std::pair<void (WelcomeWidget::*)(), size_t> requests[] = {
            {&WelcomeWidget::slotCreateProject, 0}, {&WelcomeWidget::slotOpenProject, 1},
            {&WelcomeWidget::slotCopyProject, 2},   {&WelcomeWidget::slotRenameProject, 3},
            {&WelcomeWidget::slotDeleteProject, 4}, {&WelcomeWidget::slotExportProject, 5},
            {&WelcomeWidget::slotAccessProject, 6}, {&WelcomeWidget::slotOwnerProject, 7},
        };
        // The counters are cleared for each request, and the whole array is compared, so a request
        // that also ran a second command would fail. Renaming, with index 3, has to give
        // 0,0,0,1,0,0,0,0.
        for (const auto& [request, index] : requests) {
            runs.fill(0);
            (page.get()->*request)();
            std::array<int, 8> expected{};
            expected[index] = 1;
            EXPECT_EQ(runs, expected) << index;
        }
    }

    // Alpha is still selected, so the button has a project to share. The link goes to the
    // clipboard and leads to the hub of this test's own server.
    startPage.getButton(WelcomeWidget::Share)->click();
    const QString link = QApplication::clipboard()->text();
    EXPECT_TRUE(link.startsWith("https://127.0.0.1:" + QString::fromStdString(m_backEnd.getHubPort()) + "/open?uri="))
        << link.toStdString();
    EXPECT_TRUE(link.contains("openproject")) << link.toStdString();

    // The view mode is the user's setting, kept in the database.
    startPage.getButton(WelcomeWidget::ViewToggle)->click();
    // Only this call writes the view mode to the database; the value is then read back through the
    // settings. The button names the mode that a click would lead to, so in list mode it offers
    // the tree.
    accounts.saveStartPageSettings(login);
    EXPECT_EQ(accounts.restoreSetting(login, WelcomeWidget::viewModeSetting), "List");
    EXPECT_EQ(startPage.getButton(WelcomeWidget::ViewToggle)->text(), "View as Tree");
    // A second click returns to the tree, so the saved value and the shown mode differ from here
    // on.
    startPage.getButton(WelcomeWidget::ViewToggle)->click();
    EXPECT_EQ(overview.getPreviewBox().getDetail(4), "ada");
    // The project has no picture yet, so the preview hides the image and does not show an empty
    // frame.
    EXPECT_FALSE(overview.getPreviewBox().getImage().isVisible());
    screenshot(window, "StartPage");
    alphaRow->setSelected(false);
    EXPECT_EQ(overview.getPreviewBox().getDetail(0), "");
    // Its check box selects it as well.
    alphaRow->setCheckState(bv::ProjectOverviewWidget::CheckColumn, Qt::Checked);
    ASSERT_TRUE(waitUntil([&overview] { return overview.getPreviewBox().getDetail(0) == "Alpha"; }));
    alphaRow->setCheckState(bv::ProjectOverviewWidget::CheckColumn, Qt::Unchecked);
    EXPECT_EQ(overview.getPreviewBox().getDetail(0), "");
    // With nothing selected, Open has no project to work on and is off, while Create needs none
    // and stays on.
    EXPECT_FALSE(startPage.getButton(WelcomeWidget::Open)->isEnabled());
    EXPECT_TRUE(startPage.getButton(WelcomeWidget::Create)->isEnabled());

    // Rename, then copy and delete the source, through the dialogs: the copy keeps all of it, its large document too.
    {
        RenameProjectDialog rename("Alpha", management);
        QString warning;
        whenModal([&warning](QWidget& box) { warning = static_cast<QMessageBox&>(box).text(); });
        // The name is still the old one on this first try, so confirming brings a warning and
        // leaves the dialog without a result. The second try with "Beta" goes through.
        rename.slotConfirm();
        EXPECT_THAT(warning.toStdString(), HasSubstr("must be different from the origin name"));
        rename.getNameEdit()->setText("Beta");
        rename.slotConfirm();
        ASSERT_EQ(rename.dialogResult(), bv::Dialog::Ok);
        // The dialog merely picks a name; the rename itself is a separate call with that name.
        ASSERT_TRUE(management.renameProject("Alpha", rename.getProjectName()));
    }
    // projectExists also writes into this flag whether the user owns the project, so the variable
    // is passed along on each call and read only where ownership matters.
    bool isOwner = false;
    EXPECT_FALSE(management.projectExists("Alpha", isOwner));
    EXPECT_TRUE(management.projectExists("Beta", isOwner));
    EXPECT_TRUE(isOwner);
    {
        CopyProjectDialog copy("Beta", management);
        EXPECT_EQ(copy.getProjectName(), "Beta - copy");
        copy.getNameEdit()->setText("Gamma");
        copy.slotConfirm();
        ASSERT_EQ(copy.dialogResult(), bv::Dialog::Ok);
        ASSERT_TRUE(management.copyProject("Beta", copy.getProjectName()));
    }
    // With the source deleted, whatever Gamma still holds has to be its own or in the shared
    // store. A copy that only pointed back at Beta's files would fail below.
    ASSERT_TRUE(management.deleteProject("Beta"));
    const std::string gamma = management.getProjectCollection("Gamma");
    // Five documents are the three plain ones and the two references.
    EXPECT_EQ(collection(gamma).count(), 5);
    EXPECT_EQ(collection(gamma + ".results").count(), 250);
    const auto sharedReference = collection(gamma).findOne(bv::bson::document("InsertType", int32_t(3)));
    ASSERT_TRUE(sharedReference);
    // Without a collection name the call reads from the shared store, where a reference of type 3
    // points. The import check further down names the collection and the database to read from a
    // project's own store.
    const bv::bson::Document mesh(
        DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(bv::bson::Value((*sharedReference)["FileId"])));
    EXPECT_EQ(mesh["Points"].getArray().count(), 2'200'000u);

    // Export, read by an independent reader, and import again.
    const std::string exported = (m_files.getPath() / "Gamma.bvproj").string();
    ProgressReceiver progress;
    // Export and import return the reason for a failure, so an empty text means success.
    ASSERT_EQ(management.exportProject("Gamma", exported, &progress), "");
    const bv::JsonDocument summary = readWithPython(exported);
    EXPECT_EQ(summary["version"].GetInt(), 3);
    EXPECT_STREQ(summary["type"].GetString(), "Development");
    // One marker stands for each document: 1 for Box, Cylinder and Sphere, then one each for the
    // mesh and the curve. The mesh is also the first large entry, hence its 2,200,000 points.
    EXPECT_EQ(bv::JsonDocument::of(summary["markers"]).toJson(), "[1,1,1,2,3]");
    EXPECT_EQ(summary["results"].GetInt(), 250);
    EXPECT_EQ(summary["large"][0]["points"].GetInt(), 2'200'000);
    EXPECT_EQ(summary["rest"].GetInt(), 0);

    ASSERT_EQ(management.importProject("Delta", exported, &progress), "");
    // Progress that is still queued as events gets delivered here, so the last value is in the
    // list before it is compared with 100.
    QCoreApplication::processEvents();
    EXPECT_EQ(progress.values.back(), 100);
    const std::string delta = management.getProjectCollection("Delta");
    EXPECT_EQ(collection(delta).count(), 5);
    EXPECT_EQ(collection(delta + ".results").count(), 250);
    // Equal byte counts show that the plain documents passed through the file without gaining,
    // losing or widening a field.
    for (const char* name : {"Box", "Sphere"})
        EXPECT_EQ(collection(delta).findOne(bv::bson::document("Name", name))->getBytes().size(),
                  collection(gamma).findOne(bv::bson::document("Name", name))->getBytes().size());
    // The document of the shared store comes back into the project's own.
    EXPECT_FALSE(collection(delta).findOne(bv::bson::document("InsertType", int32_t(3))));
    const auto importedReference =
        collection(delta).findOne(bv::bson::document("InsertType", int32_t(4), "EntityID", int64_t(10)));
    ASSERT_TRUE(importedReference);
    // A different file id shows that the import stored the mesh anew and did not reuse the
    // reference to the old file. The version went out as a 32-bit 2 and comes back as a 64-bit
    // integer.
    EXPECT_NE((*importedReference)["FileId"].getObjectId(), (*sharedReference)["FileId"].getObjectId());
    EXPECT_TRUE((*importedReference)["Version"].is(bv::bson::Type::Int64));
    std::vector<uint8_t> imported;
    DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(bv::bson::Value((*importedReference)["FileId"]), delta,
                                                        imported, ProjectManagement::projectsDatabase);
    EXPECT_EQ(bv::bson::Document(imported)["Points"].getArray().count(), 2'200'000u);

    // The project's information: stored at the credential service, but a service that cannot be reached keeps the
    // dialog open with the inputs.
    {
        // The first argument names a port on which nothing answers, so that request fails while
        // the login data still leads to the working credential service. That is why the dialog
        // reports a failure and the group is nevertheless found stored below.
        EditProjectInformationDialog information("127.0.0.1:1", "Project.SetInformation", login, "Delta");
        information.getGroupBox().setEditText("  Shelf ");
        information.getTagList().setTags({"antenna", "5G"});
        QString failure;
        whenModal([&failure](QWidget& box) { failure = static_cast<QMessageBox&>(box).text(); });
        information.slotConfirm();
        EXPECT_EQ(failure, "Could not update project information.");
        EXPECT_NE(information.dialogResult(), bv::Dialog::Ok);
        // Blanks around the typed group are cut off: "  Shelf " becomes "Shelf".
        EXPECT_EQ(information.getInformation().getProjectGroup(), "Shelf");
    }
    std::list<std::string> stored{"Delta"};
    // The information is read from the service first, for the names in the list;
    // getProjectInformation then answers from management for a single project.
    ASSERT_TRUE(management.readProjectsInfo(stored));
    EXPECT_EQ(management.getProjectInformation("Delta").getProjectGroup(), "Shelf");
    EXPECT_EQ(management.getProjectInformation("Delta").getTags(), (std::list<std::string>{"antenna", "5G"}));

    // A service's request for a project: one selection, and a double click confirms.
    {
        SelectProjectDialog select(bv::DialogCfg{});
        // Inside this block the name means the dialog's own list and hides the start page's
        // overview.
        bv::ProjectOverviewWidget& overview = select.getOverview();
        EXPECT_FALSE(select.getConfirmButton().isEnabled());
        EXPECT_EQ(overview.getAllProjects().size(), 2u); // Gamma and Delta
        EXPECT_EQ(select.getViewToggle().toolTip(), "Switch to List View");
        select.slotToggleViewMode();
        EXPECT_EQ(select.getViewToggle().toolTip(), "Switch to Tree View");
        QTreeWidget& tree = *overview.getTree();
        // After the toggle the projects are listed flat, so a search without recursion finds the
        // row at the top level.
        QTreeWidgetItem* delta =
            tree.findItems("Delta", Qt::MatchExactly, bv::ProjectOverviewWidget::NameColumn).value(0);
        ASSERT_NE(delta, nullptr);
        delta->setSelected(true);
        EXPECT_TRUE(select.getConfirmButton().isEnabled());
        // The signal is raised directly in place of a mouse event, and the dialog has to take it
        // as a confirmation.
        Q_EMIT tree.itemDoubleClicked(delta, bv::ProjectOverviewWidget::NameColumn);
        EXPECT_EQ(select.dialogResult(), bv::Dialog::Ok);
        EXPECT_EQ(select.getSelectedProject().getProjectName(), "Delta");
    }

    // The same through the entry that the session uses for a service's request.
    whenModal([](QWidget& modal) {
        QTreeWidget& tree = *static_cast<SelectProjectDialog&>(modal).getOverview().getTree();
        QTreeWidgetItem* gamma =
            tree.findItems("Gamma", Qt::MatchExactly | Qt::MatchRecursive, bv::ProjectOverviewWidget::NameColumn)
                .value(0);
        ASSERT_NE(gamma, nullptr);
        gamma->setSelected(true);
        static_cast<SelectProjectDialog&>(modal).slotConfirm();
    });
    // The call blocks until the callback above has confirmed the dialog, and then returns the name
    // of the chosen project. The cast in the callback relies on this entry showing a
    // SelectProjectDialog.
    EXPECT_EQ(accounts.showSelectProjectDialog(R"({"Title":"Choose"})", nullptr), "Gamma");

    // A comparison with a version of another project, in three steps.
    {
        ProjectCompareSetupDialog compare(bv::DialogCfg{});
        EXPECT_FALSE(compare.getNextButton().isEnabled());
        QTreeWidget& tree = *compare.getProjectList().getTree();
        QTreeWidgetItem* delta =
            tree.findItems("Delta", Qt::MatchExactly | Qt::MatchRecursive, bv::ProjectOverviewWidget::NameColumn)
                .value(0);
        ASSERT_NE(delta, nullptr);
        // Next is off until a target project is selected, and then leads to the choice of a
        // version.
        delta->setSelected(true);
        ASSERT_TRUE(compare.getNextButton().isEnabled());
        compare.slotNext();
        EXPECT_EQ(compare.getState(), ProjectCompareSetupDialog::SelectVersion);
        // Without a session no model service answers, so no version is chosen yet.
        EXPECT_FALSE(compare.getNextButton().isEnabled());
        // The graph is empty without a session, so its signal stands in for a user who picks
        // version 3. The events have to run before the dialog shows the summary.
        Q_EMIT compare.getVersionGraph().getGraph()->versionActivateRequest("3");
        QCoreApplication::processEvents();
        ASSERT_EQ(compare.getState(), ProjectCompareSetupDialog::Summary);
        EXPECT_EQ(compare.getSummaryText(2), "    (version: 3)");
        EXPECT_EQ(compare.getSummaryText(3), "Delta");

        // Results can be compared only along with data. Clearing the data box clears the results
        // box too, and no flag is left in the configuration; setting the data box again brings the
        // earlier tick for results back.
        EXPECT_FALSE(compare.getResultsBox().isEnabled());
        compare.getDataBox().setChecked(true);
        compare.getResultsBox().setChecked(true);
        compare.getDataBox().setChecked(false);
        EXPECT_FALSE(compare.getResultsBox().isChecked());
        EXPECT_EQ(compare.createConfig().getFlags(), bv::ProjectCompareConfig::ProjectCompareFlags());
        compare.getDataBox().setChecked(true);
        EXPECT_TRUE(compare.getResultsBox().isChecked());
        compare.getPropertiesBox().setChecked(true);
        const bv::ProjectCompareConfig config = compare.createConfig();
        EXPECT_EQ(config.getTargetProjectName(), "Delta");
        EXPECT_EQ(config.getTargetProjectVersion(), "3");
        // The three flags are tested together, so one box that did not reach the configuration is
        // enough to fail.
        EXPECT_TRUE(config.getFlags().has(bv::ProjectCompareConfig::CompareProperties |
                                          bv::ProjectCompareConfig::CompareData |
                                          bv::ProjectCompareConfig::CompareResults));

        // Going back drops the chosen version, so Next is off again until another one is picked.
        compare.slotBack();
        EXPECT_EQ(compare.getState(), ProjectCompareSetupDialog::SelectVersion);
        EXPECT_TRUE(compare.getTargetVersion().empty());
        EXPECT_FALSE(compare.getNextButton().isEnabled());
    }

    // Damaged and foreign files.
    std::ifstream whole(exported, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(whole)), {});
    // Half of a valid file still has a proper beginning, so the import gets as far as creating the
    // project before the data runs out.
    const std::string truncated =
        writeFile((m_files.getPath() / "short.bvproj").string(), content.substr(0, content.size() / 2));
    EXPECT_THAT(management.importProject("Epsilon", truncated, nullptr), HasSubstr("file corrupted"));
    // The import leaves what it created to the caller, which removes it.
    EXPECT_TRUE(management.projectExists("Epsilon", isOwner));

    std::ostringstream future;
    // The file holds nothing but the number 4. The version is judged before a project is created,
    // so Zeta must not exist afterwards.
    ProjectFile::writeInteger(future, 4);
    EXPECT_EQ(
        management.importProject("Zeta", writeFile((m_files.getPath() / "v4.bvproj").string(), future.str()), nullptr),
        "Wrong file version of the import data file: 4 (only supported up to 3)");
    EXPECT_FALSE(management.projectExists("Zeta", isOwner));

    std::ostringstream first;
    const bv::bson::Document plain = bv::bson::document("EntityID", int64_t(1), "Name", "Old");
    // The layout of version 1 is written by hand: the version, the number of documents, then for
    // the document its marker, its size and its bytes. It has no place for a project type, so the
    // import has to fall back to "Development".
    ProjectFile::writeInteger(first, 1);
    ProjectFile::writeInteger(first, 1);
    first.put(ProjectFile::PlainDocument);
    ProjectFile::writeInteger(first, plain.getByteCount());
    ProjectFile::writeBytes(first, plain.getBytes().data(), plain.getByteCount());
    EXPECT_EQ(
        management.importProject("Eta", writeFile((m_files.getPath() / "v1.bvproj").string(), first.str()), nullptr),
        "");
    EXPECT_EQ(management.getProjectType("Eta"), "Development");

    std::ostringstream second;
    const std::string typeName = "Geometry";
    // Version 2 puts the type between the version and the number of documents, with its length in
    // front: 2, 8, "Geometry", 1, and then the document as before.
    ProjectFile::writeInteger(second, 2);
    ProjectFile::writeInteger(second, typeName.size());
    second << typeName;
    ProjectFile::writeInteger(second, 1);
    second.put(ProjectFile::PlainDocument);
    ProjectFile::writeInteger(second, plain.getByteCount());
    ProjectFile::writeBytes(second, plain.getBytes().data(), plain.getByteCount());
    EXPECT_EQ(
        management.importProject("Theta", writeFile((m_files.getPath() / "v2.bvproj").string(), second.str()), nullptr),
        "");
    EXPECT_EQ(management.getProjectType("Theta"), "Geometry");
    EXPECT_EQ(collection(management.getProjectCollection("Eta")).count(), 1);
    // A large document whose stored file is gone ends the export with the reason, never with a bare reference.
    collection(management.getProjectCollection("Theta"))
        .insertOne(bv::bson::document("EntityID", int64_t(12), "Version", int32_t(2), "InsertType", int32_t(3),
                                      "FileId", bv::bson::ObjectId::generate()));
    EXPECT_THAT(management.exportProject("Theta", (m_files.getPath() / "Theta.bvproj").string(), nullptr),
                HasSubstr("Unable to write data to the export file ("));

    // Sharing with a group: the database itself refuses a second user until the group has access.
    UserManagement users;
    users.setAuthServerURL(login.authorizationUrl);
    ASSERT_TRUE(users.addUser("bob", "battery staple"));
    EXPECT_FALSE(users.addUser("bob", "battery staple"));
    // The copy takes over the addresses of the services. Until checkPassword fills in his own
    // session user and password further down, it still holds those of the first user.
    LoginData bob = login;
    bob.userName = "bob";
    // A new password needs the current one, and only the new one logs in then.
    ASSERT_TRUE(users.addUser("carol", "first staple"));
    EXPECT_FALSE(users.changePassword("carol", "a guess", "taken over"));
    // The service's refusal, which the login dialog tells in words of a password change.
    EXPECT_EQ(users.getRefusal(), bv::refusals::credentials::NotAuthenticated);
    EXPECT_TRUE(users.changePassword("carol", "first staple", "second staple"));
    std::string carolUser, carolPassword, carolScrambled;
    // The three strings receive the session's user, password and scrambled password when the check
    // succeeds. The old password has to fail and the new one to pass, which proves that the change
    // reached the service.
    EXPECT_FALSE(users.checkPassword("carol", "first staple", false, carolUser, carolPassword, carolScrambled));
    EXPECT_TRUE(users.checkPassword("carol", "second staple", false, carolUser, carolPassword, carolScrambled));
    ASSERT_TRUE(users.checkPassword("bob", "battery staple", false, bob.sessionUser, bob.sessionPassword,
                                    bob.encryptedUserPassword));
    {
        ManageGroups groups(login);
        whenModal([](QWidget& modal) {
            static_cast<AddGroupDialog&>(modal).getNameEdit().setText("Team");
            static_cast<AddGroupDialog&>(modal).slotConfirm();
        });
        groups.slotAddGroup();
        ASSERT_TRUE(groups.selectGroup("Team"));
        // The user made this group, so she may delete it; the same button is off once the group
        // belongs to someone else.
        EXPECT_TRUE(groups.getDeleteButton().isEnabled());
        // A name that is taken is refused by the service, whose reason the dialog tells in place of a guess.
        QString refusal;
        // Two windows are nested here. The outer callback fills in the dialog and arms the inner
        // one for the message that confirming brings up. A refused dialog stays open, so it has to
        // be cancelled or slotAddGroup would not return.
        whenModal([this, &refusal](QWidget& modal) {
            auto& again = static_cast<AddGroupDialog&>(modal);
            again.getNameEdit().setText("Team");
            whenModal([&refusal](QWidget& box) { refusal = static_cast<QMessageBox&>(box).text(); });
            again.slotConfirm();
            again.closeCancel();
        });
        groups.slotAddGroup();
        EXPECT_EQ(refusal.toStdString(), "The new group was not created.\n\nA group already exists with this name.");
        // The table shows only members at first, and bob is none yet, so the filter is lifted to
        // find his row. Once his box is ticked the filter goes back on, and a row that is still
        // there proves his membership.
        groups.getMembersOnly().setChecked(false);
        const int bobRow = rowOf(groups.getMembersTable(), "bob");
        ASSERT_GE(bobRow, 0);
        checkBoxAt(groups.getMembersTable(), bobRow)->click();
        QCoreApplication::processEvents();
        groups.getMembersOnly().setChecked(true);
        EXPECT_GE(rowOf(groups.getMembersTable(), "bob"), 0);
    }

    // Asks the database itself and not a dialog: connects as bob, tries to reach Gamma, and
    // connects as the first user again. The result is kept in a variable because the connection
    // has to be switched back before returning; otherwise the steps that follow would run with
    // bob's rights.
    const auto bobCanRead = [&] {
        DataStorageAPI::ConnectionAPI::establishConnection(login.databaseUrl, bob.sessionUser, bob.sessionPassword);
        const bool readable = ProjectManagement(bob).canAccessProject(gamma);
        DataStorageAPI::ConnectionAPI::establishConnection(login.databaseUrl, login.sessionUser, login.sessionPassword);
        return readable;
    };
    // Membership in the group alone gives no access, as the group has none to the project yet.
    EXPECT_FALSE(bobCanRead());
    {
        ManageAccess access(login, "Gamma");
        EXPECT_EQ(access.getTable().rowCount(), 0); // only groups with access, and none has it yet
        access.getAccessOnly().setChecked(false);
        ASSERT_EQ(rowOf(access.getTable(), "Team"), 0);
        // The box is fetched anew after the click and the events, since the table may have been
        // filled again with other widgets by then.
        checkBoxAt(access.getTable(), 0)->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(checkBoxAt(access.getTable(), 0)->isChecked());
    }
    EXPECT_TRUE(bobCanRead());
    {
        // Bob is no owner: his withdrawal is refused, shown, and the box shows the access that stays.
        ManageAccess access(bob, "Gamma");
        // The filter for groups with access is on by default, so Team being listed already shows
        // that the access granted above was stored.
        ASSERT_EQ(rowOf(access.getTable(), "Team"), 0);
        QString refusal;
        whenModal([&refusal](QWidget& box) { refusal = static_cast<QMessageBox&>(box).text(); });
        checkBoxAt(access.getTable(), 0)->click();
        QCoreApplication::processEvents();
        EXPECT_THAT(refusal.toStdString(), HasSubstr("was not withdrawn"));
        ASSERT_EQ(rowOf(access.getTable(), "Team"), 0);
        EXPECT_TRUE(checkBoxAt(access.getTable(), 0)->isChecked());
    }
    EXPECT_TRUE(bobCanRead());
    {
        ManageAccess access(login, "Gamma");
        checkBoxAt(access.getTable(), 0)->click();
        QCoreApplication::processEvents();
        // The withdrawal works for the owner, and under the default filter the group's row
        // disappears with its access.
        EXPECT_EQ(access.getTable().rowCount(), 0);
    }
    EXPECT_FALSE(bobCanRead());
    {
        // The owner hands the group over once she has confirmed it; then her box, like every other, is his to change.
        ManageGroupOwner owner(login, "Team", login.userName);
        const int bobRow = rowOf(owner.getTable(), "bob");
        const int ownRow = rowOf(owner.getTable(), QString::fromStdString(login.userName));
        ASSERT_GE(bobRow, 0);
        ASSERT_GE(ownRow, 0);
        EXPECT_TRUE(checkBoxAt(owner.getTable(), ownRow)->isChecked());
        EXPECT_FALSE(checkBoxAt(owner.getTable(), bobRow)->isChecked());
        // Handing over a group asks for confirmation first, and this answers Yes. The owner's name
        // is read only after the events have run.
        whenModal([](QWidget& question) { static_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click(); });
        checkBoxAt(owner.getTable(), bobRow)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(owner.getOwner(), "bob");
        ASSERT_EQ(rowOf(owner.getTable(), "bob"), bobRow);
        EXPECT_TRUE(checkBoxAt(owner.getTable(), bobRow)->isChecked());
        EXPECT_FALSE(checkBoxAt(owner.getTable(), ownRow)->isChecked());
        // Having given the group away, the former owner cannot take it back: her box is cleared
        // and locked.
        EXPECT_FALSE(checkBoxAt(owner.getTable(), ownRow)->isEnabled());
    }
    {
        ManageGroups groups(login);
        ASSERT_TRUE(groups.selectGroup("Team"));
        // The second column of the groups table holds the owner, and deleting is now refused to
        // the first user.
        EXPECT_EQ(groups.getGroupsTable().getText(groups.getGroupsTable().getSelectedRow(), 1), "bob");
        EXPECT_FALSE(groups.getDeleteButton().isEnabled());
    }

    // The start page's own commands: a copy over a project of the user's replaces it only once it is complete, and
    // a deletion of two asks once.
    {
        client.refreshWelcomeScreen();
        // Replaces the selection with the rows of the given names. Each name must be present in
        // the tree, because the item found is used straight away. The page was refreshed just
        // before, so that the imported projects are listed.
        const auto select = [&overview](std::initializer_list<const char*> names) {
            overview.getTree()->clearSelection();
            for (const char* name : names)
                overview.getTree()
                    ->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, bv::ProjectOverviewWidget::NameColumn)
                    .value(0)
                    ->setSelected(true);
        };
        select({"Delta"});
        // The name is already taken by a project of the user, so confirming asks whether to
        // replace it. The inner callback must be armed before slotConfirm, which blocks on that
        // question.
        whenModal([this](QWidget& modal) {
            auto& copy = static_cast<CopyProjectDialog&>(modal); // whenModal is a member of the fixture
            copy.getNameEdit()->setText("Eta");
            whenModal([](QWidget& question) { static_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click(); });
            copy.slotConfirm();
        });
        startPage.getButton(WelcomeWidget::Copy)->click();
        // Eta held one document from the version 1 file and now holds the five of Delta. No
        // project with "copy" in its name may remain from the work in between.
        EXPECT_EQ(collection(management.getProjectCollection("Eta")).count(), 5);
        QStringList names = accounts.getStartPageProjectNames();
        EXPECT_EQ(names.filter("copy").size(), 0) << names.join(", ").toStdString();

        select({"Eta", "Theta"});
        // One armed answer serves for two projects; a second question would find nobody to answer
        // it.
        whenModal([](QWidget& question) { static_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click(); });
        startPage.getButton(WelcomeWidget::Delete)->click();
        EXPECT_FALSE(management.projectExists("Eta", isOwner));
        EXPECT_FALSE(management.projectExists("Theta", isOwner));
    }

    // An access token, bound to a key of the client's own that an independent tool reads.
    bv::GlobalCryptoKeyStore::setKeyStore(
        std::make_unique<bv::CryptoKeyStoreFileSystem>(m_files.getPath() / "keys", true));
    {
        bv::TokenGenerationDialog tokens(login);
        EXPECT_THAT(tokens.getPreview().text().toStdString(), HasSubstr("Expires on the "));
        // The lifetime is a whole number of 1 to 30: "40" stays as typed and is refused, where the key that made it
        // no such number was dropped and 4 days asked for.
        bv::SpinBox& lifetime = tokens.getLifetime();
        lifetime.setFocus();
        // Ctrl+A selects the old number, so the typed digits replace it and are not added to it.
        QTest::keyClick(&lifetime, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&lifetime, "40");
        QTest::keyClick(&lifetime, Qt::Key_Return);
        EXPECT_EQ(lifetime.getInputErrorText(), "\"40\" for \"Lifetime\" lies outside the range 1 to 30");
        // The validity in seconds keeps the last accepted value, 30 times 86,400 or 2,592,000,
        // while the field still shows the refused 40.
        EXPECT_EQ(tokens.getValidity(), 30u * 86400);
        // Nor is a token of the 30 days before it made in its place: the reason stays where the expiry was.
        tokens.getGenerateButton().click();
        // Nothing is running straight after the click, which shows that the refusal comes before a
        // request is sent.
        EXPECT_FALSE(tokens.isRunning());
        EXPECT_EQ(tokens.getToken().text(), "");
        EXPECT_EQ(tokens.getPreview().text(), "\"40\" for \"Lifetime\" lies outside the range 1 to 30");
        QTest::keyClick(&lifetime, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&lifetime, "30");
        tokens.getGenerateButton().click();
        ASSERT_TRUE(waitUntil([&tokens] { return !tokens.isRunning(); }));
        const QString token = tokens.getToken().text();
        // 64 hexadecimal digits are 32 bytes. The token is also placed on the clipboard, and must
        // not turn up in the log.
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(token).hasMatch()) << token.toStdString();
        EXPECT_EQ(QApplication::clipboard()->text(), token);
        EXPECT_TRUE(tokens.getExpiry().text().startsWith("Valid until "));
        // A dialog makes one token and then turns its button off, which is why the loop below
        // opens a new dialog for each further one.
        EXPECT_FALSE(tokens.getGenerateButton().isEnabled());
        EXPECT_FALSE(log.contains(token.toStdString()));
    }
    // The service's refusal of a seventeenth token is the dialog's reason, where the expiry would be.
    for (int made = 1; made < 16; ++made) {
        bv::TokenGenerationDialog more(login);
        more.getGenerateButton().click();
        ASSERT_TRUE(waitUntil([&more] { return !more.isRunning(); }));
        ASSERT_TRUE(more.getExpiry().text().startsWith("Valid until "))
            << made << more.getExpiry().text().toStdString();
    }
    {
        bv::TokenGenerationDialog refused(login);
        // This dialog is shown because the height of a label means something only after a layout.
        // The events further down let that layout happen once the long reason is set.
        show(refused);
        refused.getGenerateButton().click();
        ASSERT_TRUE(waitUntil([&refused] { return !refused.isRunning(); }));
        EXPECT_EQ(refused.getToken().text(), "");
        EXPECT_EQ(refused.getExpiry().text().toStdString(),
                  "No token was made. An account may hold at most 16 access tokens that are still valid; another can "
                  "be made once one of them has expired, or after a change of the account's password, which revokes "
                  "them all.");
        QCoreApplication::processEvents();
        // The label has to be at least as high as its wrapped text needs at this width, or the
        // reason would be cut off.
        EXPECT_GE(refused.getExpiry().height(), refused.getExpiry().heightForWidth(refused.getExpiry().width()));
        // Unlike after a success, the button stays usable, so the user can try again.
        EXPECT_TRUE(refused.getGenerateButton().isEnabled());
    }
    const bv::CryptoBytes publicKey = bv::GlobalCryptoKeyStore::getPublicKey(bv::TokenGenerationDialog::keyId);
    const std::string keyFile = (m_files.getPath() / "public.der").string();
    // The temporary stream closes at the end of the statement, so the key is completely written
    // before the tool opens the file.
    std::ofstream(keyFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(publicKey.data()), static_cast<std::streamsize>(publicKey.size()));
    bv::ProcessOptions openssl;
    openssl.program = "openssl";
    // The tool reads the file as a public key in DER form and prints nothing; an exit code of 0
    // means that it could parse it.
    openssl.arguments = {"pkey", "-pubin", "-inform", "DER", "-in", keyFile, "-noout"};
    EXPECT_EQ(bv::ChildProcess::run(openssl).exitCode, 0);

    // Neither the logs nor the settings hold a typed password. The hub's log flags replaced the test's at the login,
    // so a password check is logged once more with all of them.
    bv::LogDispatcher::instance().setLogFlags(bv::ALL_LOG_FLAGS);
    LoginData again;
    ASSERT_TRUE(users.checkPassword("ada", "correct horse", false, again.sessionUser, again.sessionPassword,
                                    again.encryptedUserPassword));
    // Finding "Login" shows that messages were being recorded, so the absence of the passwords
    // below carries weight.
    EXPECT_TRUE(log.contains("Login"));
    for (const char* password : {"correct horse", "battery staple"})
        EXPECT_FALSE(log.contains(password)) << password;
    // A QSettings object with the client's names gives the path of its settings file, which is
    // then searched as raw bytes, whatever key a password might stand under.
    QFile settingsFile(QSettings("Bravine", "DesktopClient").fileName());
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settingsFile.readAll().contains("correct horse"));

    // These are the projects still left: Alpha became Beta, which was deleted after the copy, and
    // Eta and Theta went through the start page.
    for (const char* name : {"Gamma", "Delta", "Epsilon"})
        EXPECT_TRUE(management.deleteProject(name)) << name;
    std::list<bv::ProjectInformation> left;
    bool limitReached = false;
    // An empty search text narrows nothing down, so an empty list means that the user has no
    // project left.
    ASSERT_TRUE(management.findProjects("", 0, left, limitReached));
    EXPECT_TRUE(left.empty());
    // Deleting a project has to drop its collection in the database too, not just its entry in the
    // list.
    EXPECT_FALSE(DataStorageAPI::ConnectionAPI::getInstance().checkCollectionExists(projects, gamma));

    // The dialogs and the start page found every icon and colour style that they asked for.
    for (const std::string& text : log.getTexts())
        EXPECT_THAT(text,
                    testing::Not(testing::AnyOf(testing::ContainsRegex("^(Icon|Asset) (not found|\".*\" not found)"),
                                                HasSubstr("Painter for color style"), HasSubstr("Root path for style"),
                                                HasSubstr("Color style does not exist"))));
}

TEST_F(SingleSignOnBackEnd, TheDesktopAccountIsRegisteredAndThenLogsIn)
{
    LogInDialog dialog;
    show(dialog);
    // The dialog takes this mode from the stored service, which the fixture wrote as one with
    // single sign-on.
    ASSERT_TRUE(dialog.isSingleSignOnMode());
    bv::PushButton* logIn = visibleButton(dialog, "Login with Systems Account");
    ASSERT_NE(logIn, nullptr);

    // Without a ticket the user learns why.
    const std::string ticket = std::getenv("KRB5CCNAME");
    // The variable names the Kerberos ticket cache and now leads to a file that does not exist.
    // Its old value was copied into a string first, because setenv may invalidate the pointer that
    // getenv returned.
    setenv("KRB5CCNAME", (m_files.getPath() / "no-ticket").c_str(), 1);
    QString detail;
    whenModal([&detail](QWidget& box) { detail = static_cast<QMessageBox&>(box).detailedText(); });
    logIn->click();
    ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isWorkerRunning(); }));
    EXPECT_FALSE(detail.isEmpty());
    // The real ticket has to be back before the next click, or the exchanges below would fail in
    // the same way.
    setenv("KRB5CCNAME", ticket.c_str(), 1);

    // The first exchange registers the account of the realm's user, and the dialog stays.
    QString feedback;
    whenModal([&feedback](QWidget& box) { feedback = static_cast<QMessageBox&>(box).windowTitle(); });
    logIn->click();
    ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isWorkerRunning(); }));
    EXPECT_EQ(feedback, "New System User Registered");
    EXPECT_TRUE(dialog.isVisible());

    // The account exists now, so the same button logs in. This time the wait is for the dialog to
    // close, as a success ends it.
    logIn->click();
    ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isVisible(); }));
    ASSERT_EQ(dialog.dialogResult(), bv::Dialog::Ok);
    LoginData login = dialog.getLoginData();
    EXPECT_EQ(login.userName, "ada@BRAVINE.TEST");
    ASSERT_TRUE(login.hasSessionToken());
    EXPECT_TRUE(login.isValid());

    // Requests carry the token; one that the service no longer knows is renewed by a new exchange.
    EXPECT_TRUE(bv::Authentication::ensureValidToken(login));
    // A made-up token stands for one that the service has lost. ensureValidToken puts the new one
    // into the same login data, so the change can be seen there.
    login.sessionToken = "forgotten";
    EXPECT_TRUE(bv::Authentication::ensureValidToken(login));
    EXPECT_NE(login.sessionToken, "forgotten");
    // Management is made after the renewal, so creating, finding and deleting a project shows that
    // the new token is accepted for ordinary requests.
    ProjectManagement management(login);
    ASSERT_TRUE(management.createProject("Kappa", "Development", {}));
    bool isOwner = false;
    EXPECT_TRUE(management.projectExists("Kappa", isOwner));
    EXPECT_TRUE(isOwner);
    EXPECT_TRUE(management.deleteProject("Kappa"));
}
