#pragma once

#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/Toolkit/RecordingInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QSettings>

#include <memory>
#include <string>
#include <vector>

namespace bv::test {

/// Tools started as the toolkit starts them, with a settings file of the test's and the recorded output. Starting
/// the same kind of tool again is the toolkit's next start: it reads what the one before left.
///
///     Randomizer& randomizer = start<Randomizer>();
///     Randomizer& next = restart<Randomizer>(&randomizer);
class ToolTest : public WidgetTest {
protected:
    ToolTest() : m_recorder(RecordingInterface::install()) { m_recorder.settingsFile = path("settings.ini"); }

    ~ToolTest() override
    {
        m_views.clear();
        m_statusWidgets.clear();
        m_tools.clear();
    }

    template <typename ToolType>
    ToolType& start()
    {
        return restart<ToolType>(nullptr);
    }

    /// Shuts the running tool down first, when one is given.
    template <typename ToolType>
    ToolType& restart(bvtoolkit::Tool* running)
    {
        if (running) {
            running->prepareToolShutdown(*m_recorder.createSettingsInstance());
        }
        auto tool = std::make_unique<ToolType>();
        bvtoolkit::ToolWidgets content;
        EXPECT_TRUE(tool->runTool(nullptr, content));
        tool->setToolIsRunning(true);
        tool->restoreToolSettings(*m_recorder.createSettingsInstance());
        for (WidgetView* view : content.getViews()) {
            m_views.emplace_back(view);
        }
        for (QWidget* widget : content.getStatusWidgets()) {
            m_statusWidgets.emplace_back(widget);
        }
        ToolType& started = *tool;
        m_tools.push_back(std::move(tool));
        return started;
    }

    /// The toolkit's settings store.
    std::shared_ptr<QSettings> settings() const { return m_recorder.createSettingsInstance(); }

    /// Every line that the tools have written so far.
    const std::string& output()
    {
        for (const std::string& text : m_recorder.takeTexts()) {
            m_output += text + '\n';
        }
        return m_output;
    }

    QString path(const std::string& name) const { return QString::fromStdString((m_folder.getPath() / name).string()); }

private:
    ScratchFolder m_folder{"toolkit-tool"};
    RecordingInterface& m_recorder;
    std::string m_output;
    std::vector<std::unique_ptr<WidgetView>> m_views;
    std::vector<std::unique_ptr<QWidget>> m_statusWidgets;
    std::vector<std::unique_ptr<bvtoolkit::Tool>> m_tools;
};

} // namespace bv::test
