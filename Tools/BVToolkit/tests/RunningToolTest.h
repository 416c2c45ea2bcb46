#pragma once

#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVToolkit/Registry/ToolManager.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "Support/Widgets/WidgetTest.h"

#include <QSettings>

#include <memory>
#include <vector>

/// A built-in tool started in the toolkit's window in this process, with settings of its own. The window exists once
/// per process; a second start of the toolkit is a second object of the tool beside the first.
class RunningToolTest : public bv::test::WidgetTest {
protected:
    RunningToolTest()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_folder.getPath().string()));
    }

    ~RunningToolTest() override
    {
        m_views.clear();
        m_others.clear();
        delete AppBase::existingInstance();
        bv::GlobalWidgetViewManager::instance().closeViews();
    }

    template <typename ToolType>
    ToolType& start(const QString& name)
    {
        AppBase* window = AppBase::instance();
        window->initialize("127.0.0.1:1");
        EXPECT_TRUE(waitUntil([&] { return window->isEnabled(); }));
        window->getToolManager()->runTool(name);
        auto* tool = dynamic_cast<ToolType*>(window->getToolManager()->findTool(name));
        EXPECT_TRUE(tool && tool->getToolIsRunning());
        return *tool;
    }

    /// The next start of the toolkit: the settings that the running tool leaves, if any, read by a new one.
    template <typename ToolType>
    ToolType& restart(bvtoolkit::Tool* running)
    {
        if (running) {
            running->prepareToolShutdown(*AppBase::existingInstance()->createSettingsInstance());
        }
        auto next = std::make_unique<ToolType>();
        bvtoolkit::ToolWidgets content;
        EXPECT_TRUE(next->runTool(nullptr, content));
        next->restoreToolSettings(*AppBase::existingInstance()->createSettingsInstance());
        for (bv::WidgetView* view : content.getViews()) {
            m_views.emplace_back(view);
        }
        ToolType& tool = *next;
        m_others.push_back(std::move(next));
        return tool;
    }

    static QSettings settings() { return QSettings("Bravine", "BVToolkit"); }

    static std::string output()
    {
        return AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText().toStdString();
    }

    const std::filesystem::path& folder() const { return m_folder.getPath(); }
    QString path(const std::string& name) const { return QString::fromStdString((m_folder.getPath() / name).string()); }

private:
    bv::ScratchFolder m_folder{"toolkit-tool"};
    std::vector<std::unique_ptr<bv::WidgetView>> m_views;
    std::vector<std::unique_ptr<bvtoolkit::Tool>> m_others;
};
