/*
 * Runs the helper against a scratch development tree with real shell scripts and a recording
 * toolkit interface. The fixture lays out folders that probe the rules of the tree; start() and
 * stop() play one session of the toolkit, so calling them in turn checks what outlives a restart.
 * The tests go through check marks, button clicks and slots, then compare the tree and the
 * recorded log lines. Scripts run as separate processes, so their results are awaited with
 * waitUntil().
 */
#include "BVProjectHelper/Items/ProjectHelperBatchHelperCustomItem.h"
#include "BVProjectHelper/Items/ProjectHelperBatchHelperProjectItem.h"
#include "BVProjectHelper/ProjectHelper.h"
#include "BVProjectHelper/ProjectHelperBatchHelper.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/Toolkit/RecordingInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QPushButton>
#include <QSettings>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

// Writing to an existing path replaces the whole script, which lets a test swap a build script
// while the tree keeps pointing at the file.
void writeScript(const fs::path& path, const std::string& body)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

void touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "\n";
}

/// A development tree with a few projects and one general script, and the helper started on it.
class ProjectHelperTest : public bv::test::WidgetTest {
protected:
    ProjectHelperTest() : recorder(bv::test::RecordingInterface::install())
    {
        // The settings lie beside the tree, in the same scratch folder, so that a second start()
        // reads what stop() wrote.
        recorder.settingsFile = QString::fromStdString((m_folder.getPath() / "settings.ini").string());
        touch(root() / "Libraries/BVCore/CMakeLists.txt");
        // The file name differs in case from "build.sh" and must still be found.
        writeScript(root() / "Libraries/BVCore/Build.SH", "echo building");
        // OnlyProject has a project file but no script, OnlyScripts a script but no project file.
        // The first must be listed through the shared scripts, the second not at all.
        touch(root() / "Libraries/OnlyProject/CMakeLists.txt");
        writeScript(root() / "Libraries/OnlyScripts/build.sh", "true");
        touch(root() / "Services/BVModel/Model.sln");
        writeScript(root() / "Services/BVModel/test.sh", "true");
        // The sleep keeps the script running long enough for a test to see the buttons of a
        // running item.
        writeScript(root() / "scripts/project/BuildAll.sh", "echo all built; sleep 0.3");
        // The shared folder offers a build script and no test script, so a project that borrows
        // from it can be built but not tested.
        writeScript(root() / "scripts/project/build.sh", "true");
    }

    fs::path root() const { return m_folder.getPath() / "tree"; }

    // runTool() has to come first, as it creates the helper that restoreToolSettings() fills. The
    // root path ends in a slash, which the helper has to strip before it joins paths.
    void start()
    {
        tool = std::make_unique<ProjectHelper>();
        bvtoolkit::ToolWidgets content;
        ASSERT_TRUE(tool->runTool(nullptr, content));
        view.reset(content.getViews().front());
        QSettings settings(recorder.settingsFile, QSettings::IniFormat);
        settings.setValue("ProjectHelper.BatchHelper.RootPath", QString::fromStdString(root().string()) + "/");
        tool->restoreToolSettings(settings);
    }

    // Settings are saved while the view still lives, because the tree state is read from its
    // items. Then the view ends before the tool, which the helper has to survive.
    void stop()
    {
        QSettings settings(recorder.settingsFile, QSettings::IniFormat);
        tool->prepareToolShutdown(settings);
        view.reset();
        tool.reset();
    }

    bv::TreeWidget& tree() { return *tool->getBatchHelper()->getTree(); }
    QTreeWidgetItem* item(const QString& path) { return tree().findItem(path, '/'); }

    QStringList childrenOf(const QString& path)
    {
        QStringList names;
        if (QTreeWidgetItem* parent = item(path)) {
            for (int i = 0; i < parent->childCount(); ++i) {
                names.append(parent->child(i)->text(0));
            }
        }
        return names;
    }

    QPushButton* button(const QString& path, int column)
    {
        QWidget* cell = tree().itemWidget(item(path), column);
        return cell ? cell->findChild<QPushButton*>() : nullptr;
    }

    bv::test::RecordingInterface& recorder;
    std::unique_ptr<ProjectHelper> tool;
    std::unique_ptr<bv::WidgetView> view;

private:
    bv::ScratchFolder m_folder{"project-helper"};
};

TEST_F(ProjectHelperTest, ProjectsNeedAProjectFileAndAScriptAndGeneralScriptsMustExist)
{
    start();
    // The checkout's shared scripts serve a project that has none of its own.
    EXPECT_EQ(childrenOf("Libraries"), QStringList({"Core", "OnlyProject"}));
    EXPECT_EQ(childrenOf("Services"), QStringList({"BVModel"}));
    EXPECT_EQ(childrenOf("General"), QStringList({"Build All"}));
    EXPECT_TRUE(item("Favourites")->isHidden());

    const auto* core = dynamic_cast<ProjectHelperBatchHelperProjectItem*>(item("Libraries/Core"));
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->getBuildBatch().toStdString(), (root() / "Libraries/BVCore/Build.SH").string());
    // Core has just a build script, so the buttons in columns 3 and 4 work, while those in 2 and 5
    // have no script to run.
    EXPECT_TRUE(button("Libraries/Core", 3)->isEnabled());
    EXPECT_TRUE(button("Libraries/Core", 4)->isEnabled());
    EXPECT_FALSE(button("Libraries/Core", 2)->isEnabled());
    EXPECT_EQ(button("Libraries/Core", 5)->toolTip(), "Batch not found");
    const auto* shared = dynamic_cast<ProjectHelperBatchHelperProjectItem*>(item("Libraries/OnlyProject"));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getBuildBatch().toStdString(), (root() / "scripts/project/build.sh").string());
    EXPECT_TRUE(shared->getTestBatch().isEmpty());

    const std::vector<std::string> texts = [&] {
        std::vector<std::string> result;
        for (const auto& line : recorder.takeLines()) {
            result.push_back(line.sender + "|" + line.text);
        }
        return result;
    }();
    // Of the general scripts only BuildAll.sh exists, so the others are reported; this one stands
    // for them.
    EXPECT_THAT(texts, Contains("BatchHelper|Batch file not found: \"" + root().string() +
                                "/Scripts/BuildAndTest/CreateDeployment.sh\""));
}

TEST_F(ProjectHelperTest, ACheckedItemHasACopyUnderFavouritesThatSurvivesARestart)
{
    start();
    // The change signal is handled synchronously, so the copy is there on return.
    item("General/Build All")->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(item("Favourites")->isHidden());
    auto* copy = dynamic_cast<ProjectHelperBatchHelperItem*>(item("Favourites/General/Build All"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSourcePath(), "General/Build All");

    item("Libraries/Core")->setCheckState(0, Qt::Checked);
    // Categories start expanded, so a collapsed one shows that the saved state was applied and not
    // the default.
    item("Libraries")->setExpanded(false);
    stop();
    start();
    EXPECT_EQ(childrenOf("Favourites"), QStringList({"General", "Libraries"}));
    EXPECT_NE(item("Favourites/Libraries/Core"), nullptr);
    EXPECT_FALSE(item("Libraries")->isExpanded());

    // A double click on a copy ends the favourite, with its container.
    tool->getBatchHelper()->slotItemDoubleClicked(item("Favourites/General/Build All"), 0);
    EXPECT_EQ(item("General/Build All")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(childrenOf("Favourites"), QStringList({"Libraries"}));
    // Removing the last copy takes its container along, which leaves Favourites empty and hidden.
    item("Libraries/Core")->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(item("Favourites")->isHidden());
}

TEST_F(ProjectHelperTest, RunOnACopyRunsTheSourceScriptAndBothShowItRunning)
{
    start();
    item("General/Build All")->setCheckState(0, Qt::Checked);
    auto* source = dynamic_cast<ProjectHelperBatchHelperCustomItem*>(item("General/Build All"));
    // The click goes to the copy, yet it is the source item that must report the running script.
    button("Favourites/General/Build All", 2)->click();
    ASSERT_TRUE(source->isRunning());
    for (const QString path : {"General/Build All", "Favourites/General/Build All"}) {
        EXPECT_FALSE(button(path, 2)->isEnabled()) << path.toStdString();
        EXPECT_TRUE(button(path, 3)->isEnabled()) << path.toStdString();
    }
    EXPECT_TRUE(waitUntil([&] { return !source->isRunning(); }));
    EXPECT_TRUE(button("Favourites/General/Build All", 2)->isEnabled());
    EXPECT_FALSE(button("General/Build All", 3)->isEnabled());
    const std::vector<std::string> expected = {"Script executed successfully: \"" +
                                                   (root() / "scripts/project/BuildAll.sh").string() + "\"",
                                               "[Build All] all built"};
    // A superset, as the record also holds the warnings about missing scripts from start().
    EXPECT_THAT(recorder.takeTexts(), IsSupersetOf(expected));
}

TEST_F(ProjectHelperTest, ABuildIsJudgedByItsExitCodeBeforeItsLogs)
{
    struct Case {
        std::string script;
        std::vector<std::string> outcome;
    };
    // In the second case the script exits with 0, so the logs decide. The Debug log ends in "BUILD
    // SUCCESSFUL" and an empty line, which still counts as success; the Release log ends in "link
    // error", which is reported before the failure.
    const Case cases[] = {
        // The logs of an earlier build are still there, but this one failed.
        {"echo 'Build successful' > buildlog_Debug.txt; exit 3", {"Build Failed (exit code 3)"}},
        {"printf 'compiling\\nBUILD SUCCESSFUL\\n\\n' > buildlog_Debug.txt; printf 'x\\nlink error\\n' > "
         "buildlog_Release.txt",
         {"Debug Build Successful", "link error", "Release Build Failed"}},
    };
    start();
    auto* core = dynamic_cast<ProjectHelperBatchHelperProjectItem*>(item("Libraries/Core"));
    for (const Case& c : cases) {
        writeScript(root() / "Libraries/BVCore/Build.SH", c.script);
        // Drops earlier lines, so that the wait can't end on a message of the previous case.
        recorder.takeLines();
        core->slotBuild();
        const std::string& last = c.outcome.back();
        EXPECT_TRUE(waitUntil([&] {
            for (const auto& line : recorder.getLines()) {
                if (line.text == last) {
                    return true;
                }
            }
            return false;
        })) << c.script;
        std::vector<std::string> reported;
        for (const auto& line : recorder.takeLines()) {
            if (line.sender == "BatchHelper" && line.text.find("executed successfully") == std::string::npos) {
                reported.push_back(line.text);
            }
        }
        EXPECT_EQ(reported, c.outcome) << c.script;
    }
}

// Needs cmake and a C compiler on the machine.
TEST_F(ProjectHelperTest, ARealProjectIsBuiltInBothConfigurationsAndABrokenOneIsReportedFailed)
{
    const fs::path project = root() / "Libraries/BVCore";
    std::ofstream(project / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.16)\nproject(Small C)\n"
                                                 "add_executable(small main.c)\n";
    std::ofstream(project / "main.c") << "int main(void) { return 0; }\n";
    // Both configurations are tried, each with its own log that ends in a verdict line. One
    // failure sets failed=1, which becomes the exit code, so a broken build is told by its code
    // and the logs decide only when both succeed.
    writeScript(project / "Build.SH",
                "failed=0\n"
                "for config in Debug Release; do\n"
                "  if cmake -S . -B out/$config -DCMAKE_BUILD_TYPE=$config > buildlog_$config.txt 2>&1 &&\n"
                "     cmake --build out/$config >> buildlog_$config.txt 2>&1; then\n"
                "    echo 'Build successful' >> buildlog_$config.txt\n"
                "  else\n"
                "    echo 'Build failed' >> buildlog_$config.txt; failed=1\n"
                "  fi\n"
                "done\n"
                "exit $failed");
    start();
    auto* core = dynamic_cast<ProjectHelperBatchHelperProjectItem*>(item("Libraries/Core"));
    // takeLines() empties the record at each poll, so the lines are gathered in reported until the
    // expected last one arrives.
    const auto buildReports = [&](const std::string& last) {
        recorder.takeLines();
        core->slotBuild();
        std::vector<std::string> reported;
        EXPECT_TRUE(waitUntil([&] {
            for (const auto& line : recorder.takeLines()) {
                if (line.sender == "BatchHelper" && line.text.find("batch executed") == std::string::npos) {
                    reported.push_back(line.text);
                }
            }
            return !reported.empty() && reported.back() == last;
        })) << testing::PrintToString(reported);
        return reported;
    };

    EXPECT_THAT(buildReports("Release Build Successful"),
                ElementsAre("Debug Build Successful", "Release Build Successful"));
    EXPECT_TRUE(fs::exists(project / "out/Debug/small"));
    EXPECT_TRUE(fs::exists(project / "out/Release/small"));

    // The undeclared name stops the compiler in both configurations; the script exits with 1, and
    // the helper is expected to report that code alone and not the "Build failed" lines of the
    // logs.
    std::ofstream(project / "main.c") << "int main(void) { return missing; }\n";
    EXPECT_THAT(buildReports("Build Failed (exit code 1)"), ElementsAre("Build Failed (exit code 1)"));
}

} // namespace
