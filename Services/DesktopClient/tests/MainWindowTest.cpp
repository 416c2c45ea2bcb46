/*
 * Drives the client through AppBase, its single application object, from the login to the window,
 * the tool bar, scripts and the output. Tests that need the main window call logIn first, as the
 * window and tool bar are then taken from AppBase::instance(). The fixture's m_accounts decides
 * how the login goes and records what the client asks for, such as refreshes of the start page.
 * Clicks on tabs enter through the object manager's notify, and results are read back from
 * AppBase, its output text or a captured log.
 */
#include "ClientFixture.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogMessage.h"

#include "BVSystem/Processes/AppExitCode.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Ports.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"
#include "WidgetShell/uiAPI.h"

#include <QDialog>
#include <QMainWindow>
#include <QMovie>
#include <QTest>
#include <cstdio>
#include <cstdlib>

using testing::HasSubstr;

TEST_F(ClientTest, LoginOpensTheMainWindowWithTheStartPage)
{
    logIn();
    AppBase& client = AppBase::instance();
    // The cast is dereferenced at once, so it relies on a completed login: without one,
    // mainWindow() is null.
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);

    EXPECT_EQ(window.windowTitle(), "Bravine");
    EXPECT_TRUE(client.isWelcomeScreenVisible());
    // The central widget is compared by UID with the start page that the accounts object supplied,
    // which shows that this very page is on display and not just that the flag is set.
    EXPECT_EQ(wsk::uiAPI::window::getCentralWidget(client.getMainWindowUid()), m_accounts->startPage);
    EXPECT_TRUE(client.isLoggedIn());
    EXPECT_TRUE(client.getOutputText().startsWith("Bravine - Build "));
    EXPECT_EQ(client.getOutputText().split('\n').value(1), "");
    // A user without stored settings gets the bright style.
    EXPECT_EQ(m_accounts->settings.count("ColorStyle"), 1u);
    screenshot(window, "DesktopClient-StartPage");
}

TEST_F(ClientTest, CancelledLoginOpensNoWindow)
{
    // The flag has to be set before logIn. The test calls initialize and logIn on the client
    // itself because it needs the result of each: starting succeeds, and only the login reports
    // false.
    m_accounts->cancelLogin = true;
    AppBase& client = AppBase::instance();
    ASSERT_TRUE(client.initialize());
    EXPECT_FALSE(client.logIn());
    EXPECT_EQ(client.mainWindow(), nullptr);
    EXPECT_FALSE(client.isLoggedIn());
}

TEST_F(ClientTest, TheFirstTabSwitchesBetweenStartPageAndViews)
{
    logIn();
    AppBase& client = AppBase::instance();
    const bv::UID window = client.getMainWindowUid();
    // The login may already have refreshed the page, so later counts are compared with this one.
    const int refreshes = m_accounts->startPageRefreshes;

    // The first number is the index of the tab. Index 0 toggles: the start page is showing after
    // the login, so this click leads to the views.
    wsk::uiAPI::getObjectManager().notify(window, wsk::etTabToolBarClicked, 0, 0);
    EXPECT_FALSE(client.isWelcomeScreenVisible());
    EXPECT_TRUE(client.getStateInformation().viewShown);

    // The second click on index 0 leads back and must refresh the page exactly once.
    wsk::uiAPI::getObjectManager().notify(window, wsk::etTabToolBarClicked, 0, 0);
    EXPECT_TRUE(client.isWelcomeScreenVisible());
    EXPECT_EQ(m_accounts->startPageRefreshes, refreshes + 1);

    // Another tab shows the views, and clicking it again changes nothing.
    wsk::uiAPI::getObjectManager().notify(window, wsk::etTabToolBarClicked, 1, 0);
    EXPECT_FALSE(client.isWelcomeScreenVisible());
    wsk::uiAPI::getObjectManager().notify(window, wsk::etTabToolBarClicked, 1, 0);
    EXPECT_FALSE(client.isWelcomeScreenVisible());

    QMainWindow& main = *qobject_cast<QMainWindow*>(client.mainWindow());
    main.resize(1280, 800);
    show(main);
    screenshot(main, "DesktopClient-Views");
}

TEST_F(ClientTest, ButtonsAreFoundByEitherSeparator)
{
    logIn();
    ToolBar& toolBar = *AppBase::instance().getToolBar();
    // A path consists of page, group and button. Both separators must lead to the same object, so
    // the pointers are compared.
    wsk::aToolButtonWidget* exit = toolBar.findButton("File:Default:Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(toolBar.findButton("File/Default/Exit"), exit);
    EXPECT_EQ(exit->text(), "Exit");
    EXPECT_TRUE(toolBar.hasToolBarButton("View:UI:Settings"));

    // Capturing begins after the successful lookups, so the exact match below sees only the
    // message of the failed one.
    bv::test::LogCapture log;
    EXPECT_EQ(toolBar.findButton("Exit"), nullptr);
    EXPECT_THAT(log.takeTexts(), testing::ElementsAre("Invalid button path: \"Exit\""));
    // This path has all three parts but names no button, which is reported differently from a path
    // of the wrong form.
    EXPECT_FALSE(toolBar.triggerToolBarButton(QString("File/Default/Nothing")));
    EXPECT_TRUE(log.contains("Button not found for path: \"File/Default/Nothing\""));
    // A page is no container of buttons; the log shows the path as it was written.
    EXPECT_EQ(toolBar.findButton("File:Exit"), nullptr);
    EXPECT_EQ(toolBar.findButton("File/Exit"), nullptr);
    EXPECT_THAT(log.takeTexts(), testing::Contains("Parent object is not a container for button path: \"File/Exit\""));

    // A group's name may hold a slash, as the modeller's "Import/Export".
    const bv::UID page = toolBar.addPage(7, "Script");
    // The 7 is the creator under which page, group and button are added. The unique names set
    // below are full paths written with colons.
    const bv::UID group = toolBar.addGroup(7, page, "Import/Export");
    wsk::uiAPI::object::setObjectUniqueName(group, "Script:Import/Export");
    const bv::UID button = toolBar.addToolButton(7, group, "Import", "Default", "Go");
    wsk::uiAPI::object::setObjectUniqueName(button, "Script:Import/Export:Go");
    // In a path with colons the slash must not split: Script:Import/Export:Go has three parts,
    // with Import/Export as the group. Splitting at both signs would give four parts and miss the
    // button.
    ASSERT_NE(toolBar.findButton("Script:Import/Export:Go"), nullptr);
    EXPECT_EQ(toolBar.findButton("Script:Import/Export:Go")->text(), "Go");
    EXPECT_TRUE(toolBar.hasToolBarButton("Script:Import/Export:Go"));
}

TEST_F(ClientTest, ScriptsDriveTheToolBarAndReportTheirErrors)
{
    logIn();
    AppBase& client = AppBase::instance();
    // A script reports a failed check by throwing, which makes runJSScript return false. The
    // comparison with Alpha therefore also tests the order of the names.
    EXPECT_TRUE(client.runJSScript("probe", "if (!ttb.hasToolBarButton('File:Default:Import')) throw 'no button';"
                                            "var names = app.getAvailableProjectNames();"
                                            "if (names[0] !== 'Alpha') throw 'unsorted';"));
    EXPECT_THAT(client.getOutputText().toStdString(), HasSubstr("Running script: probe\n"));

    // UIDs travel through script numbers: a script builds a page with a button and presses it.
    EXPECT_TRUE(client.runJSScript("builder", "var page = ttb.addPage(7, 'Script');"
                                              "var group = ttb.addGroup(7, page, 'Tools');"
                                              "var button = ttb.addToolButton(7, group, 'Import', 'Default', 'Go');"
                                              "if (!ttb.triggerToolBarButton(button)) throw 'not pressed';"));
    int madeByScript = 0;
    // Each match adds one to the count, so the check below fails both for a missing button and for
    // one made twice. Creator and text together tell it from the client's own buttons.
    wsk::uiAPI::getObjectManager().forEach<wsk::aToolButtonWidget>(
        [&](wsk::aToolButtonWidget& button) { madeByScript += button.getCreator() == 7 && button.text() == "Go"; });
    EXPECT_EQ(madeByScript, 1);

    bv::test::LogCapture log;
    // The script has real line breaks, and the faulty call stands on its third line; the message
    // must give that number behind the script's name.
    EXPECT_FALSE(client.runJSScript("broken", "var a = 1;\nvar b = 2;\nundefinedFunction();"));
    EXPECT_TRUE(log.contains("Script error at broken::3: ReferenceError"));

    // Once the engine has ended, the next script starts a new one that knows the same names.
    client.endScripts();
    EXPECT_EQ(client.getScriptEngine(), nullptr);
    // The builder script declared page as a global variable. It must be unknown here, while views
    // and ttb are there again, which shows a new engine with the client's names set up afresh.
    EXPECT_TRUE(client.runJSScript("again",
                                   "if (views === undefined || !ttb.hasToolBarButton('File:Default:Import'))"
                                   "throw 'not known';"
                                   "if (typeof page !== 'undefined') throw 'the last engine is still there';"));
}

TEST_F(ClientTest, OutputJoinsPlainTextAndStartsANewLineAfterStyledText)
{
    logIn();
    AppBase& client = AppBase::instance();
    // What the window reports of each piece joins to its whole text, which is what a driving script reads.
    QString reported;
    // Both signals are needed to mirror the output: appended text is added to the copy, and
    // replaced text takes its place.
    const QMetaObject::Connection appended =
        QObject::connect(&client, &AppBase::outputAppended, [&](const QString& text) { reported += text; });
    const QMetaObject::Connection replaced =
        QObject::connect(&client, &AppBase::outputReplaced, [&](const QString& text) { reported = text; });
    // Clearing comes after connecting, so the output and its copy both start without the greeting.
    client.replaceInfoMessage("");
    client.appendHtmlInfoMessage("<b>first</b> &amp; styled");
    client.appendInfoMessage("one");
    client.appendInfoMessage("two");
    client.appendHtmlInfoMessage("<b>styled</b>");
    client.appendHtmlInfoMessage("[<span style=\"color:red\">ERROR</span>] again");
    client.appendInfoMessage("three");
    // The client outlives this test, and the lambdas hold a reference to a local string, so they
    // must be disconnected before it goes out of scope.
    QObject::disconnect(appended);
    QObject::disconnect(replaced);
    // Tags vanish and &amp;amp; becomes a plain ampersand. Two plain pieces join to onetwo,
    // whereas every styled piece stands on its own line and plain text after it starts a new one.
    EXPECT_EQ(client.getOutputText(), "first & styled\nonetwo\nstyled\n[ERROR] again\nthree");
    EXPECT_EQ(reported, client.getOutputText());
}

TEST_F(ClientTest, WarningsReachTheOutputAndInformationDoesNot)
{
    logIn();
    AppBase& client = AppBase::instance();
    // Removes the greeting, so the checks below see only what this test logs.
    client.replaceInfoMessage("");
    // The origin contains a double colon, as does the function name in the Mesher message below,
    // so one search for that sign proves that neither reaches the output.
    BV_LOG_AS("ProjectStore::save", bv::WARNING_LOG, "disk almost full");
    BV_LOG_INFO("all is well");
    client.appendLogMessage(bv::LogMessage("Mesher", "bv::Mesher::run", "no volume", bv::ERROR_LOG));
    // A service's line names the service; the client's own name no origin, and no line names a C++ function.
    EXPECT_THAT(client.getOutputText().toStdString(), HasSubstr("[WARNING] disk almost full"));
    EXPECT_THAT(client.getOutputText().toStdString(), HasSubstr("[ERROR] [Mesher] no volume"));
    EXPECT_THAT(client.getOutputText().toStdString(), testing::Not(HasSubstr("::")));
    EXPECT_THAT(client.getOutputText().toStdString(), testing::Not(HasSubstr("all is well")));

    // A text that begins with its level shows the level once; another level's word stays.
    const std::tuple<const char*, bv::LogFlag, const char*, const char*> leveled[] = {
        {"", bv::ERROR_LOG, "ERROR: The expression is empty.", "[ERROR] The expression is empty."},
        {"Mesher", bv::WARNING_LOG, "WARNING: Invalid mesh refinement", "[WARNING] [Mesher] Invalid mesh refinement"},
        {"Mesher", bv::WARNING_LOG, "ERROR: kept as said", "[WARNING] [Mesher] ERROR: kept as said"},
        {"Mesher", bv::ERROR_LOG, "ERRORS: 2 of them", "[ERROR] [Mesher] ERRORS: 2 of them"},
    };
    // A leading word is cut only if it is the message's own level and a colon follows directly.
    // ERRORS: 2 of them stays whole because of the S, and ERROR: stays in a warning.
    for (const auto& [service, level, said, shown] : leveled) {
        // Clearing in each round lets the whole output be compared with a single line.
        client.replaceInfoMessage("");
        client.appendLogMessage(bv::LogMessage(service, "f", said, level));
        EXPECT_EQ(client.getOutputText().toStdString(), shown);
    }
}

TEST_F(ClientTest, DebugInformationMasksSecrets)
{
    logIn();
    const std::string text = AppBase::instance().getDebugInformation();
    EXPECT_THAT(text, HasSubstr("\"State\":[\"LoggedInState\"]"));
    EXPECT_THAT(text, HasSubstr("\"SessionUser\":\"alice_session\""));
    // The password's key is still listed, but without its value. The search below covers the
    // entire text, so a password repeated under another key would be noticed as well.
    EXPECT_THAT(text, HasSubstr("\"UserPassword\":\"\""));
    EXPECT_THAT(text, testing::Not(HasSubstr("secret")));
    // The viewer's models and windows, as the viewer library describes them.
    EXPECT_THAT(text, HasSubstr("\"ViewerComponent\":{\"Models\":["));
}

TEST_F(ClientTest, TheWaitingAnimationIsALoopingRingOfDotsOnATransparentGround)
{
    const std::shared_ptr<QMovie> movie = bv::IconManager::getMovie("BravineLoading.gif");
    // The null check comes first, so a missing animation fails here instead of being dereferenced.
    ASSERT_TRUE(movie && movie->isValid());
    EXPECT_EQ(movie->frameCount(), 8);
    // QMovie reports -1 for an animation that repeats without end.
    EXPECT_EQ(movie->loopCount(), -1);
    std::vector<QImage> frames;
    for (int frame = 0; frame < movie->frameCount(); ++frame) {
        ASSERT_TRUE(movie->jumpToFrame(frame));
        // Each frame is kept as an image of its own, in a format with an alpha channel, so that
        // frames can be compared after the movie has moved on.
        frames.push_back(movie->currentImage().convertToFormat(QImage::Format_ARGB32));
    }
    const QImage& first = frames.front();
    ASSERT_EQ(first.size(), QSize(64, 64));
    // The ground and the middle are transparent, the top dot is drawn, and the brightest dot moves on.
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(first.pixel(32, 32)), 0);
    // The point lies in the middle column, ten pixels below the top edge, inside the top dot. The
    // same point must differ in the next frame, or the ring would stand still.
    EXPECT_EQ(qAlpha(first.pixel(32, 10)), 255);
    EXPECT_EQ(QColor(first.pixel(32, 10)), QColor("#2F8FE6"));
    EXPECT_NE(frames[1].pixel(32, 10), first.pixel(32, 10));
}

TEST_F(ClientTest, AClientWhoseSessionCannotBeRefreshedTellsTheUserAndThenEnds)
{
    // In this style the child process starts the test program anew and runs this test up to the
    // statement below, so the lines before it run in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing listens on a reserved port, so the first refresh, right after the login, cannot be sent.
    const std::string unreachable = "127.0.0.1:" + std::to_string(bv::test::reservePort());
    // The block runs in the child only, so its changes to m_accounts do not reach the parent. The
    // handler is set before logIn because the prompt may appear during the login. If the client
    // does not end by itself, the exit with 0 fails the test. An exit status keeps only eight
    // bits, hence the remainder: 1006 % 256 is 238.
    EXPECT_EXIT(
        {
            m_accounts->authorizationUrl = unreachable;
            whenModal([](QWidget& dialog) {
                // The process is still there while the user reads the prompt.
                QTest::qWait(300);
                // The parent matches the child's error stream, and the pattern wants this line
                // before the exit message. That order proves that the client waited for the user
                // before it ended.
                std::fprintf(stderr, "Prompt answered: %s\n", dialog.windowTitle().toUtf8().constData());
                if (auto* box = qobject_cast<QDialog*>(&dialog))
                    box->accept();
            });
            logIn();
            (void)waitUntil([] { return false; });
            std::exit(0);
        },
        testing::ExitedWithCode(bv::AppExitCode::SendFailed % 256), "Prompt answered: .*Exiting with code 1006");
}
