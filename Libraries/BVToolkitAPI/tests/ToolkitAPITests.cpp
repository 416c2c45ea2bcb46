/*
 * Checks the toolkit's interface from both sides: registration, the defaults and views of Tool,
 * the lists of ToolWidgets, and a tool library loaded at run time. Each test works in a scratch
 * folder made the current folder, because initialize looks for its asset folders there. The first
 * interface registered stays for the whole process, so the two tests that register one each need a
 * process in which none is registered yet.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolLibrary.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

#include <dlfcn.h>
#include <filesystem>
#include <mutex>

namespace bvtoolkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

/// The toolkit's side of the interface, which records what tools write.
class RecordingInterface : public APIInterface {
public:
    void log(const QString& sender, LogType type, const QString& message) override
    {
        // Tools may log from worker threads, as the probe tool does. The tests read the lines
        // without the lock, which works because the probe joins its thread before runTool returns.
        std::lock_guard lock(m_mutex);
        lines.push_back(sender.toStdString() + "|" + std::to_string(type) + "|" + message.toStdString());
    }
    bool addTool(Tool*) override { return true; }
    void setCurrentStatus(const QString&) override {}
    void setErrorStatus(const QString&) override {}
    void reservedOperation1() override {}
    void reservedOperation2() override {}
    std::shared_ptr<QSettings> createSettingsInstance() override
    {
        // Each call opens the same file through a new object, so what one start saves is there for
        // the next.
        return std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
    }
    QWidget* getRootWidget() override { return nullptr; }

    QString settingsFile;
    std::vector<std::string> lines;

private:
    std::mutex m_mutex;
};

/// Runs a test in a folder of its own, which initialize takes for the deployment folder.
class ToolkitAPITest : public bv::test::WidgetTest {
protected:
    // The former folder is noted in the initializer list, before the body changes the current one.
    ToolkitAPITest() : m_formerFolder(fs::current_path())
    {
        fs::current_path(m_folder.getPath());
        api.settingsFile = QString::fromStdString((m_folder.getPath() / "settings.ini").string());
    }
    // The destructor's body runs before the members are destroyed, so the process has left the
    // scratch folder by the time m_folder goes.
    ~ToolkitAPITest() override { fs::current_path(m_formerFolder); }

    void createFolders(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            fs::create_directories(m_folder.getPath() / name);
        }
    }

    RecordingInterface api;

private:
    bv::ScratchFolder m_folder{"toolkit-api"};
    fs::path m_formerFolder;
};

TEST_F(ToolkitAPITest, InitializeNeedsBothAssetFoldersAndKeepsTheFirstInterface)
{
    // Asking does not register anything: the query passes null and gets null back.
    EXPECT_EQ(api::getGlobalInterface(), nullptr);
    struct Case {
        std::initializer_list<const char*> folders;
        bool result;
        std::vector<std::string> log;
    };
    // With neither folder only the icons are reported, as initialize returns at the first failure.
    // The last case succeeds with "ColorStyles" alone because "icons" is still there from the case
    // before.
    const Case cases[] = {
        {{}, false, {"No icon path found"}},
        {{"icons"}, false, {"No color style path found"}},
        {{"ColorStyles"}, true, {}},
    };
    // The folders add up from case to case.
    for (const Case& c : cases) {
        createFolders(c.folders);
        bv::test::LogCapture log;
        EXPECT_EQ(api::initialize(&api), c.result);
        EXPECT_EQ(log.takeTexts(), c.log);
        // The interface stays registered whatever became of the folders.
        EXPECT_EQ(api::getGlobalInterface(), &api);
    }

    RecordingInterface other;
    bv::test::LogCapture log;
    // Another interface is refused before any folder is looked for, so nothing is logged although
    // the result is false.
    EXPECT_FALSE(api::initialize(&other));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(api::getGlobalInterface(), &api);
    EXPECT_EQ(intern::getGlobalInterface(&other), &api);
}

// Overrides just the two pure virtual functions, which leaves the defaults of Tool in place for
// testing. The using declarations make the protected view functions public, so that a test can
// take pointers to them.
class PlainTool : public Tool {
public:
    QString getToolName() const override { return "Logging"; }
    bool runTool(QMenu*, ToolWidgets&) override { return true; }

    using Tool::createCentralWidgetView;
    using Tool::createSideWidgetView;
    using Tool::createToolWidgetView;
};

TEST_F(ToolkitAPITest, ViewsAreNamedAfterTheToolAndFlaggedByKind)
{
    bv::WidgetViewComponentsFactory::initialize(&bv::GlobalWidgetViewManager::instance());
    bv::GlobalWidgetViewManager::instance().initialize();
    using Base = bv::WidgetViewBase;
    using Creator = bv::WidgetView* (PlainTool::*)(QWidget*, const QString&) const;
    // Central and side views carry only the flag of their kind, while tool views can also be
    // pinned and closed.
    const std::pair<Creator, Base::ViewFlags> cases[] = {
        {&PlainTool::createCentralWidgetView, Base::ViewIsCentral},
        {&PlainTool::createSideWidgetView, Base::ViewIsSide},
        {&PlainTool::createToolWidgetView, Base::ViewIsTool | Base::ViewIsPinnable | Base::ViewIsCloseable},
    };
    PlainTool tool;
    for (const auto& [create, flags] : cases) {
        auto* label = new QLabel("text");
        // The test owns the view, since no toolkit is there to dock it.
        std::unique_ptr<bv::WidgetView> view((tool.*create)(label, "Output"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getViewData().getEntityName(), "Logging_Output");
        EXPECT_EQ(view->getViewData().getTitle(), "Output");
        EXPECT_EQ(view->getViewData().getViewType(), Base::ViewType::Custom);
        EXPECT_EQ(view->getViewData().getViewFlags(), flags);
        EXPECT_EQ(view->getViewWidget(), label);

        // The capture begins after the successful call, so it holds only the message for the null
        // widget.
        bv::test::LogCapture log;
        EXPECT_EQ((tool.*create)(nullptr, "Output"), nullptr);
        EXPECT_THAT(log.takeTexts(), ElementsAre("No widget provided"));
    }
}

TEST_F(ToolkitAPITest, ToolDefaultsDoNothing)
{
    PlainTool tool;
    QSettings settings(api.settingsFile, QSettings::IniFormat);
    tool.restoreToolSettings(settings);
    EXPECT_TRUE(tool.getToolIcon().isNull());
    // The default shutdown reports success without writing a key, so a tool without settings need
    // not override it.
    EXPECT_TRUE(tool.prepareToolShutdown(settings));
    EXPECT_THAT(settings.allKeys(), IsEmpty());
    EXPECT_FALSE(tool.getToolIsRunning());
    EXPECT_FALSE(tool.getToolIsExternal());
}

TEST_F(ToolkitAPITest, ToolWidgetsCopyAndMoveTheirLists)
{
    // The widgets live on the stack, which works only because ToolWidgets never deletes what it is
    // given.
    QToolBar bar;
    QLabel first, second;
    ToolWidgets widgets;
    widgets.setToolBar(&bar);
    widgets.addStatusWidget(&first);
    // The view is only stored and counted, never used as a view, so any address will do.
    widgets.addView(reinterpret_cast<bv::WidgetView*>(&second));

    // The getter returns the list by value, so the widget added to this copy does not reach the
    // original.
    std::list<QWidget*> status = widgets.getStatusWidgets();
    status.push_back(&second);
    EXPECT_EQ(widgets.getStatusWidgets().size(), 1u);

    ToolWidgets copy(widgets);
    // Self-assignment must leave the content as it was.
    copy = copy;
    EXPECT_EQ(copy.getToolBar(), &bar);
    EXPECT_EQ(copy.getViews().size(), 1u);
    EXPECT_EQ(copy.getStatusWidgets().size(), 1u);

    ToolWidgets moved(std::move(copy));
    EXPECT_EQ(moved.getViews().size(), 1u);
    // Reading the moved-from object is intended: its lists are promised to be empty, while its
    // tool bar pointer stays.
    EXPECT_THAT(copy.getViews(), IsEmpty());
    EXPECT_THAT(copy.getStatusWidgets(), IsEmpty());
    EXPECT_EQ(copy.getToolBar(), &bar);

    ToolWidgets assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.getStatusWidgets().size(), 1u);
    EXPECT_THAT(moved.getStatusWidgets(), IsEmpty());
}

/// A tool library is loaded as the toolkit loads it: by path, with its symbols kept to itself.
TEST_F(ToolkitAPITest, ToolLibrarySharesTheInterfaceAcrossTheLibraryBoundary)
{
    createFolders({"icons", "ColorStyles"});
    ASSERT_TRUE(api::initialize(&api));
    bv::WidgetViewComponentsFactory::initialize(&bv::GlobalWidgetViewManager::instance());
    bv::GlobalWidgetViewManager::instance().initialize();

    const fs::path path = bv::test::testsFolder() / "tools" / ("ToolkitTestTools" BV_TOOL_LIBRARY_SUFFIX);
    // RTLD_NOW resolves all functions at once, so a missing one fails here and not at its first
    // call. The library stays loaded because the code of its tools, destructors included, lives in
    // it.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // The plain name can be found because CreateTools is declared extern "C". The cast checks
    // nothing, so the function must have exactly the declared signature.
    auto create = reinterpret_cast<CreateToolsFunction>(dlsym(library, "CreateTools"));
    ASSERT_NE(create, nullptr);
    std::list<Tool*> tools;
    create(tools);
    ASSERT_EQ(tools.size(), 2u);
    Tool* probe = tools.front();
    EXPECT_EQ(probe->getToolName(), "Probe");

    QMenu menu("Probe");
    ToolWidgets content;
    // The probe starts only if it finds an interface. Success therefore shows that the library
    // sees the pointer registered above and not a copy of its own.
    ASSERT_TRUE(probe->runTool(&menu, content));
    EXPECT_EQ(menu.actions().size(), 1);
    ASSERT_NE(content.getToolBar(), nullptr);
    std::vector<std::string> views;
    for (bv::WidgetView* view : content.getViews()) {
        views.push_back(view->getViewData().getEntityName() + ":" +
                        std::to_string(view->getViewData().getViewFlags().toUnderlying()));
    }
    // The numbers are the view flags. 37 is 32 + 4 + 1, three bits for the three flags that a tool
    // view combines.
    EXPECT_THAT(views, ElementsAre("Probe_Central:8", "Probe_Side:16", "Probe_Tool:37"));
    EXPECT_EQ(content.getStatusWidgets().size(), 1u);

    // The start count goes through the settings and back.
    for (int start = 1; start <= 2; ++start) {
        // The first round finds no stored count, makes it 1 and saves it; the second reads 1 and
        // makes it 2.
        auto settings = api.createSettingsInstance();
        probe->restoreToolSettings(*settings);
        probe->prepareToolShutdown(*settings);
    }
    // The worker's line comes first because runTool joins the thread before it returns, ahead of
    // the first restoreToolSettings.
    EXPECT_THAT(api.lines, ElementsAre("Probe|1|from a worker thread", "Probe|0|start 1", "Probe|0|start 2"));

    ToolWidgets refused;
    EXPECT_FALSE(tools.back()->runTool(&menu, refused));
    EXPECT_TRUE(tools.back()->getToolIcon().isNull());

    // ToolWidgets owns nothing and no toolkit has taken the widgets over, so the test deletes
    // them, and then the tools, itself.
    for (bv::WidgetView* view : content.getViews()) {
        delete view;
    }
    delete content.getToolBar();
    for (QWidget* widget : content.getStatusWidgets()) {
        delete widget;
    }
    for (Tool* tool : tools) {
        delete tool;
    }
}

} // namespace
} // namespace bvtoolkit
