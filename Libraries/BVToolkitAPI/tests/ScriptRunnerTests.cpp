/*
 * Runs real shell scripts from a scratch folder through ScriptRunner and checks what reaches the
 * toolkit's log. The fixture registers an interface that turns each log call into one line of
 * text. Scripts run as separate processes, so the tests wait for a sign of progress, such as a
 * deleted runner, a signal or a file with content, before they compare anything.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ScriptRunner.h"
#include "Support/Widgets/WidgetTest.h"

#include <QFile>
#include <QPointer>
#include <QSettings>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// Collects the toolkit output that the runner writes.
class Output : public bvtoolkit::APIInterface {
public:
    void log(const QString& sender, LogType type, const QString& message) override
    {
        // Gives "sender|type|message", with the type as its number: a script's standard output
        // arrives as "Script|0|...", its error output as "Script|2|...".
        lines.push_back(sender.toStdString() + "|" + std::to_string(type) + "|" + message.toStdString());
    }
    bool addTool(bvtoolkit::Tool*) override { return false; }
    void setCurrentStatus(const QString&) override {}
    void setErrorStatus(const QString&) override {}
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    std::shared_ptr<QSettings> createSettingsInstance() override { return nullptr; }
    QWidget* getRootWidget() override { return nullptr; }

    std::vector<std::string> lines;
};

class ScriptRunnerTest : public bv::test::WidgetTest {
protected:
    // The result is not needed: initialize stores the interface before it looks for the asset
    // folders, which these tests do not create.
    ScriptRunnerTest() { bvtoolkit::api::initialize(&output); }

    QString script(const std::string& name, const std::string& body, bool executable = true)
    {
        const auto path = m_folder.getPath() / name;
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before anything runs it.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        if (executable) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        }
        return QString::fromStdString(path.string());
    }

    QString path(const std::string& name) const { return QString::fromStdString((m_folder.getPath() / name).string()); }

    Output output;

private:
    bv::ScratchFolder m_folder{"toolkit-script"};
};

TEST_F(ScriptRunnerTest, ArgumentsArriveWholeAndOutputBecomesLines)
{
    // Executable or not, a script gets each argument as one, whatever characters it holds.
    for (bool executable : {true, false}) {
        output.lines.clear();
        const QString file = script("args.sh",
                                    "printf 'a\\r\\n\\r\\nb\\r\\n'\nfor a in \"$@\"; do echo \"<$a>\"; done\n"
                                    "echo problem >&2\nexit 3\n",
                                    executable);
        // The runner deletes itself when the script is done. QPointer then turns null, which is
        // what the wait below looks for.
        QPointer<ScriptRunner> runner =
            ScriptRunner::runScript("Args", file, {"two words", "$HOME; rm -rf x", "'quoted'"}, {});
        ASSERT_NE(runner, nullptr);
        ASSERT_TRUE(waitUntil([&] { return runner.isNull(); }));
        EXPECT_THAT(output.lines, Contains("Script|0|[Args] <two words>"));
        // The text comes back unexpanded, which shows that no shell has interpreted the arguments
        // on their way to the script.
        EXPECT_THAT(output.lines, Contains("Script|0|[Args] <$HOME; rm -rf x>"));
        EXPECT_THAT(output.lines, Contains("Script|0|[Args] <'quoted'>"));
        EXPECT_THAT(output.lines, Contains("Script|2|[Args] problem"));
        // Only the closing line has a fixed place. The lines above are looked for anywhere, so the
        // order between the two output streams does not matter.
        EXPECT_EQ(output.lines.back(), "Script|0|[Args] Script finished with exit code 3.");
    }
    // The carriage returns go and the empty line in the middle stays, but the final line break
    // adds no fourth entry.
    EXPECT_THAT(ScriptRunner::splitLines("a\r\n\r\nb\r\n"), ElementsAre("a", "", "b"));
}

TEST_F(ScriptRunnerTest, AScriptThatCannotStartIsReportedAndFinishes)
{
    // An executable whose interpreter is missing cannot be started at all.
    const QString file = path("broken.sh");
    // Written by hand because script() would put a working interpreter into the first line.
    std::ofstream(file.toStdString()) << "#!/no/such/interpreter\n";
    std::filesystem::permissions(file.toStdString(), std::filesystem::perms::owner_all);
    ScriptRunner runner("Missing", false);
    QSignalSpy finished(&runner, &ScriptRunner::finished);
    // start still returns true here; the failure follows through the finished signal, with -1 in
    // place of an exit code.
    ASSERT_TRUE(runner.start(file, {}, {}));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.first().first().toInt(), -1);
    EXPECT_THAT(output.lines.back(), HasSubstr("Script|2|Failed to start script \"Missing\""));
    // The runner does not become free for another start after the failure: the second call is
    // refused and logged.
    EXPECT_FALSE(runner.start(file, {}, {}));
    EXPECT_EQ(output.lines.back(), "Script|2|Script is already running.");
}

TEST_F(ScriptRunnerTest, StopEndsTheScriptAndWhatItStarted)
{
    const QString pidFile = path("child.pid");
    // The script starts a child in the background, writes the child's process ID ($!) to the file
    // named by its first argument, and stays alive in wait, so that stop meets a parent and a
    // child.
    const QString file = script("tree.sh", "sleep 300 &\necho $! > \"$1\"\nwait\n");
    QPointer<ScriptRunner> runner = ScriptRunner::runScript("Tree", file, {pidFile}, {}, true);
    // The shell creates the file empty before echo fills it, so the test waits for content and not
    // just for existence.
    ASSERT_TRUE(waitUntil([&] { return QFile(pidFile).size() > 0; }));
    QFile pids(pidFile);
    ASSERT_TRUE(pids.open(QIODevice::ReadOnly));
    const pid_t child = pids.readAll().trimmed().toInt();
    // toInt gives 0 for unreadable text, and kill takes 0 and negative numbers for process groups.
    // Only a positive ID may reach the check below, which sends signal 0 to ask whether the
    // process still exists.
    ASSERT_GT(child, 0);
    runner->stop();
    ASSERT_TRUE(waitUntil([&] { return runner.isNull(); }));
    // The child has ended, rather than been left behind without its parent.
    EXPECT_TRUE(waitUntil([&] { return ::kill(child, 0) != 0; }));
    EXPECT_THAT(output.lines, Contains("Script|1|Script terminated: \"Tree\""));

    ScriptRunner idle("Idle", true);
    output.lines.clear();
    // Nothing was started, so stop has nothing to end and logs nothing.
    idle.stop();
    EXPECT_TRUE(output.lines.empty());
}

TEST_F(ScriptRunnerTest, DetachedRunsKeepTheirArgumentsAndReportFailures)
{
    const QString marker = path("marker");
    // printf repeats its format for each argument, so the marker file receives its own path and
    // then "a b", each followed by a bar. An argument split at the space would show up as "a|b|".
    const QString file = script("detached.sh", "printf '%s|' \"$@\" > \"$1\"\n");
    ASSERT_TRUE(ScriptRunner::runDetached("Detached", file, {marker, "a b"}, {}));
    ASSERT_TRUE(waitUntil([&] { return QFile(marker).size() > 0; }));
    QFile written(marker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), marker.toStdString() + "|a b|");

    // The script is the same one that ran above; the last argument, a folder that does not exist,
    // makes the start fail.
    EXPECT_FALSE(ScriptRunner::runDetached("Nowhere", file, {}, path("no-such-folder")));
    EXPECT_THAT(output.lines.back(), HasSubstr("Detached script execution failed: \"Nowhere\""));
}

} // namespace
