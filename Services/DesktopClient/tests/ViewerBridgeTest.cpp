#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGui/Menus/MenuRequestDataKinds.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Plots/Plot1DCurveCfg.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Properties/EntityPropertiesProjectList.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Plots/PlotDataset.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "ClientFixture.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "DesktopClient/MainWindow/UIContextMenuManager.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "Support/Widgets/WidgetTest.h"
#include "WidgetShell/uiAPI.h"

#include <QApplication>
#include <QSignalSpy>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using Origin = bv::SelectionOrigin;
using Event = bv::SelectionHandlingEvent;

} // namespace

using SelectionManager = bv::test::WidgetTest;

TEST_F(SelectionManager, OnlyARealChangeIsAnnouncedAndItsReceiversCollectTheResult)
{
    bv::NavigationSelectionManager manager;
    std::vector<std::list<bv::UID>> announced;
    std::function<void(bv::SelectionHandlingResult*)> react = [](bv::SelectionHandlingResult*) {};
    QObject::connect(&manager, &bv::NavigationSelectionManager::selectionHasChanged,
                     [&](bv::SelectionHandlingResult* result, Origin) {
                         announced.push_back(manager.getCurrentSelection().getSelectedNavigationItems());
                         react(result);
                     });

    EXPECT_TRUE(manager.setSelectedNavigationItems(Origin::View, {2, 1}).isEmpty());
    ASSERT_EQ(announced.size(), 1u);
    // The same items in another order are no change: nothing is announced, the origin stays.
    EXPECT_TRUE(manager.setSelectedNavigationItems(Origin::User, {1, 2}).isEmpty());
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(manager.getSelectionOrigin(), Origin::View);
    // An ID twice is another selection than the ID once.
    manager.setSelectedNavigationItems(Origin::User, {1, 1, 2});
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_THAT(manager.getPreviousSelection().getSelectedNavigationItems(), ElementsAre(2, 1));

    // A receiver's view change and a nested handling: each call returns what its own receivers caused.
    bv::SelectionHandlingResult inner;
    react = [&](bv::SelectionHandlingResult* result) {
        if (manager.getNestingCount() == 1) {
            manager.slotViewSelected();
            inner = manager.setSelectedNavigationItems(Origin::Custom, {9});
        } else {
            result->set(Event::NewViewRequested);
        }
    };
    const bv::SelectionHandlingResult outer = manager.setSelectedNavigationItems(Origin::View, {3});
    EXPECT_EQ(outer, bv::SelectionHandlingResult(Event::ActiveViewChanged));
    EXPECT_EQ(inner, bv::SelectionHandlingResult(Event::NewViewRequested));
    EXPECT_EQ(manager.getSelectionOrigin(), Origin::View);
    EXPECT_EQ(manager.getNestingCount(), 0);
    EXPECT_EQ(manager.getStateStack().size(), 1u);

    // A silent change is taken for the current selection.
    react = [](bv::SelectionHandlingResult*) {};
    const std::size_t before = announced.size();
    manager.setSelectedNavigationItemsSilent({5});
    manager.setSelectedNavigationItems(Origin::User, {5});
    EXPECT_EQ(announced.size(), before);
}

namespace {

/// A logged-in client whose viewer has an active model with two entities in the navigation tree.
class ViewerBridge : public ClientTest {
protected:
    void SetUp() override
    {
        logIn();
        AppBase& client = AppBase::instance();
        m_viewer = client.getViewerComponent();
        ASSERT_NE(m_viewer, nullptr);
        m_model = m_viewer->createModel();
        m_viewer->setDataModel(m_model, c_dataModel);
        m_viewer->activateModel(m_model);
        m_first = addEntity("Geometry", 101);
        m_second = addEntity("Geometry/Body", 102);
    }

    bv::UID addEntity(const std::string& name, bv::UID entity)
    {
        bv::EntityTreeItem item;
        item.setEntityName(name);
        item.setEntityID(entity);
        ViewerAPI::addVisualizationContainerNode(m_model, item, {}, false);
        const bv::UID treeItem = ViewerAPI::getTreeIDFromModelEntityID(entity);
        EXPECT_NE(treeItem, 0u);
        return treeItem;
    }

    wsk::aTreeWidget& tree() { return AppBase::instance().getProjectNavigation()->getTree(); }

    /// As the user's click in the tree.
    void select(std::initializer_list<bv::UID> items)
    {
        tree().deselectAllItems(false);
        for (bv::UID item : items)
            tree().setItemSelected(item, true);
        AppBase::instance().slotTreeItemSelectionChanged();
    }

    static constexpr bv::UID c_dataModel = 7;
    ViewerComponent* m_viewer = nullptr;
    bv::UID m_model = 0;
    bv::UID m_first = 0;
    bv::UID m_second = 0;
};

} // namespace

TEST_F(ViewerBridge, TheViewersEntitiesFillTheTreeAndItsSelectionReachesTheServices)
{
    EXPECT_EQ(AppBase::instance().getNavigationTreeItemText(m_second), "Body");
    select({m_second});
    ASSERT_EQ(session().selectionReports.size(), 1u);
    EXPECT_EQ(session().selectionReports[0].first, c_dataModel);
    EXPECT_THAT(session().selectionReports[0].second, ElementsAre(102));

    // Selected again, the same item is no news.
    select({m_second});
    EXPECT_EQ(session().selectionReports.size(), 1u);

    // Picks in the viewer change the tree item by item; they are handled once the burst is over.
    m_viewer->selectSingleTreeItem(m_first);
    m_viewer->toggleTreeItemSelection(m_second, false);
    EXPECT_EQ(session().selectionReports.size(), 1u);
    QApplication::processEvents();
    ASSERT_EQ(session().selectionReports.size(), 2u);
    EXPECT_THAT(session().selectionReports[1].second, ElementsAre(101, 102));

    // A selection that a service asks for replaces the other and is handled once, as the user's.
    AppBase::instance().setNavigationTreeItemsSelected({m_first}, true, true, true);
    ASSERT_EQ(session().selectionReports.size(), 3u);
    EXPECT_THAT(session().selectionReports[2].second, ElementsAre(101));
}

TEST_F(ViewerBridge, AViewThatTakesTheFocusKeepsASelectionThatTheViewerHasJustMade)
{
    AppBase& client = AppBase::instance();
    bv::VisualisationCfg visualisation;
    visualisation.setCustomViewFlags(bv::WidgetViewBase::ViewFlags{bv::WidgetViewBase::ViewIsCentral});
    bv::GraphicsViewView* view = client.createNewGraphicsEditor("Circuit", "Circuit", "", {}, visualisation);
    ASSERT_NE(view, nullptr);
    view->setVisualizingItems({m_second});
    const auto focusTheView = [&] {
        client.slotViewFocusChanged(view, nullptr);
        client.slotViewFocusChanged(nullptr, view);
        QApplication::processEvents();
    };

    // Without a newer selection, the view brings back the items that it shows.
    select({m_first});
    focusTheView();
    EXPECT_THAT(session().selectionReports.back().second, ElementsAre(102));

    // A service selects what the user is to pick, and the viewer then takes the focus for the pick.
    m_viewer->selectSingleTreeItem(m_first);
    focusTheView();
    EXPECT_THAT(session().selectionReports.back().second, ElementsAre(101));
}

TEST_F(ViewerBridge, TheBackgroundTakingTheFocusLeavesTheButtonsOfTheModelsView)
{
    AppBase& client = AppBase::instance();
    ASSERT_NE(client.createView(m_model), 0u);
    ToolBar& ribbon = *client.getToolBar();
    ASSERT_TRUE(ribbon.hasToolBarButton("View:Display Style:Cutplane"));

    // The views of the project before go, and the background behind them takes the focus.
    auto& views = bv::GlobalWidgetViewManager::instance();
    bv::WidgetView* background = views.findView("Debug", bv::WidgetViewBase::ViewType::Custom);
    ASSERT_NE(background, nullptr);
    client.slotViewFocusChanged(nullptr, background);
    QApplication::processEvents();
    EXPECT_TRUE(ribbon.hasToolBarButton("View:Display Style:Cutplane"));
    EXPECT_TRUE(ribbon.hasToolBarButton("View:Operations:Reset View"));
}

TEST_F(ViewerBridge, DoubleClicksInAPlotSelectItsCurvesAndThePlotInTheTree)
{
    const bv::UID plotItem = addEntity("Impedance", 201);
    const bv::UID first = addEntity("Impedance/First", 202);
    const bv::UID second = addEntity("Impedance/Second", 203);
    bv::Plot plot;
    bv::Plot1DCfg config;
    config.setEntityID(201);
    plot.setConfig(config);
    std::vector<bv::PlotDataset*> curves;
    for (bv::UID entity : {202, 203}) {
        bv::Plot1DCurveCfg curve;
        curve.setEntityID(entity);
        curves.push_back(new bv::PlotDataset(&plot, curve, bv::PlotDatasetData()));
        plot.addDatasetToCache(curves.back());
    }
    AppBase& client = AppBase::instance();
    QObject::connect(&plot, &bv::PlotBase::curveDoubleClicked, &client, &AppBase::slotPlotCurveDoubleClicked);
    QObject::connect(&plot, &bv::PlotBase::resetItemSelectionRequest, &client,
                     &AppBase::slotPlotResetItemSelectionRequest);
    const auto selected = [&] {
        std::list<bv::UID> items = tree().selectedItems();
        items.sort();
        return std::vector<bv::UID>(items.begin(), items.end());
    };

    // A plain double-click leaves the clicked curve alone of the plot's items; others stay.
    select({plotItem, first, second, m_second});
    Q_EMIT plot.curveDoubleClicked(curves[0], false);
    EXPECT_EQ(selected(), (std::vector<bv::UID>{m_second, first}));
    ASSERT_FALSE(session().selectionReports.empty());
    EXPECT_THAT(session().selectionReports.back().second, ElementsAre(102, 202));

    // With Control the curve is toggled.
    Q_EMIT plot.curveDoubleClicked(curves[1], true);
    EXPECT_EQ(selected(), (std::vector<bv::UID>{m_second, first, second}));
    Q_EMIT plot.curveDoubleClicked(curves[1], true);
    EXPECT_EQ(selected(), (std::vector<bv::UID>{m_second, first}));

    // Away from the curves, the plot joins the selection.
    Q_EMIT plot.resetItemSelectionRequest();
    EXPECT_EQ(selected(), (std::vector<bv::UID>{m_second, plotItem, first}));
    EXPECT_THAT(session().selectionReports.back().second, ElementsAre(102, 201, 202));
}

TEST_F(ViewerBridge, SelectionsDuringALockReachTheServicesOnceWithTheLastOne)
{
    m_viewer->lockSelectionHandling(true);
    select({m_first});
    m_viewer->lockSelectionHandling(true);
    select({m_second});
    m_viewer->lockSelectionHandling(false);
    EXPECT_TRUE(session().selectionReports.empty());
    m_viewer->lockSelectionHandling(false);
    ASSERT_EQ(session().selectionReports.size(), 1u);
    EXPECT_THAT(session().selectionReports[0].second, ElementsAre(102));

    // A lock without selections leaves nothing to handle.
    m_viewer->lockSelectionHandling(true);
    m_viewer->lockSelectionHandling(false);
    EXPECT_EQ(session().selectionReports.size(), 1u);
}

TEST_F(ViewerBridge, RenamingATreeItemReportsItsEntity)
{
    AppBase::instance().setNavigationTreeItemText(m_second, "Wall");
    AppBase::instance().slotTreeItemTextChanged(tree().itemFromId(m_second), 0);
    EXPECT_THAT(session().calls, ElementsAre("renamed 102 Wall"));
}

TEST_F(ViewerBridge, TheViewersToolsAreNamedByTheirPathsAndRemovedContainersLast)
{
    const bv::UID page = m_viewer->addMenuPage("Inspect");
    const bv::UID group = m_viewer->addMenuGroup(page, "Probe");
    const bv::UID button = m_viewer->addMenuPushButton(group, "Measure", "ResetView", "Ctrl+M");
    ASSERT_NE(button, 0u);
    EXPECT_EQ(wsk::uiAPI::object::getObjectUniqueName(group), "Inspect:Probe");
    EXPECT_EQ(wsk::uiAPI::object::getObjectUniqueName(button), "Inspect:Probe:Measure");
    EXPECT_TRUE(AppBase::instance().getToolBar()->hasToolBarButton("Inspect:Probe:Measure"));
    EXPECT_NE(AppBase::instance().getShortcutManager()->findHandler("Ctrl+M"), nullptr);
    // The client's own page takes the viewer's groups under its name, and keeps its own when the viewer's go.
    const bv::UID view = m_viewer->addMenuPage("View");
    EXPECT_EQ(view, wsk::uiAPI::object::getUidFromObjectUniqueName("View"));
    const bv::UID reset =
        m_viewer->addMenuPushButton(m_viewer->addMenuGroup(view, "Operations"), "Reset View", "ResetView");
    m_viewer->removeUIElements({view, wsk::uiAPI::object::getUidFromObjectUniqueName("View:Operations"), reset});
    EXPECT_TRUE(wsk::uiAPI::object::exists(view));
    EXPECT_FALSE(AppBase::instance().getToolBar()->hasToolBarButton("View:Operations:Reset View"));

    session().calls.clear();
    m_viewer->enableDisableControls({button}, true, {button});
    EXPECT_THAT(session().calls,
                ElementsAre("enable " + std::to_string(button) + " reset", "disable " + std::to_string(button)));

    // The page comes first, and goes once its group and button are gone.
    m_viewer->removeUIElements({page, group, button});
    for (bv::UID object : {page, group, button})
        EXPECT_FALSE(wsk::uiAPI::object::exists(object)) << object;
    EXPECT_EQ(AppBase::instance().getShortcutManager()->findHandler("Ctrl+M"), nullptr);
}

TEST_F(ViewerBridge, PropertyGridEditsGoToTheServicesAndProjectListsOfferTheOtherProjects)
{
    AppBase& client = AppBase::instance();
    m_accounts->existingProjects = {"Antenna", "Filter"};
    bv::ProjectInformation open;
    open.setProjectName("Antenna");
    client.setCurrentProjectInfo(open);

    bv::PropertyGridCfg config;
    bv::PropertyGroup* group = config.addRootGroup("Solver");
    auto* project = new bv::PropertyStringList("Source", "", std::list<std::string>{});
    project->setSpecialType(EntityPropertiesProjectList::specialType);
    group->addProperty(std::unique_ptr<bv::Property>(project));
    group->addProperty(std::make_unique<bv::PropertyDouble>("Frequency", 2.5));
    // The grid is there before the names, which may have to wait for a busy credential service.
    m_accounts->holdProjectNames(true);
    m_viewer->fillPropertyGrid(config);
    const auto offered = [&client] {
        std::list<std::string> names;
        bv::PropertyGridItem* source = client.findPropertyGridItem("Solver", "Source");
        const std::unique_ptr<bv::Property> shown =
            source ? source->getInput()->createPropertyConfiguration() : nullptr;
        if (const auto* list = dynamic_cast<const bv::PropertyStringList*>(shown.get()))
            for (const auto& [name, handling] : list->getOptions())
                names.push_back(name);
        return names;
    };
    EXPECT_THAT(offered(), ElementsAre(EntityPropertiesProjectList::getCurrentProjectPlaceholder()));
    EXPECT_DOUBLE_EQ(m_viewer->getDoublePropertyValue("Solver", "Frequency"), 2.5);
    m_accounts->holdProjectNames(false);
    ASSERT_TRUE(waitUntil([&] { return offered().size() == 2; }));
    EXPECT_THAT(offered(), ElementsAre(EntityPropertiesProjectList::getCurrentProjectPlaceholder(), "Filter"));

    // The next selection's grid, a moment later, takes the names that were just fetched.
    m_viewer->fillPropertyGrid(config);
    EXPECT_EQ(m_accounts->projectNameQueries, 1);
    EXPECT_THAT(offered(), ElementsAre(EntityPropertiesProjectList::getCurrentProjectPlaceholder(), "Filter"));
    bv::PropertyGridItem* source = client.findPropertyGridItem("Solver", "Source");
    ASSERT_NE(source, nullptr);
    const std::unique_ptr<bv::Property> shown = source->getInput()->createPropertyConfiguration();
    EXPECT_DOUBLE_EQ(m_viewer->getDoublePropertyValue("Solver", "Frequency"), 2.5);
    EXPECT_DOUBLE_EQ(m_viewer->getDoublePropertyValue("Solver", "Source"), 0);

    // Without a transformation in the viewer, the edit goes to the services.
    client.slotPropertyGridValuesChanged({shown.get()});
    EXPECT_THAT(session().calls, ElementsAre("properties changed 1"));
}

namespace {

std::string menuReply(const std::string& entry)
{
    bv::MenuCfg menu;
    menu.addButton(entry, entry);
    return bv::ReturnMessage::toJson(bv::ReturnMessage::Ok, bv::JsonDocument::of(menu));
}

std::list<std::string> entryNames(const bv::MenuCfg& menu)
{
    std::list<std::string> names;
    for (const bv::MenuEntryCfg* entry : menu.getAllEntries())
        if (const auto* clickable = dynamic_cast<const bv::MenuClickableEntryCfg*>(entry))
            names.push_back(clickable->getName());
    return names;
}

} // namespace

TEST_F(ViewerBridge, TheTreesMenuIsTheLastUsableAnswerOfTheServices)
{
    UIContextMenuManager* menus = AppBase::instance().getContextMenuManager();
    ASSERT_NE(menus, nullptr);
    bool failed = false;
    EXPECT_EQ(menus->getEntityInformationFromPath("Geometry/Body", failed).getEntityID(), 102u);
    EXPECT_FALSE(failed);
    menus->getEntityInformationFromPath("Geometry/Nothing", failed);
    EXPECT_TRUE(failed);

    const bv::MenuRequestEvent request(
        std::make_unique<bv::NavigationMenuRequestData>(bv::BasicEntityInformation("Geometry/Body", 102, 1)));
    struct Case {
        std::list<std::string> replies;
        std::list<std::string> shown;
    };
    const Case cases[] = {
        {{menuReply("Delete"), menuReply("Mesh")}, {"Mesh"}},
        {{bv::ReturnMessage::toJson(bv::ReturnMessage::Failed, "busy"), menuReply("Mesh")}, {}},
        {{menuReply("Delete"), bv::ReturnMessage::toJson(bv::ReturnMessage::Ok, "no menu")}, {"Delete"}},
        {{}, {}},
    };
    for (const auto& [replies, shown] : cases) {
        session().calls.clear();
        session().broadcastReplies = replies;
        EXPECT_EQ(entryNames(menus->getMenuConfiguration(nullptr, request)), shown);
        ASSERT_EQ(session().calls.size(), 1u);
        EXPECT_THAT(session().calls.front(), testing::HasSubstr("\"action\":\"UI.CreateContextMenu\""));
    }
}
