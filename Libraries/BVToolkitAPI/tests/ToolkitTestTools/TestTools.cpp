/*
 * A small tool library with one tool that fills every part of its content and one that refuses to
 * start. CreateTools appends the probe first, and the test that loads the library relies on that
 * order. The probe's count is read and raised in restoreToolSettings but stored only in
 * prepareToolShutdown, so it grows from run to run only when both are called.
 */
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolLibrary.h"
#include "BVToolkitAPI/ToolWidgets.h"

#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

#include <thread>

namespace {

/// Shows a view of each kind, and counts its starts in the toolkit's settings.
class ProbeTool : public bvtoolkit::Tool {
public:
    QString getToolName() const override { return "Probe"; }

    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override
    {
        bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface();
        // Checked before anything is created, so a failed start leaves no menu entry and no
        // widgets behind.
        if (!api) {
            return false;
        }
        rootMenu->addAction("Probe Action");
        content.setToolBar(new QToolBar("Probe Bar"));
        content.addView(createCentralWidgetView(new QLabel("Central text of the probe"), "Central"));
        content.addView(createSideWidgetView(new QLabel("Side"), "Side"));
        content.addView(createToolWidgetView(new QLabel("Tool"), "Tool"));
        content.addStatusWidget(new QLabel("Probe status"));
        // Logs from another thread to exercise that path of the interface. The immediate join
        // ensures that the line is recorded before runTool returns.
        std::thread([api] { api->log("Probe", bvtoolkit::APIInterface::Warning, "from a worker thread"); }).join();
        return true;
    }

    void restoreToolSettings(QSettings& settings) override
    {
        // A missing key counts as 0, so the first start is number 1.
        m_starts = settings.value("Probe/Starts", 0).toInt() + 1;
        bvtoolkit::api::getGlobalInterface()->log("Probe", bvtoolkit::APIInterface::Information,
                                                  "start " + QString::number(m_starts));
    }

    bool prepareToolShutdown(QSettings& settings) override
    {
        settings.setValue("Probe/Starts", m_starts);
        return true;
    }

private:
    int m_starts = 0;
};

/// Overrides nothing that it need not, and fails to start.
class RefusingTool : public bvtoolkit::Tool {
public:
    QString getToolName() const override { return "Refusing"; }
    bool runTool(QMenu*, bvtoolkit::ToolWidgets&) override { return false; }
};

} // namespace

// Takes its C linkage and its visibility from the declaration in ToolLibrary.h, so the signature
// has to match that one.
void CreateTools(std::list<bvtoolkit::Tool*>& tools)
{
    tools.push_back(new ProbeTool);
    tools.push_back(new RefusingTool);
}
