/*
 * Drives the tool through its view: widgets are looked up by caption or name, filled in and
 * clicked, and the log, the lock on the view and the settings are checked. startTool creates a
 * tool, takes over its view and restores the settings, and a second call in one test plays a
 * restart. The views stay with the fixture, so the one of the second start has index 1. A click
 * does not wait for the run to end, so a test that wants the result waits until the view is
 * enabled again.
 */
#include "BVFindAndReplace/FAR.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/Toolkit/RecordingInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

/// A started tool with its view, as the toolkit shows it, and a settings file of its own.
class FarToolTest : public bv::test::WidgetTest {
protected:
    FarToolTest() : recorder(bv::test::RecordingInterface::install())
    {
        // A settings file in the scratch folder keeps the tests away from the user's own settings
        // and from each other.
        settingsFile = QString::fromStdString((m_folder.getPath() / "settings.ini").string());
        fs::create_directories(m_folder.getPath() / "tree");
        std::ofstream(m_folder.getPath() / "tree" / "a.txt") << "needle\n";
    }

    std::unique_ptr<FAR> startTool()
    {
        auto tool = std::make_unique<FAR>();
        bvtoolkit::ToolWidgets content;
        EXPECT_TRUE(tool->runTool(nullptr, content));
        EXPECT_EQ(content.getViews().size(), 1u);
        // The fixture owns the view from here on, so it can outlive the tool that made it.
        m_views.emplace_back(content.getViews().front());
        QSettings settings(settingsFile, QSettings::IniFormat);
        tool->restoreToolSettings(settings);
        return tool;
    }

    QWidget& viewWidget(std::size_t index = 0) { return *m_views.at(index)->getViewWidget(); }

    template <class T>
    T* find(const QString& text, std::size_t view = 0)
    {
        // Returns the first widget with exactly this caption; if there is none, the test is marked
        // as failed and the caller gets null.
        for (T* widget : viewWidget(view).findChildren<T*>()) {
            if (widget->text() == text) {
                return widget;
            }
        }
        ADD_FAILURE() << "no widget " << text.toStdString();
        return nullptr;
    }

    QLineEdit* edit(const QString& name, std::size_t view = 0)
    {
        auto* found = viewWidget(view).findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QString root() const { return QString::fromStdString((m_folder.getPath() / "tree").string()); }

    bv::test::RecordingInterface& recorder;
    QString settingsFile;

private:
    bv::ScratchFolder m_folder{"far-tool"};
    std::vector<std::unique_ptr<bv::WidgetView>> m_views;
};

TEST_F(FarToolTest, StartsWithOnlyContainsTickedAndKeepsEveryFieldAcrossARestart)
{
    {
        auto tool = startTool();
        QStringList ticked;
        for (QCheckBox* box : viewWidget().findChildren<QCheckBox*>()) {
            if (box->isChecked()) {
                ticked.append(box->text());
            }
        }
        EXPECT_EQ(ticked, QStringList{"Contains"});
        edit("RootDirectory")->setText(root());
        const auto filterBoxes = viewWidget().findChildren<QPlainTextEdit*>();
        // Must stop the test on failure, since the box at index 3 is used next.
        ASSERT_EQ(filterBoxes.size(), 4);
        // The empty line and the leading blank are there to show that the text is stored as typed,
        // without tidying.
        filterBoxes[3]->setPlainText("build\n\n .git");
        find<QCheckBox>("Regex")->setChecked(true);
        find<QCheckBox>("Case Sensitive")->setChecked(true);
        QSettings settings(settingsFile, QSettings::IniFormat);
        EXPECT_TRUE(tool->prepareToolShutdown(settings));
        // The keys are spelled out, so a renamed key fails here even if saving and restoring still
        // agree with each other.
        EXPECT_EQ(settings.value("FAR.BLD").toString(), "build\n\n .git");
        EXPECT_TRUE(settings.value("FAR.ReplaceTxt.C").toBool());
        EXPECT_TRUE(settings.value("FAR.FindTxt.H").toBool());
    }
    // The block above has ended the first tool and its QSettings, so what this one shows comes
    // from the stored settings.
    auto tool = startTool();
    EXPECT_EQ(edit("RootDirectory", 1)->text(), root());
    EXPECT_EQ(viewWidget(1).findChildren<QPlainTextEdit*>()[3]->toPlainText(), "build\n\n .git");
    EXPECT_TRUE(find<QCheckBox>("Case Sensitive", 1)->isChecked());
}

TEST_F(FarToolTest, AFindRunLocksTheViewUntilItHasReported)
{
    auto tool = startTool();
    edit("RootDirectory")->setText(root());
    edit("FindText")->setText("needle");
    find<QPushButton>("Find Text")->click();
    // The lock must be on as soon as the click returns, before any event is handled.
    EXPECT_FALSE(viewWidget().isEnabled());
    EXPECT_TRUE(waitUntil([&] { return viewWidget().isEnabled(); }));
    const std::vector<std::string> texts = recorder.takeTexts();
    ASSERT_FALSE(texts.empty());
    // Only the start is compared, because the time taken follows it.
    EXPECT_THAT(texts.back(), testing::StartsWith("\"Find Text\" ended with 1 matches"));

    // A run that ends at once unlocks the view as well.
    edit("FindText")->clear();
    find<QPushButton>("Find Text")->click();
    EXPECT_TRUE(waitUntil([&] { return viewWidget().isEnabled(); }));
    EXPECT_THAT(recorder.takeTexts(), testing::ElementsAre("> Starting \"Find Text\"", "No text to find set"));
}

TEST_F(FarToolTest, ShutdownEndsARunningSearchBeforeTheToolGoes)
{
    // Thousands of files make it likely that the search is still at work when the shutdown is
    // asked for.
    for (int i = 0; i < 3000; ++i) {
        std::ofstream(root().toStdString() + "/f" + std::to_string(i) + ".txt") << "needle " << i << "\n";
    }
    auto tool = startTool();
    edit("RootDirectory")->setText(root());
    edit("FindText")->setText("needle");
    find<QPushButton>("Find Text")->click();
    QSettings settings(settingsFile, QSettings::IniFormat);
    EXPECT_TRUE(tool->prepareToolShutdown(settings));
    // Throws away what was logged up to the shutdown, so a line seen after the wait could only
    // come from a run that outlived it.
    recorder.takeLines();
    tool.reset();
    QTest::qWait(100);
    EXPECT_TRUE(recorder.takeLines().empty());
}

} // namespace
