/*
 * Checks how the model keeps the client in step with its entities: tree, selection, visibility
 * icons, ribbon buttons, working plane and the requests for data of tables, texts, plots and
 * editors. Entities are added by path, then changed through the API or a pressed button, and the
 * outcome is read from the records of the test client. Those records pile up, so tests with
 * several cases clear them in between. Parent folders have to be added before their children, as
 * an entity without its parent doesn't show up in the tree.
 */
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Views/TableView.h"
#include "Support/Sandbox/Folders.h"
#include "ViewerTest.h"

#include <fstream>

namespace bv::viewer::viewerTest {

TEST_F(ModelTest, TreeMirrorsTheActiveModel)
{
    const auto names = [&] {
        std::vector<std::string> all;
        for (const auto& [id, name] : client.tree)
            all.push_back(name);
        return all;
    };
    // There is no folder "Missing", so this entity must never appear. The folder "Meshes" is added
    // twice below and must be listed only once.
    addBox("Missing/Orphan");
    addFolder("Meshes");
    addFolder("Meshes");
    ViewerAPI::deactivateCurrentlyActiveModel();
    // Added while no model is active: the entity gets its ID, but the tree stays empty and lookups
    // by path find nothing until the model is activated.
    const UID box = addBox("Geometry/Box");
    EXPECT_THAT(names(), IsEmpty());
    // The largest ID stands for "not found".
    EXPECT_EQ(ViewerAPI::getEntityID("Geometry/Box"), ~UID{0});

    ViewerAPI::activateModel(modelID);
    EXPECT_THAT(names(), ElementsAre("Geometry", "Geometry/Box", "Meshes"));
    EXPECT_EQ(ViewerAPI::getModelEntityIDFromTreeID(ViewerAPI::getTreeIDFromModelEntityID(box)), box);

    // This name begins with "Geometry" too. Renaming that folder must change whole path parts
    // only, so "Geometry2/Box" has to stay as it is.
    addFolder("Geometry2");
    addBox("Geometry2/Box");
    ViewerAPI::renameEntityPath("Geometry", "Parts");
    EXPECT_EQ(ViewerAPI::getEntityName(box), "Parts/Box");
    EXPECT_EQ(ViewerAPI::getEntityID("Geometry/Box"), ~UID{0});
    EXPECT_EQ(ViewerAPI::getEntityName(lastEntityID), "Geometry2/Box");

    // Lists a folder, the box inside it and an unknown ID. The box may go with its folder before
    // its own turn comes, and neither that nor the unknown ID may disturb the removal.
    ViewerAPI::removeShapes(modelID, {ViewerAPI::getEntityID("Parts"), box, 999});
    EXPECT_THAT(names(), ElementsAre("Meshes", "Geometry2", "Geometry2/Box"));
    EXPECT_THROW(ViewerAPI::getTreeIDFromModelEntityID(box), std::runtime_error);
    // An unknown model is reported with another type of exception than an unknown entity.
    EXPECT_THROW(ViewerAPI::hideBranch(modelID + 1, "Meshes"), std::out_of_range);
    EXPECT_THROW(ViewerAPI::createViewer(modelID + 1, 1, 1, 0, 0, 0, 0, 0, 0, nullptr), std::out_of_range);
}

TEST_F(ModelTest, ReplacedNodesGetTheirSelectionBack)
{
    const UID former = addBox("Geometry/Box");
    ViewerAPI::selectObject(modelID, "Geometry/Box");
    // While recording is on, the model remembers the selection by name. The new box has another ID
    // but the same path, so it is selected when recording ends.
    ViewerAPI::setTreeStateRecording(modelID, true);
    ViewerAPI::removeShapes(modelID, {former});
    const UID box = addBox("Geometry/Box");
    ViewerAPI::setTreeStateRecording(modelID, false);
    EXPECT_THAT(client.selectedEntities, ElementsAre(box));
}

TEST_F(ModelTest, VisibilityButtonsKeepFoldersAndIconsInStep)
{
    const UID first = addBox("Geometry/First");
    const UID second = addBox("Geometry/Second");
    for (const char* name : {"Meshes", "Meshes/M", "Meshes/M/Mesh", "Meshes/M/Mesh/Background", "Meshes/M/Mesh/Body"})
        addFolder(name);
    // Brings up the page for 3D views, whose buttons the test looks up and presses below.
    ViewerAPI::viewerTabChanged({"3D", "3D", ViewType::View3D, WidgetViewBase::ViewIsCentral});
    // Lists the entities shown as visible and, on the way, checks for each one that its icon
    // agrees with the state of its node.
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& [name, icon] : client.icons) {
            EXPECT_EQ(node(name).isVisible(), icon == "shown") << name;
            if (icon == "shown")
                names.push_back(name);
        }
        return names;
    };

    EXPECT_TRUE(client.disabled.contains(client.buttons.at("Hide Selected")));
    ViewerAPI::selectObject(modelID, second);
    EXPECT_FALSE(client.disabled.contains(client.buttons.at("Hide Selected")));
    EXPECT_TRUE(client.disabled.contains(client.buttons.at("Show Mesh Only")));
    press("Hide Unselected");
    // The folder stays visible because one of its children is.
    EXPECT_THAT(shown(), ElementsAre("Geometry", "Geometry/Second"));
    press("Hide Selected");
    // With its last visible child hidden, the folder counts as hidden too.
    EXPECT_THAT(shown(), IsEmpty());
    // The second box is in both lists, and hiding wins. The folder becomes visible again along
    // with the first box.
    ViewerAPI::setShapeVisibility(modelID, {first, second}, {second});
    EXPECT_THAT(shown(), ElementsAre("Geometry", "Geometry/First"));

    ViewerAPI::selectObject(modelID, "Meshes/M");
    // This button needs a selected mesh; with a box selected it was disabled above.
    EXPECT_FALSE(client.disabled.contains(client.buttons.at("Show Mesh Only")));
    press("Show Mesh Only");
    // The mesh's folders and body are shown, but its background stays hidden.
    EXPECT_THAT(shown(), ElementsAre("Meshes", "Meshes/M", "Meshes/M/Mesh", "Meshes/M/Mesh/Body"));
    press("Show Geometry Only");
    EXPECT_THAT(shown(), ElementsAre("Geometry", "Geometry/First", "Geometry/Second"));
}

TEST_F(ModelTest, WorkingPlaneFollowsTheSelectionWhereItAgrees)
{
    // The systems differ only in the x coordinate of their origin, so that one number tells which
    // of them sets the working plane.
    const auto addSystem = [&](const char* name, double x, bool active) {
        ViewerAPI::addCoordinateSystemNode(modelID, createItem(name), {}, {x, 0, 0, 0, 0, 1, 1, 0, 0}, active);
        return lastEntityID;
    };
    addSystem("Active", 1, true);
    const UID two = addSystem("Two", 2, false);
    const UID alsoTwo = addSystem("AlsoTwo", 2, false);
    const UID three = addSystem("Three", 3, false);
    ViewerAPI::addVisualizationContainerNode(modelID, createItem("Results"), {}, true);
    const UID blocking = lastEntityID;
    // Renaming the active system must not cost it that role, which the second case below relies
    // on.
    ViewerAPI::renameEntityPath("Active", "Renamed");

    // Two systems in the same place give their common plane at 2. Two that disagree fall back to
    // the active system at 1. Together with the results container, the plane goes to the origin,
    // although a system is active.
    const std::pair<std::list<UID>, double> cases[] = {{{two, alsoTwo}, 2}, {{two, three}, 1}, {{two, blocking}, 0}};
    for (const auto& [selection, origin] : cases) {
        ViewerAPI::selectObjects(modelID, selection);
        EXPECT_EQ(model().getWorkingPlaneTransform().getTrans().x(), origin);
    }
}

TEST_F(ModelTest, EachKindOfViewHasItsToolBarPageWithAnIconOfItsOwnForEachButton)
{
    // The last value is the number of buttons on the page and has to follow when one is added or
    // removed.
    const std::tuple<ViewType, const char*, size_t> views[] = {{ViewType::Table, "Table", 7},
                                                               {ViewType::Text, "Text Editor", 2},
                                                               {ViewType::View1D, "Plot", 4},
                                                               {ViewType::View3D, "Model", 11}};
    for (const auto& [type, page, buttonCount] : views) {
        ViewerAPI::viewerTabChanged({"Name", "Title", type, WidgetViewBase::ViewIsCentral});
        EXPECT_EQ(client.page, page);
        EXPECT_EQ(client.buttons.size(), buttonCount) << page;
    }
    // Saving is one action of every editor.
    const std::set<std::string> saveButtons{"Table:Data:Save", "Text Editor:Data:Save"};
    // A second name of a drawing is deployed as a copy, so drawings are told apart by their content.
    std::map<std::string, std::set<std::string>> pathsByDrawing;
    for (const auto& [path, icon] : client.buttonIcons) {
        EXPECT_TRUE(exists(test::binFolder() / "icons/Default" / (icon + ".png"))) << icon;
        std::ifstream file(test::binFolder() / "icons/Default" / (icon + ".svg"));
        // A drawing that can't be opened reads as empty, so two buttons without one would end up
        // in the same group and fail below.
        pathsByDrawing[std::string(std::istreambuf_iterator<char>(file), {})].insert(path);
    }
    for (const auto& [drawing, paths] : pathsByDrawing)
        EXPECT_TRUE(paths.size() == 1 || paths == saveButtons) << testing::PrintToString(paths) << " look alike";
}

TEST_F(ModelTest, TableButtonsTouchOnlyWhatIsSelected)
{
    TableView tableView(new Table(5, 1), nullptr);
    Table& table = *tableView.getTable();
    for (int row = 0; row < 5; ++row)
        table.addItem(row, 0, QString::number(row));
    // One character per row, with an underscore for a row that has no item yet.
    const auto content = [&] {
        QString text;
        for (int row = 0; row < table.rowCount(); ++row)
            text += table.item(row, 0) ? table.item(row, 0)->text() : "_";
        return text.toStdString();
    };
    ViewerAPI::viewerTabChanged({"Table", "Table", ViewType::Table, WidgetViewBase::ViewIsCentral});

    LogCapture log;
    // The table's page is up, but the client has no table as its current view, so the button may
    // only log a message.
    press("Remove Row");
    EXPECT_THAT(log.takeTexts(), ElementsAre("Current view is not a table"));

    client.currentView = &tableView;
    // Filling the table may already have marked it as changed. Cleared here, the mark can only
    // come from the buttons.
    table.setContentChanged(false);
    table.item(1, 0)->setSelected(true);
    table.item(3, 0)->setSelected(true);
    press("Add Row After");
    press("Add Row Before");
    // Rows 1 and 3 are selected. One new row goes below the last of them and one above the first,
    // so "01234" becomes "0123_4" and then "0_123_4".
    EXPECT_EQ(content(), "0_123_4");
    press("Remove Row");
    // Only the rows with 1 and 3 go, and the row between them stays although it lies within the
    // selected span.
    EXPECT_EQ(content(), "0_2_4");
    EXPECT_TRUE(table.getContentChanged());

    table.clearSelection();
    press("Add Column Before");
    // Without a selection the new column goes to the front and pushes the old one to index 1.
    EXPECT_EQ(table.item(0, 1)->text(), "0");
}

TEST_F(ModelTest, SelectingAsksForTheDataOfOneView)
{
    using Types = VisualisationTypes;
    const UID plot = addFolder("Plot", Types::Plot1D);
    const UID first = addFolder("Plot/First", Types::Curve);
    const UID second = addFolder("Plot/Second", Types::Curve);
    addFolder("Other", Types::Plot1D);
    const UID foreign = addFolder("Other/Curve", Types::Curve);
    const UID table = addFolder("Table", Types::Table);
    const UID text = addFolder("Text", Types::Text);
    const UID editor = addFolder("Circuit", Types::GraphicsView);

    struct Case {
        std::vector<UID> selection;
        const char* action;
        UID entity;
    };
    // A null action means that no request may be sent. Curves of one plot ask for that plot, while
    // curves of different plots or a mix of a table and a text ask for nothing.
    const Case cases[] = {
        {{first, second}, "View1D.Setup", plot}, {{first, foreign}, nullptr, 0},
        {{table}, "UI.Table.Setup", table},      {{table, text}, nullptr, 0},
        {{text}, "UI.TextEditor.Setup", text},   {{editor}, "UI.GraphicsEditor.Create", editor},
    };
    for (const auto& [selection, action, entity] : cases) {
        client.messages.clear();
        client.selection.clear();
        for (const UID id : selection)
            client.selection.push_back(ViewerAPI::getTreeIDFromModelEntityID(id));
        client.refreshSelection();

        ASSERT_EQ(client.messages.size(), action ? 1u : 0u) << entity;
        for (const JsonDocument& request : client.messages) {
            const ConstJsonObject config = json::getObject(request, "Visualization.Config");
            EXPECT_EQ(json::getString(request, "action"), "Model.Visualisation.Data");
            EXPECT_EQ(json::getUInt64(request, "Model.Entity.ID"), entity);
            EXPECT_EQ(json::getString(config, "VisualisationType"), action);
            // The request goes to the plot as a whole but names the selected curves, in the order
            // of selection.
            EXPECT_EQ(json::getUInt64Vector(config, "VisualisingEntities"), selection);
        }
    }

    ViewerAPI::loadNextDataChunk("Text", ViewType::Text, 500);
    const ConstJsonObject chunk = json::getObject(client.messages.back(), "Visualization.Config");
    EXPECT_TRUE(json::getBool(chunk, "IsAppend"));
    // More data for a view that is already open must not bring that view to the front.
    EXPECT_FALSE(json::getBool(chunk, "SetAsActiveView"));
    EXPECT_EQ(json::getUInt64(chunk, "NextChunkStartIndex"), 500u);

    ViewerAPI::removeShapes(modelID, {table});
    // Removing an entity also closes the view that bears its name.
    EXPECT_THAT(client.closedViews, ElementsAre("Table"));
}

TEST_F(ModelTest, ABlockInAnOpenEditorIsShownThereWithoutAskingForTheEditorAgain)
{
    using Types = VisualisationTypes;
    // A pipeline keeps its blocks in a folder of their own, a circuit keeps them right below itself; blocks come while
    // the editor is open, into a folder that came before or after it opened.
    addFolder("Pipeline", Types::GraphicsView);
    addFolder("Pipeline/Blocks");
    addFolder("Circuit", Types::GraphicsView);
    // Both editors are opened before any block exists, so the blocks below have to find out by
    // themselves that an editor above them is open.
    for (const char* editor : {"Pipeline", "Circuit"})
        ViewerAPI::notifySceneNodeAboutViewChange(modelID, editor, ViewChangedState::ViewOpened, ViewType::Graphics);
    const UID query = addFolder("Pipeline/Blocks/Query", Types::GraphicsItem);
    const UID resistor = addFolder("Circuit/R1", Types::GraphicsItem);
    // This folder comes after the circuit's editor was opened and has to pass that on to the block
    // inside it.
    addFolder("Circuit/Parts");
    const UID capacitor = addFolder("Circuit/Parts/C1", Types::GraphicsItem);
    for (const UID block : {query, resistor, capacitor}) {
        client.messages.clear();
        ViewerAPI::selectObject(modelID, block);
        EXPECT_EQ(client.messages.size(), 0u) << ViewerAPI::getEntityName(block);
    }

    // Once the editor is closed, the block asks for it again.
    ViewerAPI::notifySceneNodeAboutViewChange(modelID, "Pipeline", ViewChangedState::ViewClosed, ViewType::Graphics);
    client.messages.clear();
    ViewerAPI::selectObject(modelID, query);
    ASSERT_EQ(client.messages.size(), 1u);
    const ConstJsonObject config = json::getObject(client.messages.front(), "Visualization.Config");
    EXPECT_EQ(json::getString(config, "VisualisationType"), "UI.GraphicsEditor.Item.Add");
    // The request is for adding this one item, not for creating the editor.
    EXPECT_EQ(json::getUInt64Vector(config, "VisualisingEntities"), std::vector<UID>{query});
}

TEST_F(ModelTest, OpenPlotsDimCurvesAndReloadForNewOnes)
{
    openViewer();
    std::vector<UID> plots, curves;
    for (const std::string name : {"A", "B"}) {
        plots.push_back(addFolder(name, VisualisationTypes::Plot1D));
        // The plot counts as open before its curves arrive, which is what makes them new ones that
        // need a reload.
        ViewerAPI::notifySceneNodeAboutViewChange(ViewerAPI::activeModelID, name, ViewChangedState::ViewOpened,
                                                  ViewType::View1D);
        curves.push_back(addFolder(name + "/1", VisualisationTypes::Curve));
        curves.push_back(addFolder(name + "/2", VisualisationTypes::Curve));
    }
    // Reloads wait in the client's queue until they are executed here.
    for (const auto& [key, request] : client.queue)
        EXPECT_EQ(request->exec(), 0);
    std::vector<UID> reloaded;
    for (const JsonDocument& request : client.messages)
        reloaded.push_back(json::getUInt64(request, "Model.Entity.ID"));
    // Four curves came but only two requests go out, one for each plot, so the curves of one plot
    // share a reload.
    EXPECT_EQ(reloaded, plots);

    // The reload of plot "A" is played to its end, so its curves count as loaded and selecting
    // them can act on the open view.
    for (const auto state : {ViewChangedState::ViewOpened, ViewChangedState::ViewDataLoaded})
        ViewerAPI::notifySceneNodeAboutViewChange(modelID, "A", state, ViewType::View1D);
    ViewerAPI::selectObject(modelID, curves[0]);
    ViewerAPI::selectObject(modelID, curves[1]);
    // Only the last selection counts: the second curve is bright and the first one dimmed. The
    // curves of "B" don't appear, as the selection concerns the other plot.
    EXPECT_EQ(client.dimmed, (std::map<UID, bool>{{curves[0], true}, {curves[1], false}}));
    // Still the two reloads from above: selecting curves of an open plot asks for no data.
    EXPECT_EQ(client.messages.size(), 2u);
}

} // namespace bv::viewer::viewerTest
