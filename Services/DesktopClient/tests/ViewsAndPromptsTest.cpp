#include "ClientFixture.h"

#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/ClientStatusBar.h"
#include "DesktopClient/Application/ViewStateCfg.h"
#include "Support/Logging/LogCapture.h"
#include "WidgetShell/Window/WindowManager.h"
#include "WidgetShell/uiAPI.h"

#include <DockAreaWidget.h>
#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <vector>

using testing::ElementsAre;

TEST_F(ClientTest, AGraphicsEditorIsMadeOnceAndRegisteredOnce)
{
    logIn();
    AppBase& client = AppBase::instance();
    bv::test::LogCapture log(bv::DETAILED_LOG | bv::ERROR_LOG);
    bv::VisualisationCfg visualisation;
    bv::GraphicsViewView* first = client.createNewGraphicsEditor("Circuit", "Circuit", "Circuit", {}, visualisation);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(client.createNewGraphicsEditor("Circuit", "Circuit", "Circuit", {}, visualisation), first);
    EXPECT_TRUE(log.contains("GraphicsEditor already exists { \"Editor.Name\": \"Circuit\" }. Skipping creation"));
    EXPECT_EQ(session().registrationsOf(static_cast<QWidget*>(first->getGraphicsView())), 1);
    EXPECT_EQ(first->getViewData().getViewFlags().toUnderlying(), 77u);
    EXPECT_EQ(first->getGraphicsView()->getPickerKey(), "Circuit");

    visualisation.setCustomViewFlags(bv::WidgetViewBase::ViewFlags{bv::WidgetViewBase::ViewIsCentral});
    bv::GraphicsViewView* custom = client.createNewGraphicsEditor("Pipeline", "Pipeline", "", {}, visualisation);
    EXPECT_EQ(custom->getViewData().getViewFlags().toUnderlying(), 8u);
    EXPECT_EQ(client.getAllGraphicsEditors(), (std::list<bv::GraphicsViewView*>{first, custom}));
}

// The four kinds share their steps; what tells them apart in the log is pinned here, a case a kind.
TEST_F(ClientTest, EachKindOfCentralViewIsMadeOnceAndNeverBesideAViewOfItsNameThatTheClientDoesNotKnow)
{
    logIn();
    AppBase& client = AppBase::instance();
    struct Case {
        const char* origin;
        const char* created;
        const char* existing;
        const char* mismatch;
        std::function<bv::WidgetView*()> create;
        std::function<const void*(bv::WidgetView&)> lockable;
    };
    bv::Plot1DCfg plot;
    plot.setEntityName("Curves");
    bv::TableCfg table;
    table.setEntityName("Results");
    bv::TextEditorCfg text;
    text.setEntityName("Notes");
    const bv::VisualisationCfg visualisation;
    const Case cases[] = {
        {"AppBase::createNewPlot", R"(Plot created { "Plot.Name": "Curves" })",
         R"(Plot already exists { "Plot.Name": "Curves" }. Skipping creation)",
         R"(Plot managed data mismatch { "Entity": "Curves" })", [&] { return client.createNewPlot(plot, {}, {}); },
         [](bv::WidgetView& view) -> const void* { return &view; }},
        {"AppBase::createNewTable", R"(Table created { "Editor.Name": "Results" })",
         R"(Table already exists { "Table.Name": "Results" }. Skipping creation)",
         R"(Table managed data mismatch { "Entity": "Results" })", [&] { return client.createNewTable(table, {}, {}); },
         [](bv::WidgetView& view) -> const void* { return &view; }},
        {"AppBase::createNewTextEditor", R"(TextEditor created { "Editor.Name": "Notes" })",
         R"(TextEditor already exists { "Editor.Name": "Notes" }. Skipping creation)",
         R"(TextEditor managed data mismatch { "Entity": "Notes" })",
         [&] { return client.createNewTextEditor(text, {}, {}); },
         [](bv::WidgetView& view) -> const void* {
             return static_cast<QWidget*>(static_cast<bv::TextEditorView&>(view).getTextEditor());
         }},
        {"AppBase::createNewGraphicsEditor", R"(GraphicsEditor created { "Editor.Name": "Circuit" })",
         R"(GraphicsEditor already exists { "Editor.Name": "Circuit" }. Skipping creation)",
         R"(GraphicsEditor managed data mismatch { "Entity": "Circuit" })",
         [&] { return client.createNewGraphicsEditor("Circuit", "Circuit", "", {}, visualisation); },
         [](bv::WidgetView& view) -> const void* {
             return static_cast<QWidget*>(static_cast<bv::GraphicsViewView&>(view).getGraphicsView());
         }},
    };
    for (const Case& kind : cases) {
        bv::test::LogCapture log(bv::DETAILED_LOG | bv::ERROR_LOG);
        const auto origins = [&log](const char* text) {
            std::vector<std::string> origins;
            for (const bv::LogMessage& message : log.getMessages())
                if (message.getText() == text)
                    origins.push_back(message.getFunctionName());
            return origins;
        };
        bv::WidgetView* view = kind.create();
        ASSERT_NE(view, nullptr) << kind.origin;
        EXPECT_EQ(kind.create(), view) << kind.origin;
        EXPECT_THAT(origins(kind.created), ElementsAre(kind.origin));
        EXPECT_THAT(origins(kind.existing), ElementsAre(kind.origin));
        EXPECT_EQ(session().registrationsOf(kind.lockable(*view)), 1) << kind.origin;

        // Forgotten by the client, the view stays with the view manager, and a new one of its name is refused.
        client.forgetView(view);
        EXPECT_EQ(kind.create(), nullptr) << kind.origin;
        EXPECT_THAT(origins(kind.mismatch), ElementsAre(kind.origin));
    }
}

TEST_F(ClientTest, EachKindClosesOnlyItsOwnViews)
{
    logIn();
    AppBase& client = AppBase::instance();
    bv::TableCfg table;
    table.setEntityName("Results");
    table.setTitle("Results");
    bv::Plot1DCfg plot;
    plot.setEntityName("Curves");
    plot.setTitle("Curves");
    bv::TableView* tableView = client.createNewTable(table, {}, {});
    ASSERT_NE(tableView, nullptr);
    ASSERT_NE(client.createNewPlot(plot, {}, {}), nullptr);

    client.closePlot("Results");
    EXPECT_EQ(client.findTable("Results", {}), tableView);
    client.closeTable("Results");
    EXPECT_EQ(client.findTable("Results", {}), nullptr);
    EXPECT_THAT(session().removals, ElementsAre(static_cast<const bv::WidgetView*>(tableView)));

    client.closeAllViews();
    EXPECT_EQ(client.findPlot("Curves", {}), nullptr);
    EXPECT_EQ(session().removals.size(), 2u);
}

TEST_F(ClientTest, LocksOfTheWholeInterfaceDisableTheRibbon)
{
    logIn();
    AppBase& client = AppBase::instance();
    auto& window = wsk::uiAPI::getObjectManager().object<wsk::aWindowManager>(client.getMainWindowUid());
    session().locks.clear();
    client.slotLockUI(true);
    EXPECT_FALSE(window.getTabToolBar()->isEnabled());
    client.slotLockUI(false);
    EXPECT_TRUE(window.getTabToolBar()->isEnabled());
    client.slotLockSelectionAndModification(true);
    EXPECT_THAT(session().locks, ElementsAre(std::pair{true, bv::LockTypes(bv::LockType::All)},
                                             std::pair{false, bv::LockTypes(bv::LockType::All)},
                                             std::pair{true, bv::LockTypes(static_cast<bv::LockType>(45))}));
}

TEST_F(ClientTest, ARefusedSaveKeepsTheProjectAndTheWindow)
{
    logIn();
    AppBase& client = AppBase::instance();
    bv::ProjectInformation project;
    project.setProjectName("Antenna");
    client.setCurrentProjectInfo(project);
    client.setProjectModified(true);
    session().modified = true;
    session().saveSucceeds = false;

    QString question;
    answerMessageBox("Yes", &question);
    EXPECT_FALSE(client.askToSaveProject("Open Project"));
    EXPECT_EQ(question, "Do you want to save the changes made to the project \"Antenna\"?\nUnsaved changes will be "
                        "lost.");

    answerMessageBox("Yes");
    EXPECT_FALSE(client.closeEvent());
    answerMessageBox("Cancel");
    EXPECT_FALSE(client.closeEvent());
    EXPECT_THAT(session().calls, ElementsAre("save", "save"));

    // A save that works closes the project, and the layout is stored.
    session().saveSucceeds = true;
    answerMessageBox("Yes");
    EXPECT_TRUE(client.closeEvent());
    EXPECT_THAT(session().calls, ElementsAre("save", "save", "save", "close"));
    EXPECT_FALSE(m_accounts->settings["UISettings"].empty());
    EXPECT_FALSE(client.hasAppState(AppBase::ProjectOpenState));
}

TEST_F(ClientTest, AskingToSaveAnUnmodifiedProjectShowsNothing)
{
    logIn();
    AppBase& client = AppBase::instance();
    wsk::uiAPI::window::setTitle(client.getMainWindowUid(), "Bravine - Antenna [modified]");
    EXPECT_TRUE(client.askToSaveProject("Create New Project"));
    EXPECT_EQ(client.mainWindow()->windowTitle(), "Bravine");
    EXPECT_TRUE(session().calls.empty());
}

TEST_F(ClientTest, SavingOnExitAsksModifiedTextsForTheirContentFirst)
{
    logIn();
    AppBase& client = AppBase::instance();
    bv::TextEditorCfg notes;
    notes.setEntityName("Notes");
    notes.setTitle("Notes");
    bv::TextEditorCfg script;
    script.setEntityName("Script");
    script.setTitle("Script");
    // Pinned, as views that show no entity of an empty selection close when the focus moves on.
    bv::TextEditorView* modified = client.createNewTextEditor(notes, {}, {});
    ASSERT_TRUE(modified);
    modified->getViewDockWidget()->setIsPinned(true);
    bv::TextEditorView* unchanged = client.createNewTextEditor(script, {}, {});
    ASSERT_TRUE(unchanged);
    unchanged->getViewDockWidget()->setIsPinned(true);
    modified->setViewContentModified(true);
    QSignalSpy modifiedSaves(modified, &bv::TextEditorView::saveRequested);
    QSignalSpy unchangedSaves(unchanged, &bv::TextEditorView::saveRequested);

    answerMessageBox("Yes");
    EXPECT_TRUE(client.closeEvent());
    EXPECT_EQ(modifiedSaves.count(), 1);
    EXPECT_EQ(unchangedSaves.count(), 0);
    EXPECT_THAT(session().calls, ElementsAre("save", "close"));
}

TEST_F(ClientTest, DeletingAsksOnceAndKeepsTheProjectsThatOthersWorkIn)
{
    logIn();
    m_accounts->existingProjects = {"Alpha", "Beta", "Gamma"};
    m_accounts->selectedProjects = {"Alpha", "Beta"};
    session().openedBy["Beta"] = "bob";

    // Refused, nothing goes.
    QString question;
    answerMessageBox("No", &question);
    AppBase::instance().slotDeleteProject();
    EXPECT_EQ(question, "Do you want to delete the selected projects (2 projects selected)? This operation can not be "
                        "undone.");
    EXPECT_TRUE(m_accounts->deletedProjects.empty());

    QString notice;
    whenModal([&](QWidget& dialog) {
        clickButton(*qobject_cast<QMessageBox*>(&dialog), "Yes");
        answerMessageBox("OK", &notice);
    });
    AppBase::instance().slotDeleteProject();
    EXPECT_THAT(m_accounts->deletedProjects, ElementsAre("Alpha"));
    EXPECT_EQ(notice, "The project with the name \"Beta\" is currently opened by user: \"bob\".");
    EXPECT_TRUE(m_accounts->existingProjects.contains("Beta"));
    // The status bar tells what went, as the list only loses a row.
    const auto stateMessages = [] {
        std::vector<std::string> shown;
        if (const ClientStatusBar* bar = AppBase::instance().getStatusBar()) {
            for (const QLabel* label : bar->getStatusBar()->findChildren<QLabel*>()) {
                if (label->isVisibleTo(bar->getStatusBar()) && !label->text().isEmpty())
                    shown.push_back(label->text().toStdString());
            }
        }
        return shown;
    };
    EXPECT_THAT(stateMessages(), testing::Contains("The project \"Alpha\" is deleted."));

    m_accounts->selectedProjects = {"Gamma", "Beta"};
    session().openedBy.clear();
    whenModal([&](QWidget& dialog) { clickButton(*qobject_cast<QMessageBox*>(&dialog), "Yes"); });
    AppBase::instance().slotDeleteProject();
    EXPECT_THAT(m_accounts->deletedProjects, ElementsAre("Alpha", "Gamma", "Beta"));
    EXPECT_THAT(stateMessages(), testing::Contains("2 projects are deleted."));
}

TEST_F(ClientTest, TheViewLayoutIsStoredPerProjectTypeAndRestoredWhenOneOpens)
{
    logIn();
    AppBase& client = AppBase::instance();
    // The views are shown, as once a project has opened.
    wsk::uiAPI::getObjectManager().notify(client.getMainWindowUid(), wsk::etTabToolBarClicked, 0, 0);
    bv::ProjectInformation project;
    project.setProjectName("Antenna");
    project.setProjectType("Development");
    client.setCurrentProjectInfo(project);
    const auto table = [&](const std::string& name) {
        bv::TableCfg config(2, 3);
        config.setEntityName(name);
        config.setTitle(name);
        bv::TableView* view = client.createNewTable(config, {}, {});
        EXPECT_NE(view, nullptr);
        return view->getViewDockWidget();
    };
    bv::WidgetViewDock* results = table("Results");
    bv::WidgetViewDock* losses = table("Losses");

    client.storeSessionState();
    EXPECT_FALSE(
        ViewStateCfg::fromJson(m_accounts->settings["ViewSettings_Development"]).getViewConfiguration().empty());

    // The user closes a view; a project of this type brings it back, one of another type does not.
    results->toggleView(false);
    project.setProjectType("Other");
    client.setCurrentProjectInfo(project);
    client.restoreSessionState();
    EXPECT_TRUE(results->isClosed());
    project.setProjectType("Development");
    client.setCurrentProjectInfo(project);
    client.restoreSessionState();
    EXPECT_FALSE(results->isClosed());
    EXPECT_FALSE(losses->isClosed());
    // A project view, not the background, is in front of the central area.
    EXPECT_TRUE(results->dockAreaWidget()->currentDockWidget() == results ||
                results->dockAreaWidget()->currentDockWidget() == losses);
}

TEST_F(ClientTest, AProjectThatTheUserGaveAwayIsClosedAndLeavesTheRecentProjectsAndAccessLocksTheWindow)
{
    logIn();
    AppBase& client = AppBase::instance();
    bv::ProjectInformation project;
    project.setProjectName("Antenna");
    client.setCurrentProjectInfo(project);
    client.setAppState(AppBase::ProjectOpenState);
    m_accounts->recentProjects = {"Antenna", "Beta"};

    // A project that stays the user's changes nothing.
    m_accounts->selectedProjects = {"Antenna"};
    client.slotManageProjectOwner();
    EXPECT_TRUE(client.hasAppState(AppBase::ProjectOpenState));
    EXPECT_EQ(m_accounts->recentProjects, (std::list<std::string>{"Antenna", "Beta"}));

    m_accounts->inaccessibleProjects = {"Antenna"};
    client.slotManageProjectOwner();
    EXPECT_EQ(m_accounts->ownerDialogs, (std::vector<std::string>{"Antenna", "Antenna"}));
    EXPECT_THAT(session().calls, ElementsAre("close"));
    EXPECT_FALSE(client.hasAppState(AppBase::ProjectOpenState));
    EXPECT_EQ(m_accounts->recentProjects, (std::list<std::string>{"Beta"}));

    // Two selected projects are no owner's question, nor one of access.
    m_accounts->selectedProjects = {"Antenna", "Beta"};
    client.slotManageProjectOwner();
    EXPECT_EQ(m_accounts->ownerDialogs.size(), 2u);
    session().locks.clear();
    client.slotManageProjectAccess();
    EXPECT_TRUE(m_accounts->accessDialogs.empty());

    // The window is locked while the access dialog is open.
    m_accounts->selectedProjects = {"Beta"};
    client.slotManageProjectAccess();
    EXPECT_EQ(m_accounts->accessDialogs, (std::vector<std::string>{"Beta"}));
    EXPECT_THAT(session().locks, ElementsAre(std::pair{true, bv::LockTypes(bv::LockType::All)},
                                             std::pair{false, bv::LockTypes(bv::LockType::All)}));
}
