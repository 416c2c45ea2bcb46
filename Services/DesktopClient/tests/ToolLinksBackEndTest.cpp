/*
 * Checks that files imported and committed through the link services for LTspice and CST Studio
 * Suite can be fetched again unchanged. Each test opens a new project, imports files, changes and
 * commits them, deletes local copies and then checks out both versions in turn. A step arms a
 * handler for the next dialog, presses a button of the service and waits until the text of the
 * closing message box arrives in prompts. The names of the versions are read from the cache folder
 * beside the project's file.
 */
#include "BackEndFixture.h"
#include "LoginSettings.h"
#include "SessionFixture.h"

#include "BVCstBridge/Studio/StudioConnector.h"
#include "BVFrontendConnectorAPI/Interface/CurrentProjectAPI.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "DesktopClient/Accounts/LogInDialog.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/AccountsComponent.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "Support/Display/VirtualDisplay.h"
#include "Support/Sandbox/Folders.h"
#include "WidgetShell/uiAPI.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <cstdlib>
#include <tuple>

namespace ui = wsk::uiAPI;
namespace fs = std::filesystem;

namespace {

std::string readWholeFile(const fs::path& path)
{
    return bv::FileSystem::readFile(path);
}

void writeWholeFile(const fs::path& path, const std::string& content)
{
    bv::FileSystem::replaceFile(path, content);
}

} // namespace

namespace {

// This is a base class and not a member because bases are built in the order of their declaration
// and before all members. The display and the platform variable are therefore in place before the
// constructor of SessionClientTest runs.
struct OnVirtualDisplay {
    OnVirtualDisplay()
    {
        bv::test::useVirtualDisplay();
        qputenv("BRAVINE_TEST_PLATFORM", "xcb");
    }
};

/// The real client, with its connectors, against a real back end whose sessions run the tools' link services. The
/// user presses the link service's buttons and answers the connector's dialogs.
class ToolLinksBackEnd : private OnVirtualDisplay, public SessionClientTest {
protected:
    ToolLinksBackEnd() : SessionClientTest(false)
    {
        // The members exist by now, which this call needs: it takes the path of the scratch folder
        // and the port of the running back end.
        chooseHubInSettings(m_configuration.getPath(), m_backEnd.getHubPort(), false);
        AccountsInterface::install(std::make_unique<AccountsComponent>());
    }

    // Registers a user, logs the client in, creates the project and opens it. It also stores the
    // service's name for press, so it has to run before the first step. A failed ASSERT leaves
    // only this function and not the test that called it.
    void openNewProject(const std::string& name, const std::string& type, const std::string& service)
    {
        m_service = service;
        {
            // This dialog serves for registering only. It is gone at the end of the block, before
            // the client brings up a login dialog of its own.
            LogInDialog dialog;
            show(dialog);
            dialog.slotToggleLogInAndRegisterMode();
            const std::vector<QLineEdit*> edits = visibleLineEdits(dialog);
            // Registering shows three fields, the name and the passphrase twice. The login dialog
            // further down has two.
            ASSERT_EQ(edits.size(), 3u);
            for (int field = 0; field < 3; ++field)
                edits[field]->setText(field == 0 ? "linus" : "a long passphrase");
            whenModal([](QWidget&) {});
            visibleButton(dialog, "Register")->click();
            ASSERT_TRUE(waitUntil([&dialog] { return !dialog.isWorkerRunning(); }));
        }
        AppBase& client = AppBase::instance();
        ASSERT_TRUE(client.initialize());
        // The login dialog is modal, so the handler that fills it in has to be armed before logIn
        // is called.
        whenModal([](QWidget& modal) {
            const std::vector<QLineEdit*> edits = visibleLineEdits(modal);
            ASSERT_EQ(edits.size(), 2u);
            edits[0]->setText("linus");
            edits[1]->setText("a long passphrase");
            visibleButton(modal, "Login")->click();
            ASSERT_TRUE(waitUntil([&modal] { return !modal.isVisible(); }));
        });
        ASSERT_TRUE(client.logIn());
        // The project is created directly with the client's login data, without a dialog, and then
        // opened by its name.
        ASSERT_TRUE(ProjectManagement(client.getLoginData()).createProject(name, type, {}));
        client.slotOpenSpecificProject(QString::fromStdString(name), "");
        // Opening goes on after the slot has returned. The service is looked up only when the
        // set-up of the services' pages is complete.
        ASSERT_TRUE(waitUntil([&] { return component().isServicesUiSetupCompleted(); }));
        ASSERT_NE(component().getServiceFromName(service), nullptr);
    }

    /// Presses a button of the link service's page.
    void press(const std::string& button)
    {
        const ServiceDataUi* service = component().getServiceFromName(m_service);
        ASSERT_NE(service, nullptr);
        const std::list<bv::UID>* controls =
            component().getControlsManager().controlsOf(service->getBasicServiceInformation());
        ASSERT_NE(controls, nullptr);
        for (bv::UID uid : *controls) {
            // The unique name of a button ends in a colon and its label. With the colon in the
            // comparison, "Import" does not match a longer label that merely ends in the same
            // word. A UID without an object is passed over before its name is asked for.
            if (ui::object::exists(uid) && ui::object::getObjectUniqueName(uid).ends_with(":" + button)) {
                ui::getObjectManager().notify(uid, wsk::etClicked, 0, 0);
                return;
            }
        }
        FAIL() << "No button " << button;
    }

    /// Answers the next message box with that button, and waits for the next one to end the step.
    void thenPrompt(const QString& button = "OK")
    {
        // The label is captured by value because the handler runs after this function has
        // returned.
        whenModal([this, button](QWidget& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr) << dialog.metaObject()->className();
            // The text is stored before the click closes the box, and this new entry is what step
            // waits for.
            prompts.push_back(box->text().toStdString());
            clickButton(*box, button);
        });
    }

    // Answers the commit dialog with a message and the Return key. The number of check boxes
    // depends on the tool: the tests expect one for LTspice and two for CST Studio Suite.
    void thenCommitDialog(const std::string& message, size_t checkBoxes)
    {
        whenModal([=, this](QWidget& dialog) {
            EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), checkBoxes);
            // Armed before Return is pressed, since confirming the dialog leads to the prompt that
            // ends the step.
            thenPrompt();
            auto* line = dialog.findChild<QLineEdit*>();
            line->setText(QString::fromStdString(message));
            QTest::keyClick(line, Qt::Key_Return);
        });
    }

    /// Runs a step that ends in one prompt, and gives its text.
    std::string step(const std::function<void()>& arm, const std::string& button)
    {
        // The list grows through the whole test and texts may repeat, so a new prompt is
        // recognised by the count.
        const size_t before = prompts.size();
        arm();
        press(button);
        // If the wait runs out, this text makes the caller's comparison fail with a readable
        // reason.
        if (!waitUntil([&] { return prompts.size() > before; }))
            return "no prompt";
        return prompts.back();
    }

    // The handlers form a chain: the one for the file dialog arms the one for the commit dialog,
    // which arms the one for the prompt. Each is thus in place before its dialog opens.
    std::string importProject(const fs::path& file, size_t checkBoxes)
    {
        return step(
            [=, this] {
                whenModal([=, this](QWidget& dialog) {
                    thenCommitDialog("first", checkBoxes);
                    auto& files = dynamic_cast<QFileDialog&>(dialog);
                    files.selectFile(QString::fromStdString(file.string()));
                    // QFileDialog declares accept as protected, so it is called by name through
                    // the meta object.
                    QMetaObject::invokeMethod(&files, "accept");
                });
            },
            "Import");
    }

    std::string commit(const std::string& message, size_t checkBoxes)
    {
        return step([=, this] { thenCommitDialog(message, checkBoxes); }, "Commit");
    }

    std::string getVersion(const std::string& version)
    {
        // The Checkout button carries no version. It fetches the one that is made active here.
        bv::CurrentProjectAPI::activateModelVersion(version);
        return step(
            [this] {
                whenModal([this](QWidget& dialog) {
                    // The question is answered below with Yes, and the handler for the result has
                    // to be waiting before that click.
                    thenPrompt();
                    auto* box = qobject_cast<QMessageBox*>(&dialog);
                    ASSERT_NE(box, nullptr);
                    clickButton(*box, "Yes");
                });
            },
            "Checkout");
    }

    // Gives the text after the second line break of version.info without the file's last
    // character, which has to be a line break. With "a\nb\n1.2\n" the second break is at 3 and the
    // size is 8, so 8 - 3 - 2 = 3 characters from position 4 give "1.2".
    static std::string versionOf(const fs::path& cache)
    {
        const std::string text = readWholeFile(cache / "version.info");
        const size_t second = text.find('\n', text.find('\n') + 1);
        return text.substr(second + 1, text.size() - second - 2);
    }

    /// The files below a folder with their bytes, leaving out the named folders.
    static std::map<std::string, std::string> filesBelow(const fs::path& folder, const std::set<std::string>& without)
    {
        // The map is sorted by relative path, so two snapshots compare equal whatever order the
        // folder is walked in.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string file = fs::relative(entry.path(), folder).string();
            // Only the first part of the path is compared: "amp.cache/version.info" is left out by
            // "amp.cache". A file directly in the folder has no slash and is compared by its whole
            // name.
            if (entry.is_regular_file() && !without.contains(file.substr(0, file.find('/'))))
                files[file] = readWholeFile(entry.path());
        }
        return files;
    }

    // The texts of the message boxes that thenPrompt answered, oldest first.
    std::vector<std::string> prompts;
    bv::ScratchFolder m_configuration{"tool-links-settings"};
    bv::ScratchFolder m_work{"tool-links-work"};
    // Declared after the scratch folders and therefore destroyed before them.
    BackEndServer m_backEnd;
    // The link service whose buttons press looks for, set by openNewProject.
    std::string m_service;
};

} // namespace

TEST_F(ToolLinksBackEnd, AnLTspiceProjectsVersionsComeBackByteForByte)
{
    openNewProject("Amplifier", "LT Spice", "SpiceLinkService");
    const fs::path folder = m_work.getPath();
    writeWholeFile(folder / "amp.asc", "Version 4\nSHEET 1 880 680\n");
    writeWholeFile(folder / "amp.log", "Circuit: * amp.asc\n");
    // Shares only the beginning of its name with the imported amp.asc, yet it has to be among the
    // project's files.
    writeWholeFile(folder / "amp.v2.asc", "another schematic");
    writeWholeFile(folder / "amp.cir",
                   "RC\nV1 in 0 DC 1\nR1 in out 1k\nC1 out 0 1u IC=0\n.tran 10u 5m 0 10u uic\n.end\n");
    // A real run in batch mode writes amp.raw. The names are relative, so it has to run in the
    // project's folder. With 1k and 1u the time constant is 1 ms, and the 5 ms of the run cover
    // five of them.
    bv::ProcessOptions ngspice{.program = "ngspice",
                               .arguments = {"-b", "-r", "amp.raw", "amp.cir"},
                               .workingFolder = folder,
                               .output = bv::ProcessOptions::Output::Discard,
                               .errors = bv::ProcessOptions::Output::Discard};
    ASSERT_EQ(bv::ChildProcess::run(ngspice).exitCode, 0);

    ASSERT_EQ(importProject(folder / "amp.asc", 1), "The LTSpice project has been imported successfully.");
    // Read now, because the next commit changes the version in the cache.
    const std::string first = versionOf(folder / "amp.cache");
    const auto firstFiles = filesBelow(folder, {"amp.cache"});

    // Worked out from the old time stamp before the file is replaced. Two seconds are enough to
    // tell the two states apart even where file times are coarse.
    const auto later = fs::last_write_time(folder / "amp.asc") + std::chrono::seconds(2);
    writeWholeFile(folder / "amp.asc", "Version 4\nSHEET 1 880 680\nWIRE 1 2 3 4\n");
    fs::last_write_time(folder / "amp.asc", later);
    const std::string committed = commit("a wire", 1);
    const std::string second = versionOf(folder / "amp.cache");
    EXPECT_EQ(committed, "The LTSpice project has been commited successfully (version: " + second + ").");
    const auto secondFiles = filesBelow(folder, {"amp.cache"});
    // If the versions or their files were equal, the checkouts below could pass without restoring
    // anything different.
    ASSERT_NE(first, second);
    ASSERT_NE(firstFiles, secondFiles);
    EXPECT_TRUE(firstFiles.contains("amp.v2.asc") && firstFiles.contains("amp.raw")) << firstFiles.size();

    // As on another computer: neither cache nor project files.
    fs::remove_all(folder / "amp.cache");
    // The files amp.v2.asc and amp.cir stay in the folder, while these three have to come back
    // through the checkout.
    for (const char* name : {"amp.asc", "amp.log", "amp.raw"})
        fs::remove(folder / name);
    // The older version comes first, so the second checkout has to replace files that the first
    // one has just written.
    for (const auto& [version, files] : {std::pair{first, firstFiles}, {second, secondFiles}}) {
        EXPECT_EQ(getVersion(version),
                  "The LTSpice project has been restored successfully to version " + version + ".");
        EXPECT_EQ(filesBelow(folder, {"amp.cache"}), files) << version;
    }
}

TEST_F(ToolLinksBackEnd, ACstProjectsVersionsComeBackByteForByte)
{
    const fs::path fixtures = bv::test::sourceFolder() / "Libraries/BVCstBridge/tests/fixtures";
    // The installation that the settings name is a folder of the fixtures. Settings, data folder
    // and script runner are all in place before the project with its link service is opened.
    writeWholeFile(m_work.getPath() / "cst.ini", "[2024]\nINSTALLPATH=" + (fixtures / "installation").string() + "\n");
    setenv("BRAVINE_CST_SETTINGS", (m_work.getPath() / "cst.ini").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_work.getPath() / "data").c_str(), 1);
    unsetenv("PROGRAMDATA"); // which the script runner would prefer to the data folder
    bv::cstBridge::StudioConnector::setScriptRunner(bv::test::binFolder() / "ScriptHost");
    openNewProject("Antenna", "CST Studio Suite", "CstLinkService");

    // A folder of its own, because cst.ini and the data folder already lie in the scratch folder.
    const fs::path folder = m_work.getPath() / "work";
    // The results belong in a folder beside the project's file that has the same name without the
    // extension.
    fs::create_directories(folder / "antenna/Result/Ports");
    fs::copy_file(fixtures / "antenna.cst", folder / "antenna.cst");
    writeWholeFile(folder / "antenna/Result/Ports/S1.sig", "1 2 3\n");

    ASSERT_EQ(importProject(folder / "antenna.cst", 2), "The CST Studio Suite project has been imported successfully.");
    const std::string first = versionOf(folder / "antenna.cache");
    // What the tool exported became the project's shape and curve.
    AppBase& client = AppBase::instance();
    // The lookup gives 0 while there is no such item. The items may appear later than the prompt,
    // so each is waited for.
    for (const char* item : {"Geometry/Component1/Solid1", "1D Results/S-Parameters/S1,1", "Files/antenna.cst"})
        EXPECT_TRUE(waitUntil([&] { return client.findNavigationTreeItemByName(item) != 0; })) << item;
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);
    screenshot(window, "DesktopClient-CstImport");
    // Only the Result folder is compared as a whole. The file antenna.cst is read and compared
    // separately.
    const auto firstFiles = filesBelow(folder / "antenna/Result", {});

    const auto later = fs::last_write_time(folder / "antenna/Result/Ports/S1.sig") + std::chrono::seconds(2);
    writeWholeFile(folder / "antenna/Result/Ports/S1.sig", "4 5 6\n");
    fs::last_write_time(folder / "antenna/Result/Ports/S1.sig", later);
    const std::string firstProject = readWholeFile(folder / "antenna.cst");
    std::string changed = firstProject;
    // Another result item of the same run.
    const std::string item = "S-Parameters\\\\S1,1";
    ASSERT_NE(changed.find(item), std::string::npos);
    // Old and new text have the same length, so the size of the file and the positions after the
    // change stay as they were. Only the first occurrence is replaced.
    changed.replace(changed.find(item), item.size(), "S-Parameters\\\\S2,1");
    writeWholeFile(folder / "antenna.cst", changed);
    const std::string committed = commit("new signal", 2);
    const std::string second = versionOf(folder / "antenna.cache");
    EXPECT_EQ(committed, "The CST Studio Suite project has been commited successfully (version: " + second + ").");
    const auto secondFiles = filesBelow(folder / "antenna/Result", {});
    ASSERT_NE(firstFiles, secondFiles);
    // Read from the disk again and not taken from changed, so that it is the state that the commit
    // left behind.
    const std::string secondProject = readWholeFile(folder / "antenna.cst");
    ASSERT_NE(firstProject, secondProject);
    // The run's curve is now the other one.
    EXPECT_TRUE(waitUntil([&] { return client.findNavigationTreeItemByName("1D Results/S-Parameters/S2,1") != 0; }));
    // Checked only after the new curve has appeared, since before that the old one could simply
    // not have been replaced yet.
    EXPECT_EQ(client.findNavigationTreeItemByName("1D Results/S-Parameters/S1,1"), 0u);

    // The cache, the results and the project's file all go, so the first checkout starts without
    // any of them.
    fs::remove_all(folder / "antenna.cache");
    fs::remove_all(folder / "antenna");
    fs::remove(folder / "antenna.cst");
    // Each version is paired with both of its snapshots, the result files and the bytes of
    // antenna.cst.
    for (const auto& [version, files, project] :
         {std::tuple{first, firstFiles, firstProject}, {second, secondFiles, secondProject}}) {
        EXPECT_EQ(getVersion(version),
                  "The CST Studio Suite project has been restored successfully to version " + version + ".");
        EXPECT_EQ(filesBelow(folder / "antenna/Result", {}), files) << version;
        EXPECT_EQ(readWholeFile(folder / "antenna.cst"), project) << version;
    }
}
