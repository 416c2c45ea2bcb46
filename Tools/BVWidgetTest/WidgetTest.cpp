#include "BVWidgetTest/WidgetTest.h"

#include "BVCore/Logging/Log.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgetTest/ExerciseWidget.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

bool WidgetTest::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    m_exercise = new ExerciseWidget;
    m_exercise->setParent(this);
    content.addView(createCentralWidgetView(m_exercise->getRootWidget(), "Exercise Randomizer"));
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file.errorString();
        return false;
    }
    for (int block = 0; block < 10'000; ++block) {
        const std::string p = "Test_" + std::to_string(block) + "_";
        const std::string text =
            "// @seq dia name = \"" + p + "Test\"  func = \"" + p + "Func 1\"\n" +
            "// @seq func life=\"" + p + "Life 1\" name=\"" + p + "Func 1\" default=\"Call\"\n" +
            "// @seq call " + p + "Func 2\n" +
            "// @seq func life=\"" + p + "Life 2\" name=\"" + p + "Func 2\" default=\"Call 2\"\n" +
            "// @seq call func=\"" + p + "Func 3\" text=\"Calling Func 3\"\n" +
            "// @seq return Nothing\n" +
            "// @seq func life=\"" + p + "Life 2\" name=\"" + p + "Func 2.1\" default=\"Call 3\"\n" +
            "// @seq call " + p + "Func 4\n" +
            "// @seq func life=\"" + p + "Life 3\" name=\"" + p + "Func 3\"\n" +
            "// @seq call func=\"" + p + "Func 2.1\" text=\"" + p + "Calling Func 2.1\"\n" +
            "// @seq return Nothing\n" +
            "// @seq func life=\"" + p + "Life 4\" name=\"" + p + "Func 4\" default=\"Call 4\"\n" +
            "// @seq call " + p + "Func 5\n" +
            "// @seq func life=\"" + p + "Life 4\" name=\"" + p + "Func 5\" default=\"Call 5\"\n" +
            "// @seq func life=\"" + p + "Life X\" name=\"" + p + "Func 6\" default=\"Call Unexist\"\n" +
            "// @seq call " + p + "Func Unexist\n";
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    file.close();
    return true;
}
