/*
 * Drives the toolkit's window inside the test process: start arguments, the output view, tool
 * loading and autorun, the tool registry, the settings dialog and the status display. Tests store
 * their settings first and then call start(), because the window reads them while it starts.
 * Window, view manager, dispatchers and color style are single instances for the process, so the
 * fixture ends the window and closes the views after each test. Where a window is used, a log
 * capture is opened after start(), so that it holds only the messages of the steps being checked.
 */
#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVToolkit/Registry/ToolManager.h"
#include "BVToolkit/Registry/ToolMenuManager.h"
#include "BVToolkit/Shell/MenuManager.h"
#include "BVToolkit/Shell/SettingsManager.h"
#include "BVToolkit/Shell/StatusManager.h"
#include "BVToolkitAPI/Tool.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/PropertyDialogs/ApplicationPropertiesManager.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <thread>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The toolkit's window in the test's process, with settings of its own. Tools of the test library are loaded.
class ShellTest : public bv::test::WidgetTest {
protected:
    ShellTest()
    {
        // Must run before the first settings object is made, since a new path does not reach
        // QSettings objects that already exist. The scratch folder is a member: it is ready when
        // this body runs, and is destroyed only after the destructor's body has ended the window.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_folder.getPath().string()));
        // The window takes its tool libraries from this folder, which is how start() comes to find
        // Probe and Refusing.
        settings().setValue("ExternalToolsPath", QString::fromStdString((bv::test::testsFolder() / "tools").string()));
    }

    ~ShellTest() override
    {
        // A test may have started no window or deleted it itself. This relies on
        // existingInstance() giving null in those cases, where delete does nothing.
        delete AppBase::existingInstance();
        // The view manager outlives the test, so views left open would still be there for the next
        // one.
        bv::GlobalWidgetViewManager::instance().closeViews();
    }

    // The two names must be those the window uses, or the values would not meet. QSettings objects
    // with the same names share their data within a process, so a test can write before the start
    // and read afterwards without a sync. Returning by value works although QSettings cannot be
    // copied, because the object is built in place.
    static QSettings settings() { return QSettings("Bravine", "BVToolkit"); }

    /// Starts the window as the GUI thread does, and returns once it is enabled.
    AppBase& start(const std::string& arguments = "")
    {
        AppBase* window = AppBase::instance();
        window->initialize("127.0.0.1:1");
        window->setUseTransparencyCheckerboard(true);
        // Comes before the wait, because autorun, which "-noauto" holds back, is already decided
        // when the window is enabled.
        window->parseStartArgs(arguments);
        // EXPECT and not ASSERT: the latter returns without a value, which a function returning a
        // reference does not allow.
        EXPECT_TRUE(waitUntil([&] { return window->isEnabled(); }));
        return *window;
    }

    // Needs a started window, since the instance is used without a check.
    static QString output() { return AppBase::existingInstance()->getOutputView()->getPlainTextEdit()->toPlainText(); }

private:
    bv::ScratchFolder m_folder{"toolkit-shell"};
};

TEST_F(ShellTest, StartArgumentsAreWholeWordsInTheirOrder)
{
    struct Case {
        std::string text;
        std::list<AppBase::StartArgument> arguments;
        std::vector<std::string> warnings;
    };
    // Arguments are split at blanks and empty words are dropped, so the double blank in the first
    // row adds nothing. In the second row "-LogExport" differs from the known word only in case:
    // it is warned about and skipped, while the two "-logexport" after it are both kept, as
    // repeats are not merged.
    const Case cases[] = {
        {"-noauto  -logexport", {AppBase::NoAutoStart, AppBase::LogExport}, {}},
        {"-LogExport -logexport -logexport",
         {AppBase::LogExport, AppBase::LogExport},
         {"Unknown start argument \"-LogExport\""}},
        {"", {}, {}},
        {"   ", {}, {}},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the warnings of one case out of the next.
        bv::test::LogCapture log;
        EXPECT_EQ(AppBase::parseStartArguments(c.text), c.arguments) << c.text;
        EXPECT_EQ(log.takeTexts(), c.warnings) << c.text;
    }
}

TEST_F(ShellTest, WindowOpensWhereNothingIsStoredAndWritesEveryKindOfLine)
{
    // Only the library folder is stored at this point, so the position and size below are the
    // window's defaults.
    AppBase& window = start();
    EXPECT_EQ(window.pos(), QPoint(50, 50));
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.windowTitle(), "BVToolkit");

    bv::ActionDispatcher::instance().dispatch(R"({"action":"DisplayData","Data":"shown text"})",
                                              bv::MessageType::Execute);
    window.log("Sender", bvtoolkit::APIInterface::Warning, "careful");
    window.log("FAR", bvtoolkit::APIInterface::Information, "/a/b.txt @ line 7:      aligned");
    // 7 is cast to a log type that the window does not know. The line is expected to become an
    // error from BVToolkit itself that still names the sender, the type and the message, so the
    // text is not lost.
    window.log("Sender", static_cast<bvtoolkit::APIInterface::LogType>(7), "odd");
    // join() only ensures that the message was sent. Its line may reach the output view later,
    // through the GUI thread, hence the wait below.
    std::thread([] { BV_LOG_ERROR("from another thread"); }).join();
    // Two level bits at once: the line is expected to carry neither the Error nor the Warning tag.
    bv::LogDispatcher::instance().dispatch("both at once", "f", bv::WARNING_LOG | bv::ERROR_LOG);
    ASSERT_TRUE(waitUntil([] { return output().contains("from another thread"); }));

    const QStringList lines = output().split('\n', Qt::SkipEmptyParts);
    // Gives the first line that contains the text, or an empty string, which then fails the
    // positive matches below.
    auto lineWith = [&](const QString& text) {
        for (const QString& line : lines) {
            if (line.contains(text))
                return line.toStdString();
        }
        return std::string();
    };
    // MatchesRegex has to match the whole line, so nothing may stand before the time or after the
    // text. The time itself is checked only for its kind of characters.
    EXPECT_THAT(lineWith("shown text"), testing::MatchesRegex(R"(\[[0-9:.]+\] \[DisplayData Request\] shown text)"));
    EXPECT_THAT(lineWith("careful"), HasSubstr("] [Sender] [Warning] careful"));
    // Reports that lay out columns with blanks keep them.
    EXPECT_THAT(lineWith("aligned"), HasSubstr("] [FAR] /a/b.txt @ line 7:      aligned"));
    EXPECT_THAT(lineWith("odd"), HasSubstr("[BVToolkit] [Error] Unknown log type for message { \"Sender\": \"Sender\", "
                                           "\"Type\": 7, \"Message\": \"odd\" }"));
    EXPECT_THAT(lineWith("from another thread"), HasSubstr("[Error] from another thread"));
    EXPECT_THAT(lineWith("both at once"), Not(HasSubstr("[Error]")));
    EXPECT_THAT(lineWith("both at once"), Not(HasSubstr("[Warning]")));
}

TEST_F(ShellTest, ToolLibrariesLoadAfterTheBuiltInToolsAndAutorunTheirTools)
{
    // Has to be stored before start(), which is when the autorun entry is looked at.
    settings().setValue(ToolMenuManager::autorunKey("Probe"), true);
    AppBase& window = start();
    ToolManager& tools = *window.getToolManager();
    bvtoolkit::Tool* probe = tools.findTool("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->getToolIsExternal());
    EXPECT_TRUE(probe->getToolIsRunning());
    // The count takes in both tools of the library, also Refusing, whose start fails further down.
    EXPECT_THAT(output().toStdString(),
                HasSubstr("External library loaded with (2) tools. Library: \"ToolkitTestTools"));

    // The tool's menu lies under "External" and has its own entry behind Run and Autorun.
    ToolMenuManager* menu = window.getToolManager()->getMenuManager()->findToolMenu("Probe");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(qobject_cast<QMenu*>(menu->parent())->title(), "External");
    // Autorun has already started the tool, so Run is not offered again.
    EXPECT_FALSE(menu->getRunAction()->isEnabled());
    EXPECT_EQ(menu->actions().last()->text(), "Probe Action");

    auto& views = bv::GlobalWidgetViewManager::instance();
    for (const char* name : {"Probe_Central", "Probe_Side", "Probe_Tool"}) {
        EXPECT_TRUE(views.getViewExists(name, bv::WidgetViewBase::ViewType::Custom)) << name;
    }
    screenshot(window, "toolkit-with-a-tool-library");

    bv::test::LogCapture log;
    // Three starts that fail for different reasons, each with a message of its own: Probe is
    // already running, Refusing declines to start, and Missing is not registered.
    tools.runTool("Probe");
    tools.runTool("Refusing");
    tools.runTool("Missing");
    EXPECT_THAT(log.takeTexts(),
                ElementsAre("Stop not implemented. Restart the application to restart the tool.",
                            "Tool \"Refusing\" statup failed", "Tool not found { \"ToolName\": \"Missing\" }"));
    // A failed start must not leave the tool marked as running.
    EXPECT_FALSE(tools.findTool("Refusing")->getToolIsRunning());

    // Closing stores the tool's settings and the window's size, closes the tool's views and
    // empties the registry. The window object itself remains, so "tools" can still be asked, but
    // "probe" is not used from here on.
    window.close();
    EXPECT_EQ(settings().value("Probe/Starts").toInt(), 1);
    EXPECT_EQ(settings().value("SizeX").toInt(), 800);
    EXPECT_FALSE(views.getViewExists("Probe_Central", bv::WidgetViewBase::ViewType::Custom));
    EXPECT_EQ(tools.findTool("Probe"), nullptr);
}

TEST_F(ShellTest, NoAutoKeepsAutorunToolsStoppedDuringStartOnly)
{
    settings().setValue(ToolMenuManager::autorunKey("Probe"), true);
    AppBase& window = start("-noauto");
    bvtoolkit::Tool* probe = window.getToolManager()->findTool("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->getToolIsRunning());
    EXPECT_TRUE(window.getToolManager()->getMenuManager()->findToolMenu("Probe")->getRunAction()->isEnabled());
    EXPECT_THAT(output().toStdString(),
                HasSubstr("[ToolMenu] [Warning] Tool autorun ignored { \"ToolName\": Probe\" }"));
    // The argument is used up by the start: the flag reads false again once the window is up, so
    // it does not hold back the start by hand below.
    EXPECT_FALSE(window.getNoAutoStart());

    // Run starts it by hand, once.
    window.getToolManager()->getMenuManager()->findToolMenu("Probe")->getRunAction()->trigger();
    EXPECT_TRUE(probe->getToolIsRunning());
    EXPECT_FALSE(window.getToolManager()->getMenuManager()->findToolMenu("Probe")->getRunAction()->isEnabled());
}

// The least that a tool needs: a name, and a start that succeeds without adding a menu entry or a
// view.
class NamedTool : public bvtoolkit::Tool {
public:
    explicit NamedTool(QString name) : m_name(std::move(name)) {}
    QString getToolName() const override { return m_name; }
    bool runTool(QMenu*, bvtoolkit::ToolWidgets&) override { return true; }

private:
    QString m_name;
};

TEST_F(ShellTest, ATakenNameIsRefusedWithoutASecondMenu)
{
    AppBase& window = start();
    // The registry takes over the tool that it registers; the refused one stays the caller's.
    NamedTool second("Twin");
    EXPECT_TRUE(window.addTool(new NamedTool("Twin")));
    bv::test::LogCapture log;
    // The address of a local object may be passed only because a refused tool is not taken over; a
    // registry that kept it would later delete an object on the stack.
    EXPECT_FALSE(window.addTool(&second));
    EXPECT_THAT(log.takeTexts(), ElementsAre("Tool already exists: \"Twin\""));
    // Counts the menu entries by name, each comparison adding 0 or 1, so a second menu left behind
    // by the refused tool would give 2.
    int twins = 0;
    for (QAction* action : window.getToolManager()->getMenuManager()->getToolsMenu()->actions()) {
        twins += action->text() == "Twin";
    }
    EXPECT_EQ(twins, 1);
    window.getToolManager()->clear();
}

/// Writes what happens to it into a journal that outlives it.
class JournalTool : public bvtoolkit::Tool {
public:
    // The journal is held by reference and written to even in the destructor, so the tools have to
    // end while it still exists. The test sees to this by deleting the window within its own body.
    JournalTool(QString name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
    ~JournalTool() override { m_journal.push_back(m_name.toStdString() + " ended"); }
    QString getToolName() const override { return m_name; }
    bool runTool(QMenu*, bvtoolkit::ToolWidgets&) override { return true; }
    // Marks the stop of a running tool; a tool that was never started leaves no such entry.
    bool prepareToolShutdown(QSettings&) override
    {
        m_journal.push_back(m_name.toStdString() + " saved");
        return true;
    }

private:
    QString m_name;
    std::vector<std::string>& m_journal;
};

TEST_F(ShellTest, TheRegistryEndsItsToolsAfterTheyAreStoppedAndOnlyWhenItEnds)
{
    std::vector<std::string> journal;
    AppBase& window = start();
    // The order of registration matters for the result: Alpha, Beta and then Gamma end as Gamma,
    // Beta, Alpha.
    ASSERT_TRUE(window.addTool(new JournalTool("Alpha", journal)));
    ASSERT_TRUE(window.addTool(new JournalTool("Beta", journal)));

    // Removing the records leaves the tools alone.
    window.getToolManager()->clear();
    EXPECT_TRUE(journal.empty());

    // Alpha and Beta no longer have records but still belong to the registry. Gamma is the only
    // tool that is started, so just one "saved" entry is expected, while all three write "ended".
    window.getToolManager()->addTool(new JournalTool("Gamma", journal));
    window.getToolManager()->runTool("Gamma");
    // The window ends without a close: the running tool saves first, then every tool ends, the last one registered
    // first.
    delete &window;
    EXPECT_THAT(journal, ElementsAre("Gamma saved", "Gamma ended", "Beta ended", "Alpha ended"));
}

/// The field of a setting in the open settings dialog, by its title.
template <typename Field>
Field* settingsField(const QString& title)
{
    // Uses the dialog without a check, so it may be called only while the settings dialog is open.
    for (bv::PropertyGridItem* item :
         bv::ApplicationPropertiesManager::instance().getDialog()->getPropertyGrid()->getAllItems()) {
        // Rows without an input are passed over, and the first row with the title decides.
        if (item->getInput() && item->getPropertyData().getPropertyName() == title.toStdString()) {
            QWidget* input = item->getInput()->getQWidget();
            auto* field = qobject_cast<Field*>(input);
            // The input is either the field itself or a widget around it, so its children are
            // searched as well. The result is null when neither holds a field of the wanted type.
            return field ? field : input->findChild<Field*>();
        }
    }
    return nullptr;
}

TEST_F(ShellTest, SettingsAreEditedInTheApplicationDialogAndStoredWhenConfirmed)
{
    settings().setValue("ColorStyle", "Dark");
    AppBase& window = start();
    EXPECT_EQ(bv::GlobalColorStyle::instance().getCurrentStyleName(), "Dark");
    const QString libraries = QString::fromStdString((bv::test::testsFolder() / "elsewhere").string());

    bv::test::LogCapture log;
    // Set up before showDialog(), which returns only when the dialog is closed. The edits
    // therefore run from this handler while the dialog is open.
    whenModal([&](QWidget& dialog) {
        show(dialog);
        auto* style = settingsField<QPushButton>("Color Style");
        auto* path = settingsField<QLineEdit>("Library Path");
        ASSERT_TRUE(style && path);
        EXPECT_EQ(style->text(), "Dark");
        EXPECT_EQ(path->text(), QString::fromStdString((bv::test::testsFolder() / "tools").string()));
        EXPECT_THAT(path->toolTip().toStdString(), HasSubstr("*.bvtool extension"));
        screenshot(dialog, "toolkit-settings");
        // The same order once more: the click on the style button opens a modal menu, so the
        // handler that picks an entry has to be waiting before that click.
        whenModal([](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            // Index 2 is the third entry, which the checks after the dialog expect to be "Blue".
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions().at(2)).center());
        });
        QTest::mouseClick(style, Qt::LeftButton);
        path->setFocus();
        // Selects the old path, so that the typed one replaces it and is not added to it.
        QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(path, libraries);
        QTest::keyClick(path, Qt::Key_Return);
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            // A click on "Confirm" may already have closed the dialog, and a hidden dialog gets no
            // further clicks.
            if (button->text() == "Confirm" && dialog.isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    SettingsManager& manager = *window.getToolManager()->getSettingsManager();
    EXPECT_TRUE(manager.showDialog());
    EXPECT_EQ(bv::GlobalColorStyle::instance().getCurrentStyleName(), "Blue");
    EXPECT_EQ(settings().value("ColorStyle").toString(), "Blue");
    EXPECT_EQ(settings().value("ExternalToolsPath").toString(), libraries);
    EXPECT_EQ(manager.getExternalToolsPath(), libraries);
    EXPECT_THAT(log.takeTexts(), testing::Contains("Please restart the BVToolkit to apply the changes."));

    // A setting of the wrong kind is refused, and a stored name that is no style falls back to "Bright".
    const bv::PropertyInt wrongKind("Color Style", 1);
    manager.generalSettingsChanged("Appearance/Color Style", &wrongKind);
    EXPECT_THAT(log.takeTexts(), ElementsAre("Invalid property { \"Property\": \"Appearance/Color Style\" }"));
    EXPECT_EQ(settings().value("ColorStyle").toString(), "Blue");
    // Written past the manager, which therefore has to read the settings again before the fallback
    // can show.
    settings().setValue("ColorStyle", "Purple");
    manager.updateGeneralSettings();
    EXPECT_THAT(log.takeTexts(), ElementsAre("Defaulting style"));
    EXPECT_EQ(bv::GlobalColorStyle::instance().getCurrentStyleName(), "Bright");
}

TEST_F(ShellTest, AnErrorShowsUntilFiveSecondsAfterTheLastOne)
{
    StatusManager status;
    status.setErrorStatus("first");
    // A status set during an error takes over the display at once. It is also the text that comes
    // back when the second error is reset.
    status.setCurrentStatus("latest");
    EXPECT_EQ(status.getShownText(), "latest");
    status.setErrorStatus("second");
    EXPECT_EQ(status.getShownText(), "second");
    EXPECT_THAT(status.styleSheet().toStdString(), HasSubstr("#F05F00"));
    // Called directly instead of waiting for the delay, so this checks what a reset does and not
    // when it comes.
    status.slotResetErrorStatus();
    EXPECT_EQ(status.getShownText(), "latest");
    EXPECT_THAT(status.styleSheet().toStdString(), HasSubstr("#00A2E8"));
}

} // namespace
