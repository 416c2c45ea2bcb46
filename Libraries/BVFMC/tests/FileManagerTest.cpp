/*
 * Drives the file project actions from the JSON request to the dialogs and the worker, with a
 * recording client in place of the real one. A test prepares the steps for a dialog, sends the
 * action, and then compares the reply, the client's recorded calls and the log. Initializing goes
 * on in a worker after the reply, so those tests wait for the lock to be released before they look
 * at its results. The preset is checked against git itself, and the cache is tested on its own
 * without the connector.
 */
#include "BVCommunication/Actions/FileManager.h"
#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVFMC/Cache/FMCache.h"
#include "BVFMC/Connector/FMConnectorAPI.h"
#include "BVSystem/Directories/IgnoreRules.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "Support/Connectors/RecordingClient.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolTip>
#include <fstream>

namespace bv::test {
namespace {

namespace fs = std::filesystem;
namespace action = actions::fileManager;
using testing::ElementsAre;

// Turns the connector on for each test and off afterwards. The members are constructed before the
// constructor's body and destroyed after the destructor's, so the client and the log exist during
// both calls. Some tests shut the connector down themselves, so a second shutdown must do no harm.
class FileManagerConnector : public WidgetTest {
protected:
    FileManagerConnector() { FMConnectorAPI::initialize(); }
    ~FileManagerConnector() override { FMConnectorAPI::shutdown(); }

    static ReturnMessage send(const std::string& name)
    {
        // The name goes into the JSON text without escaping, which suits only plain names such as
        // the action constants.
        return ReturnMessage::fromJson(
            ActionDispatcher::instance().dispatch(R"({"action":")" + name + "\"}", MessageType::Execute));
    }

    /// Sends the action, and takes the steps in its dialog.
    ReturnMessage send(const std::string& name, std::function<void(QWidget&)> steps)
    {
        // Must be prepared before sending, because the handler returns only when its dialog has
        // closed.
        whenModal(std::move(steps));
        return send(name);
    }

    /// Replaces the dialog's line of text and presses Return.
    static void enter(QWidget& dialog, const std::string& text)
    {
        auto* line = dialog.findChild<QLineEdit*>();
        line->setText(QString::fromStdString(text));
        // Return reaches the dialog's default button, so this confirms just as a click would.
        QTest::keyClick(line, Qt::Key_Return);
    }

    // Call this before the step that opens the box, since that step does not return until the box
    // is answered.
    void expectMessage(const char* title, QMessageBox::StandardButton answer)
    {
        whenModal([=](QWidget& box) {
            EXPECT_EQ(box.windowTitle().toStdString(), title);
            // The cast to a reference throws if the modal window is not a message box, so a wrong
            // window cannot pass unnoticed.
            dynamic_cast<QMessageBox&>(box).button(answer)->click();
        });
    }

    bool waitForUnlock()
    {
        // The handler takes the lock and the worker gives it back, so a count of zero after an
        // accepted dialog means that the worker is done.
        return waitUntil([this] { return client.lockCount == 0; });
    }

    RecordingClient client;
    LogCapture log;
    ScratchFolder scratch{"file-project"};
    fs::path root = scratch.getPath();
};

TEST_F(FileManagerConnector, AnswersOnlyWhileItIsOn)
{
    // The fixture has already turned the connector on; a second call still reports success and
    // leaves just one log entry.
    EXPECT_TRUE(FMConnectorAPI::initialize());
    EXPECT_THAT(log.takeTexts(), ElementsAre("DataManagerConnector API already initialized"));
    EXPECT_TRUE(send(action::Checkout).isOk());

    FMConnectorAPI::shutdown();
    for (const char* name : {action::InitializeNewProject, action::Commit, action::Checkout})
        EXPECT_TRUE(send(name).isFailed()) << name;

    FMConnectorAPI::initialize();
    EXPECT_TRUE(send(action::Checkout).isOk());
    // Checkout neither locks the client nor shows anything in it.
    EXPECT_THAT(client.calls, ElementsAre());
}

TEST_F(FileManagerConnector, InitialisesAFolderEvenWhenShutDownMeanwhile)
{
    // Neither a link to a project, a circular link nor a plain file of that name makes the folder a project.
    const fs::path folder = root / "Entwürfe";
    fs::create_directories(root / "other/.bvcache");
    fs::create_directories(folder);
    fs::create_directory_symlink(root / "other", folder / "link");
    fs::create_directory_symlink(folder, folder / "circle");
    std::ofstream{folder / ".bvcache"};

    EXPECT_EQ(send(action::InitializeNewProject,
                   [&](QWidget& dialog) {
                       // Ends the service while its handler is still waiting in the dialog; the
                       // handler and its worker must finish all the same.
                       FMConnectorAPI::shutdown();
                       enter(dialog, folder);
                   }),
              ReturnMessage::ok());
    ASSERT_TRUE(waitForUnlock());
    // The list is exact and ordered: the lock encloses all output, and the progress goes from 0%
    // to 100% before the success text.
    EXPECT_THAT(client.calls,
                ElementsAre("lock", "show Initialize Project", "0%",
                            "Initializing new project at: " + folder.string() + "\n", "100%",
                            "Project initialization completed successfully.\n", "hide Upload files", "unlock"));
    EXPECT_THAT(log.takeTexts(), ElementsAre());
}

TEST_F(FileManagerConnector, RefusesWhatCannotBecomeAProject)
{
    // The project lies two levels down, so root is refused by the search through its subfolders
    // and a/b by its own cache folder.
    fs::create_directories(root / "a/b/.bvcache");
    std::ofstream{root / "file"};

    EXPECT_EQ(send(action::InitializeNewProject,
                   [&](QWidget& dialog) {
                       const std::pair<fs::path, const char*> cases[] = {
                           {root / "missing", "The specified directory does not exist"},
                           {"", "Please select a directory to initialize the project at"},
                           {root / "file", "The specified directory does not exist"}};
                       for (const auto& [path, hint] : cases) {
                           enter(dialog, path);
                           EXPECT_EQ(QToolTip::text().toStdString(), hint) << path;
                       }
                       for (const fs::path& path : {root, root / "a/b"}) {
                           // Prepared anew in each round, because each refused path opens a box of
                           // its own.
                           expectMessage("Existing Project Detected", QMessageBox::Ok);
                           enter(dialog, path);
                       }
                       EXPECT_TRUE(dialog.isVisible());
                   }),
              ReturnMessage::cancel());
    // A cancelled dialog still gives the lock back, and no progress is ever shown.
    EXPECT_THAT(client.calls, ElementsAre("lock", "unlock"));
}

TEST_F(FileManagerConnector, AsksAboutAnIgnoreFileOnlyWithoutPatterns)
{
    // An empty file is enough, as the dialog asks about its existence and not its content.
    std::ofstream{root / ".bvignore"};
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        send(action::InitializeNewProject, [&](QWidget& dialog) {
            expectMessage("Existing Ignore File", answer);
            enter(dialog, root);
            // Yes and No both accept the dialog, while Cancel only takes back the confirm.
            EXPECT_EQ(dialog.isVisible(), answer == QMessageBox::Cancel);
        });
        // Each round must end before the next one starts on the same folder.
        ASSERT_TRUE(waitForUnlock());
    }

    // No answer is prepared here: with a pattern in the field the question is skipped and the
    // dialog closes at once.
    EXPECT_EQ(send(action::InitializeNewProject,
                   [&](QWidget& dialog) {
                       dialog.findChild<QPlainTextEdit*>()->setPlainText("*.o");
                       enter(dialog, root);
                   }),
              ReturnMessage::ok());
    ASSERT_TRUE(waitForUnlock());
}

TEST_F(FileManagerConnector, AVanishedFolderIsLoggedAndReleasesTheLock)
{
    fs::create_directory(root / "gone");
    send(action::InitializeNewProject, [&](QWidget& dialog) {
        enter(dialog, root / "gone");
        // The dialog has already accepted the folder, but its handler goes on only after these
        // steps return, so the worker finds the folder gone.
        fs::remove(root / "gone");
    });
    ASSERT_TRUE(waitForUnlock());
    EXPECT_TRUE(log.contains("Error occured while initializing new project: "));
    EXPECT_THAT(client.calls, Not(Contains(testing::HasSubstr("successfully"))));
}

TEST_F(FileManagerConnector, TheProgrammingPresetIgnoresWhatGitWould)
{
    std::string preset;
    send(action::InitializeNewProject, [&](QWidget& dialog) {
        auto* patterns = dialog.findChild<QPlainTextEdit*>();
        auto* selector = dialog.findChild<QComboBox*>();
        // The preset must replace this text; if "*.cpp" stayed, src/main.cpp below would be
        // ignored.
        patterns->setPlainText("*.cpp");
        selector->setCurrentText("Programming");
        screenshot(dialog, "FMNewProjectDialog");
        // Selecting the empty entry must keep the preset's text, or src/main.o below would no
        // longer be ignored.
        selector->setCurrentIndex(0);
        preset = patterns->toPlainText().toStdString();
    });
    std::ofstream(root / ".gitignore") << preset;
    const IgnoreRules rules = IgnoreRules::parseFromText(preset);

    const auto git = [&](const QStringList& arguments) {
        // Runs git inside the scratch folder and overrides the user's own excludes setting for
        // this call, so that personal rules do not change the result.
        return QProcess::execute("git", QStringList{"-C", root.c_str(), "-c", "core.excludesFile="} + arguments);
    };
    ASSERT_EQ(git({"init", "-q"}), 0);
    // A pattern that ends in a slash matches folders only, so the file tools/bin is kept although
    // "bin/" is listed. Names must match as a whole: "build/" covers src/build/ but not builder/,
    // while the star in "npm-debug.log*" covers npm-debug.log.1.
    const std::pair<const char*, bool> cases[] = {
        {"src/main.cpp", false}, {"src/main.o", true}, {"tools/bin", false},
        {"src/build/", true},    {"builder/", false},  {"npm-debug.log.1", true},
        {"doc/Makefile", true},  {".vs/", true},       {".bvlogbuf", true}};
    for (const auto& [name, ignored] : cases) {
        const std::string_view path = name;
        const bool isFolder = path.ends_with('/');
        // The bool counts as 0 or 1, which cuts off the final slash: "src/build/" has 10
        // characters and is passed as the first 9, with the folder flag set.
        EXPECT_EQ(rules.matches(path.substr(0, path.size() - isFolder), isFolder), ignored) << name;
        // git check-ignore exits with 0 for an ignored path and 1 for one that is not; a fatal
        // error gives another code and fails the test either way.
        EXPECT_EQ(git({"check-ignore", "-q", name}), ignored ? 0 : 1) << name;
    }
}

TEST_F(FileManagerConnector, ACommitNeedsAMessage)
{
    EXPECT_EQ(send(action::Commit,
                   [](QWidget& dialog) {
                       screenshot(dialog, "CommitDialog");
                       // An empty line keeps the dialog open, so this request ends as cancelled,
                       // while one character is enough for the next.
                       enter(dialog, "");
                       EXPECT_TRUE(dialog.isVisible());
                       EXPECT_EQ(QToolTip::text().toStdString(), "Please enter a commit message.");
                   }),
              ReturnMessage::cancel());
    EXPECT_EQ(send(action::Commit, [](QWidget& dialog) { enter(dialog, "x"); }), ReturnMessage::ok());
}

TEST(FMCache, ChecksItsVersionAndItsFolder)
{
    LogCapture log;
    FMCache cache;
    EXPECT_EQ(cache.toJson(), R"({"CacheVersion":1})");
    // Version 1 is accepted silently and version 2 logs a message, so the two texts add a single
    // entry to the log.
    for (const std::string text : {R"({"CacheVersion":1})", R"({"CacheVersion":2})"}) {
        JsonDocument document;
        document.parse(text);
        cache.setFromJsonObject(document.getConstObject());
    }
    cache.determineNewState({}, {});
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unsupported cache version", "Project path is empty"));

    const ScratchFolder folder("file-project");
    EXPECT_NO_THROW(cache.determineNewState(FMProjectPath(folder.getPath()), {}));
    // An empty path is only logged, but a path to a folder that does not exist throws.
    EXPECT_THROW(cache.determineNewState(FMProjectPath(folder.getPath() / "missing"), {}), fs::filesystem_error);
}

} // namespace
} // namespace bv::test
