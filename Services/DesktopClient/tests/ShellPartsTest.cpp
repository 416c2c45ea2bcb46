/*
 * Tests parts of the client's shell through AppBase: the log tool tip, keyboard shortcuts, the
 * colour style setting, project import, view titles and the viewer font. The tests on ClientTest
 * log in first and then work on the AppBase singleton, while m_accounts shows what the client
 * stored, deleted or listed as recent. The two plain tests call static functions and need no
 * login. The log dispatcher, the colour style and the environment belong to the whole process, so
 * a change made there outlasts the line that makes it.
 */
#include "ClientFixture.h"

#include "BVCore/Logging/LogDispatcher.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/PropertyDialogs/ApplicationPropertiesManager.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/ClientStatusBar.h"
#include "DesktopClient/Shortcuts/KeyboardCommandHandler.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "Support/Logging/LogCapture.h"

#include <QMainWindow>
#include <QMessageBox>

using testing::ElementsAre;

TEST_F(ClientTest, LogIntensityShowsTheEnabledFlags)
{
    logIn();
    ClientStatusBar& status = *AppBase::instance().getStatusBar();
    struct Case {
        bv::LogFlags flags;
        const char* toolTip;
    };
    // The tool tip has one line per enabled flag below a heading. Without any flag a different
    // sentence replaces the heading as well.
    const Case cases[] = {
        {bv::LogFlags{bv::WARNING_LOG, bv::ERROR_LOG}, "Currently enabled log flags:\n - Warning\n - Error"},
        {bv::LogFlags{bv::ERROR_LOG, bv::QUEUED_INBOUND_MESSAGE_LOG},
         "Currently enabled log flags:\n - Error\n - Inbound Messages"},
        {bv::LogFlags{}, "Logging is disabled."},
    };
    // The dispatcher is shared, so its flags are put back at the end. The loop uses EXPECT and not
    // ASSERT, so a mismatch still reaches that last line.
    const bv::LogFlags former = bv::LogDispatcher::instance().getLogFlags();
    for (const Case& test : cases) {
        bv::LogDispatcher::instance().setLogFlags(test.flags);
        status.updateLogIntensityInfo();
        EXPECT_EQ(status.getLogIntensityIcon()->toolTip(), test.toolTip);
    }
    bv::LogDispatcher::instance().setLogFlags(former);
}

TEST_F(ClientTest, ShortcutsAreFoundAsKeySequencesAndLeaveWithTheirService)
{
    logIn();
    AppBase& client = AppBase::instance();
    ShortcutManager& shortcuts = *client.getShortcutManager();
    bv::ServiceBase mesher("Mesher", "Mesher");
    bv::ServiceBase solver("Solver", "Solver");
    shortcuts.addHandler(std::make_unique<KeyboardCommandHandler>(&mesher, client, "Ctrl+R"));
    shortcuts.addHandler(std::make_unique<KeyboardCommandHandler>(&solver, client, "Ctrl+Shift+S"));

    // Lookup compares key sequences and not text: "ctrl+r" finds "Ctrl+R", and "Shift+Ctrl+S"
    // finds what was added as "Ctrl+Shift+S". This one is an ASSERT because the next line
    // dereferences the result.
    ASSERT_NE(shortcuts.findHandler("ctrl+r"), nullptr);
    EXPECT_EQ(shortcuts.findHandler("Ctrl+R")->getOwner(), &mesher);
    EXPECT_EQ(shortcuts.findHandler("Shift+Ctrl+S")->getOwner(), &solver);
    EXPECT_EQ(shortcuts.findHandler("Ctrl+T"), nullptr);

    // Removal goes by owner, so the solver's handler has to stay findable.
    shortcuts.removeHandlersOfOwner(&mesher);
    EXPECT_EQ(shortcuts.findHandler("Ctrl+R"), nullptr);
    EXPECT_NE(shortcuts.findHandler("Ctrl+Shift+S"), nullptr);
}

TEST_F(ClientTest, AColourStyleChosenInTheSettingsDialogIsAppliedAndStored)
{
    logIn();
    // As the settings dialog reports a confirmed change.
    auto confirm = [](const bv::Property* property) {
        Q_EMIT bv::ApplicationPropertiesManager::instance().propertiesChanged("General", {property});
    };
    bv::PropertyGroup appearance("Appearance");
    // "Color Style" in the group "Appearance" is the setting that the client reacts to. The choice
    // becomes the current style and is also stored in the account, there under the key
    // "ColorStyle" without a space.
    confirm(appearance.addProperty<bv::PropertyStringList>("Color Style", "Dark",
                                                           bv::PropertyStringList::Options{"Bright", "Dark"}));
    EXPECT_EQ(bv::GlobalColorStyle::instance().getCurrentStyleName(), "Dark");
    EXPECT_EQ(m_accounts->settings["ColorStyle"], "Dark");

    // Another path of the group changes nothing.
    bv::PropertyGroup other("Other");
    confirm(other.addProperty<bv::PropertyStringList>("Color Style", "Blue", bv::PropertyStringList::Options{"Blue"}));
    EXPECT_EQ(bv::GlobalColorStyle::instance().getCurrentStyleName(), "Dark");
}

TEST(ProjectImport, TheNameEndsAtTheFirstDotAndCountsUpPastTakenOnes)
{
    const std::set<std::string> taken = {"Model", "Model_1"};
    // The return value says whether the name is taken, the out parameter whether that could be
    // found out at all.
    const auto exists = [&](const std::string& name, bool& failed) {
        failed = false;
        return taken.contains(name);
    };
    // "Model" and "Model_1" are taken, so 2 is the first free number. A free name such as
    // "Antenna" gets no suffix.
    EXPECT_EQ(AppBase::chooseFreeProjectName("Model", exists), "Model_2");
    EXPECT_EQ(AppBase::chooseFreeProjectName("Antenna", exists), "Antenna");
    EXPECT_EQ(AppBase::chooseFreeProjectName("Model",
                                             [](const std::string&, bool& failed) {
                                                 // By its return value alone "Model" would be free.
                                                 // The failure flag outweighs it, and no name is
                                                 // chosen.
                                                 failed = true;
                                                 return false;
                                             }),
              std::nullopt);
}

TEST_F(ClientTest, AFailedImportRemovesOnlyTheProjectThatItMade)
{
    logIn();
    AppBase& client = AppBase::instance();
    // Imports fail with this text until it is cleared before the last case.
    m_accounts->importError = "The file ends early.";
    // Runs one import and gives the text of the message box that ends it. The handler is armed
    // before the worker starts, and it writes to a local variable, so the wait must finish before
    // the lambda returns.
    const auto runWorker = [&](const std::string& name) {
        QString message;
        whenModal([&message](QWidget& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                message = box->text();
                box->accept();
            }
        });
        client.importProjectWorker(name, "alice", "/tmp/Model.bvproj");
        EXPECT_TRUE(waitUntil([&] { return !message.isEmpty(); }));
        return message;
    };

    // "Fresh" did not exist before, so the worker made it and has to remove it again when the
    // import fails.
    EXPECT_EQ(runWorker("Fresh"), "The file ends early.");
    EXPECT_THAT(m_accounts->deletedProjects, ElementsAre("Fresh"));

    // The name was taken by somebody else after it was chosen: that project stays.
    m_accounts->existingProjects.insert("Taken");
    EXPECT_EQ(runWorker("Taken"), "The project \"Taken\" exists already.");
    // The list still holds "Fresh" alone: the refused import asked for no second deletion.
    EXPECT_THAT(m_accounts->deletedProjects, ElementsAre("Fresh"));
    EXPECT_TRUE(m_accounts->existingProjects.contains("Taken"));

    m_accounts->importError.clear();
    EXPECT_EQ(runWorker("Model"), "Project imported successfully: Model");
    // Neither of the two failed imports left an entry among the recent projects.
    EXPECT_THAT(m_accounts->recentProjects, ElementsAre("Model"));
}

TEST_F(ClientTest, ViewTitlesAreMadeUnique)
{
    logIn();
    AppBase& client = AppBase::instance();
    // A free title stays as it is. "Output" is in use already and gets a number in brackets.
    EXPECT_EQ(client.determineAvailableViewTabText("3D"), "3D");
    EXPECT_EQ(client.determineAvailableViewTabText("Output"), "Output [1]");
}

TEST(ViewerFont, AMissingFontIsLoggedOnceAndItsPathKept)
{
    qputenv("BRAVINE_DEV_ROOT", "/nonexistent/checkout");
    bv::test::LogCapture log;
    EXPECT_EQ(AppBase::findViewerFontPath(), "/nonexistent/checkout/Assets/Fonts/Vera.ttf");
    // ElementsAre with one text fails on a second message as well as on none.
    EXPECT_THAT(log.takeTexts(), ElementsAre("Font does not exist: /nonexistent/checkout/Assets/Fonts/Vera.ttf"));
}
