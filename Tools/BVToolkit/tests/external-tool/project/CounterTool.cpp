/*
 * Supplies a tool library with one tool that counts its starts and reports the window's title and
 * the count to a file. CreateTools() hands the tool over. runTool() has to come before
 * restoreToolSettings(), which writes into the label made there; the count raised on restoring is
 * stored by prepareToolShutdown() for the next start.
 */
#include <BVToolkitAPI/APIInterface.h>
#include <BVToolkitAPI/ToolLibrary.h>
#include <BVToolkitAPI/ToolWidgets.h>

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QWidget>

namespace {

/// Counts its starts, and writes what it found of the toolkit to the file that COUNTER_TOOL_REPORT names.
class CounterTool : public bvtoolkit::Tool {
public:
    QString getToolName() const override { return "Counter"; }

    bool runTool(QMenu* menu, bvtoolkit::ToolWidgets& content) override
    {
        bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface();
        if (!api) {
            return false;
        }
        menu->addAction("Reset");
        m_label = new QLabel("Counter");
        content.addView(createCentralWidgetView(m_label, "Count"));
        m_window = api->getRootWidget()->windowTitle();
        return true;
    }

    void restoreToolSettings(QSettings& settings) override
    {
        // Nothing stored gives 1, a stored 4 gives 5.
        m_count = settings.value("Counter/Starts", 0).toInt() + 1;
        m_label->setText("Started " + QString::number(m_count) + " times");
        bvtoolkit::api::getGlobalInterface()->log("Counter", bvtoolkit::APIInterface::Information, m_label->text());
        QFile report(qEnvironmentVariable("COUNTER_TOOL_REPORT"));
        // Without the variable the file name is empty, open() fails, and no report is written.
        if (report.open(QIODevice::WriteOnly)) {
            report.write(("window=" + m_window + " starts=" + QString::number(m_count)).toUtf8());
        }
    }

    bool prepareToolShutdown(QSettings& settings) override
    {
        settings.setValue("Counter/Starts", m_count);
        return true;
    }

private:
    QLabel* m_label = nullptr;
    QString m_window;
    int m_count = 0;
};

} // namespace

void CreateTools(std::list<bvtoolkit::Tool*>& tools)
{
    tools.push_back(new CounterTool);
}
