/*
 * Sets up the tool's view and tool bar, and writes a large annotation file on request. The view
 * shows the root widget of an ExerciseWidget, while the tool bar's action asks for a path and
 * hands it to writeTestFile. That function fills one text template per block, giving each block
 * its own prefix so that names do not collide. The version slots only log.
 */
#include "BVWidgetTest/WidgetTest.h"

#include "BVCore/Logging/Log.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgetTest/ExerciseWidget.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

/// One block of the test file; "{P}" stands for the block's prefix.
constexpr std::string_view blockTemplate = R"(// @seq dia name = "{P}Test"  func = "{P}Func 1"
// @seq func life="{P}Life 1" name="{P}Func 1" default="Call"
// @seq call {P}Func 2
// @seq func life="{P}Life 2" name="{P}Func 2" default="Call 2"
// @seq call func="{P}Func 3" text="Calling Func 3"
// @seq return Nothing
// @seq func life="{P}Life 2" name="{P}Func 2.1" default="Call 3"
// @seq call {P}Func 4
// @seq func life="{P}Life 3" name="{P}Func 3"
// @seq call func="{P}Func 2.1" text="{P}Calling Func 2.1"
// @seq return Nothing
// @seq func life="{P}Life 4" name="{P}Func 4" default="Call 4"
// @seq call {P}Func 5
// @seq func life="{P}Life 4" name="{P}Func 5" default="Call 5"
// @seq func life="{P}Life X" name="{P}Func 6" default="Call Unexist"
// @seq call {P}Func Unexist
)";

} // namespace

bool WidgetTest::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    m_exercise = new ExerciseWidget;
    // Ties the randomizer's lifetime to the tool; its root widget goes to the view separately.
    m_exercise->setParent(this);
    content.addView(createCentralWidgetView(m_exercise->getRootWidget(), "Exercise Randomizer"));
    // The tool is passed as the owner pointer that the bar stores, not as its Qt parent.
    auto* toolBar = new TestToolBar(this);
    QAction* test = toolBar->addAction("Test");
    connect(test, &QAction::triggered, toolBar, &TestToolBar::slotTest);
    content.setToolBar(toolBar);
    return true;
}

void WidgetTest::slotVersionDeselected()
{
    if (bv::LogDispatcher::mayLog(bv::DETAILED_LOG)) {
        BV_LOG(bv::DETAILED_LOG, "Version deselected");
    }
}

void WidgetTest::slotVersionSelected(const std::string& versionName)
{
    // Asking first saves building the message when detailed logging is off.
    if (bv::LogDispatcher::mayLog(bv::DETAILED_LOG)) {
        BV_LOG(bv::DETAILED_LOG, "Version selected: " + versionName);
    }
}

// Without a version graph there is no graph to load a version into.
void WidgetTest::slotVersionActivatRequest(const std::string& versionName)
{
    if (bv::LogDispatcher::mayLog(bv::DETAILED_LOG)) {
        BV_LOG(bv::DETAILED_LOG, "Version activate request: " + versionName);
    }
}

void TestToolBar::slotTest()
{
    const QString path = QFileDialog::getSaveFileName(nullptr, "Select file to save", QString(), "All Files (*.*)");
    // An empty path means that the dialog was cancelled, which is no error.
    if (path.isEmpty()) {
        return;
    }
    QString error;
    if (!writeTestFile(path, error)) {
        QMessageBox::critical(nullptr, "Error", "Could not open file for writing: " + error, QMessageBox::Ok);
    }
}

bool TestToolBar::writeTestFile(const QString& path, QString& error)
{
    QFile file(path);
    // Opened without the Text flag, so line ends stay a single '\n' on every platform and the
    // file's size is the same everywhere.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString();
        return false;
    }
    for (int block = 0; block < 10'000; ++block) {
        std::string text(blockTemplate);
        const std::string prefix = "Test_" + std::to_string(block) + "_";
        // Replaces the three characters of each "{P}" and searches on behind the inserted prefix:
        // in block 7, "{P}Func 1" becomes "Test_7_Func 1".
        for (size_t at = text.find("{P}"); at != std::string::npos; at = text.find("{P}", at + prefix.size())) {
            text.replace(at, 3, prefix);
        }
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    file.close();
    return true;
}
