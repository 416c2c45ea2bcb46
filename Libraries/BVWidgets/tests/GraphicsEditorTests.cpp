/*
 * Drives a graphics view with synthetic mouse, key, wheel and drop events and checks the items,
 * connections and signals that come of them. The fixture plays the view's owner: when the view
 * asks for a block or a connection, a lambda adds it at once under the next UID, while other
 * lambdas store reported changes and count selection reports. Tests place elements directly or by
 * gesture, then compare the view's state with those records. Gestures take scene coordinates and
 * map them to pixels as each event is sent, so they hold at any zoom. The picker is tested without
 * that fixture.
 */
#include "BVGui/GraphicsBuilders/GraphicsCircuitItemBuilder.h"
#include "BVGui/GraphicsBuilders/GraphicsFlowItemBuilder.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/Graphics/GraphicsItemFactory.h"
#include "BVWidgets/Graphics/GraphicsItemLoader.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsItemMimeData.h"
#include "BVWidgets/GraphicsPicker/GraphicsItemPreview.h"
#include "BVWidgets/GraphicsPicker/GraphicsPickerManager.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/GraphicsPickerView.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

#include <tuple>

namespace bv {

/// An editor whose owner answers requests as a service would.
class GraphicsEditor : public test::WidgetTest {
protected:
    // The view has to be shown before a test sends events, because the gesture helpers address
    // view.windowHandle(), which a widget has only once it is a native window. The picker key set
    // here is the one a drop has to carry for the view to request an item.
    GraphicsEditor()
    {
        view.resize(800, 500);
        view.setGraphicsViewName("Pipeline");
        view.setGraphicsViewFlag(GraphicsView::ViewManagesSceneRect);
        view.setDropsEnabled(true);
        view.setPickerKey("flow");
        scene.setGridSnapMode(Grid::SnapTopLeft);
        scene.setGridFlags(Grid::ShowNormalLines | Grid::ShowWideLines);
        scene.setGridLineStyle(PenFCfg(0.2, ColorStyleValueEntry::BorderColor));
        show(view);

        // These lambdas run inside the emission of the signal, so the new element is in the view
        // when the event call returns. Blocks and connections draw from one counter. A test that
        // passes its own UIDs to addBlock leaves the counter at 0, so the first connection it
        // draws by hand gets UID 1 even beside a block 1; the view looks the two up separately.
        QObject::connect(&view, &GraphicsView::itemRequested, [this](const QString& name, const QPointF& position) {
            addBlock(++lastUid, position, name.toStdString());
        });
        QObject::connect(&view, &GraphicsView::connectionRequested,
                         [this](UID from, const std::string& outlet, UID to, const std::string& inlet) {
                             view.addConnection(wire(++lastUid, from, outlet, to, inlet));
                         });
        QObject::connect(&view, &GraphicsView::elementsChanged,
                         [this](const GraphicsChangeEvent& event) { changes.push_back(event); });
        QObject::connect(&scene, &GraphicsScene::selectionChangeFinished, [this] { ++selectionReports; });
    }

    // The configuration dies when this returns while the item lives on in the view. Adding an item
    // under a UID that is already present replaces the old item, which several tests rely on.
    void add(std::unique_ptr<GraphicsItemCfg> config, UID uid, const QPointF& position)
    {
        config->setUid(uid);
        config->setPosition(QtFactory::toPoint2D(position));
        view.addItem(GraphicsItemFactory::itemFromConfig(config.get(), true));
    }

    // The outlet's name is a parameter so that a block can be replaced by one that lacks the
    // connector a wire refers to.
    void addBlock(UID uid, const QPointF& position, const std::string& title = "Block",
                  const std::string& outlet = "out")
    {
        GraphicsFlowItemBuilder builder;
        builder.setName(title);
        builder.setTitle(title);
        builder.addLeft("in", "Signal", GraphicsFlowItemConnector::TriangleRight);
        builder.addLeft("limit", "Limit", GraphicsFlowItemConnector::Circle);
        builder.addRight(outlet, "Result", GraphicsFlowItemConnector::TriangleRight);
        auto config = builder.createGraphicsItem();
        config->setGraphicsItemFlag(GraphicsItemCfg::UserTransform);
        config->setGraphicsItemFlag(GraphicsItemCfg::Clickable);
        add(std::move(config), uid, position);
    }

    // Names the ends by UID and connector only, so a wire can be described and added before its
    // blocks exist.
    static GraphicsConnectionCfg wire(UID uid, UID from, const std::string& outlet, UID to, const std::string& inlet)
    {
        GraphicsConnectionCfg config(from, outlet, to, inlet);
        config.setUid(uid);
        config.setLineShape(GraphicsConnectionCfg::ConnectionShape::SmoothLine);
        config.setLineStyle(PenFCfg(2.0, ColorStyleValueEntry::GraphicsItemConnectionColor));
        return config;
    }

    // Sends the enter event before the drop, in the order of a real drag. Both go to the viewport,
    // so their positions are viewport pixels, unlike those of the mouse helpers. The events only
    // point to the mime data; a local object is enough because sendEvent returns after the event
    // has been handled.
    void drop(const char* name, const char* key, const QPointF& position)
    {
        QMimeData data;
        data.setData(graphicsItemNameMimeType, name);
        data.setData(graphicsPickerKeyMimeType, key);
        QDragEnterEvent enter(view.mapFromScene(position), Qt::MoveAction, &data, Qt::LeftButton, {});
        QDropEvent release(view.mapFromScene(position), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &enter);
        QApplication::sendEvent(view.viewport(), &release);
    }

    // Neither lookup is checked for null, so the element and the named part must exist when this
    // is called.
    QPointF at(UID uid, const std::string& part) const { return view.getItem(uid)->findItem(part)->getSceneCenter(); }
    // Scene y grows downwards, so this lies 30 above the block's centre. Tests press here to
    // select or move the block, whereas a double click on a connector starts a wire.
    QPointF grip(UID uid) const { return view.getItem(uid)->getSceneCenter() - QPointF(0, 30); }
    // Mouse events are sent to the window, not to the viewport, so the viewport's offset inside
    // the view has to be added. This works because the view itself is the top-level window.
    QPoint inWindow(const QPointF& point) const { return view.viewport()->mapTo(&view, view.mapFromScene(point)); }
    void hover(const QPointF& point) { QTest::mouseMove(view.windowHandle(), inWindow(point)); }
    void click(const QPointF& point, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, keys, inWindow(point));
    }
    void doubleClick(const QPointF& point)
    {
        QTest::mouseDClick(view.windowHandle(), Qt::LeftButton, {}, inWindow(point));
    }

    // Moves in two steps, so that the view sees motion between the press and the final position.
    // Each point is mapped only when its event is sent, so it still means the same scene point if
    // the view has scrolled meanwhile.
    void drag(const QPointF& from, const QPointF& to)
    {
        QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, inWindow(from));
        hover((from + to) / 2);
        hover(to);
        QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, inWindow(to));
    }

    // The log and the records are declared before the view, so they exist before it and outlive
    // it: signals and messages during its construction or destruction still find them alive.
    test::LogCapture log;
    std::vector<GraphicsChangeEvent> changes;
    int selectionReports = 0;
    UID lastUid = 0;
    GraphicsView view;
    // Initialised from the view, so it has to stay declared after it.
    GraphicsScene& scene = *view.getGraphicsScene();
};

TEST_F(GraphicsEditor, DropTwoBlocksConnectThemAndDragOne)
{
    drop("Source", "flow", {53, 64});
    // The key differs from the view's picker key, so this drop must request nothing; the next one
    // therefore gets UID 2.
    drop("Stranger", "circuit", {0, 0});
    drop("Filter", "flow", {400, 100});
    ASSERT_EQ(lastUid, 2u);
    // The drop at (53, 64) is snapped to the grid, giving (50, 60).
    EXPECT_EQ(view.getItem(1)->getGraphicsItemPos(), Point2DD(50, 60));

    doubleClick(at(1, "out"));
    hover({300, 200});
    // The second double click is 12 to the left of the connector's centre and still has to end the
    // wire there. Drawing the wire only raises a request, so no change is reported.
    doubleClick(at(2, "in") + QPointF(-12, 0));
    ASSERT_EQ(lastUid, 3u);
    EXPECT_TRUE(changes.empty());

    // Moves the block from (400, 100) by (44, 157), which would put its corner at (444, 257). The
    // expected (440, 250) is the grid point up and to the left of that, not the nearest one.
    drag(grip(2), grip(2) + QPointF(44, 157));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].getEditorName(), "Pipeline");
    ASSERT_EQ(changes[0].getChangedItems().size(), 1u);
    EXPECT_EQ(changes[0].getChangedItems().front()->getPosition(), Point2DD(440, 250));
    // One event carries both the moved block and the wire attached to it, with the wire's end
    // already at the connector's new place.
    ASSERT_EQ(changes[0].getChangedConnections().size(), 1u);
    EXPECT_EQ(QtFactory::toQPoint(changes[0].getChangedConnections().front().getDestinationPos()), at(2, "in"));
    EXPECT_EQ(view.getConnection(3)->getPath().currentPosition(), at(2, "in"));
    EXPECT_TRUE(log.isEmpty());

    // The same pair of connectors, drawn from the other end. It must count as a duplicate: no
    // request is made, so the counter stays at 3, and a message is logged.
    doubleClick(at(2, "in"));
    doubleClick(at(1, "out"));
    EXPECT_EQ(lastUid, 3u);
    EXPECT_TRUE(log.contains("Connection already exists"));

    GraphicsCircuitItemBuilder chip;
    chip.setName("Amplifier");
    chip.setTitle("Amplifier");
    chip.addLeft("a", "A");
    chip.addLeft("b", "B");
    chip.addRight("q", "Q");
    add(chip.createGraphicsItem(), 4, {40, 260});
    // Its UID is given by hand, like the chip's, so the counter is not involved. The chip and this
    // wire add a second kind of block and a routed line to the screenshots.
    GraphicsConnectionCfg routed = wire(5, 4, "q", 2, "limit");
    routed.setLineShape(GraphicsConnectionCfg::ConnectionShape::AutoXYLine);
    view.addConnection(routed);
    view.resetView();
    for (const char* style : {"Bright", "Dark"}) {
        useStyle(style);
        screenshot(view, QString("diagram-") + style);
    }
}

TEST_F(GraphicsEditor, AConnectionEndsOnAnotherAndTheMiddleButtonPans)
{
    addBlock(1, {0, 0});
    addBlock(2, {500, 0});
    addBlock(3, {0, 250});
    view.addConnection(wire(4, 1, "out", 2, "in"));
    view.resetView();
    std::vector<std::tuple<UID, std::string, UID, Point2DD>> requests;
    QObject::connect(&view, &GraphicsView::connectionToConnectionRequested,
                     [&](UID from, const std::string& outlet, UID connection, const Point2DD& point) {
                         requests.emplace_back(from, outlet, connection, point);
                     });
    // A click hits a whole pixel, so the midpoint is taken to its pixel and back. The point
    // expected in the request is then exactly the one that the click stands for, whatever scale
    // resetView() has chosen.
    const QPointF middle = view.mapToScene(view.mapFromScene((at(1, "out") + at(2, "in")) / 2));
    // With no wire under way, a double click on a connection must start nothing. Only the third
    // double click, which ends the wire from block 3, may appear among the requests.
    doubleClick(middle);
    doubleClick(at(3, "out"));
    doubleClick(middle);
    EXPECT_THAT(requests,
                testing::ElementsAre(std::tuple(3, "out", 4, QtFactory::toPoint2D(scene.snapToGrid(middle)))));

    // Enlarges the fitted view so that the scene is bigger than the viewport and there is room to
    // scroll.
    view.scale(4, 4);
    view.centerOn(middle);
    const QPoint before = inWindow(middle);
    const QPoint step(-40, -30);
    QTest::mousePress(view.windowHandle(), Qt::MiddleButton, {}, before);
    QTest::mouseMove(view.windowHandle(), before + step);
    QTest::mouseRelease(view.windowHandle(), Qt::MiddleButton, {}, before + step);
    // The scene point that was under the pointer must have moved with it by the same (-40, -30)
    // pixels.
    EXPECT_EQ(inWindow(middle), before + step);
    EXPECT_TRUE(changes.empty());
}

TEST_F(GraphicsEditor, ConnectionsWaitForTheirItemsAndSurviveReplacementAndRemoval)
{
    // Neither block exists yet. The pointer taken below stays in use until connection 9 is
    // removed, so replacing and removing blocks must keep this very object instead of making a new
    // one.
    view.addConnection(wire(9, 1, "out", 2, "in"));
    const GraphicsConnectionItem* connection = view.getConnection(9);
    addBlock(1, {50, 50});
    addBlock(1, {50, 60});
    addBlock(2, {400, 50});
    ASSERT_EQ(connection->getDestItem(), view.getItem(2)->findItem("in"));

    // Replaced while it is selected, hovered, and the origin of a connection under way.
    click(grip(1));
    doubleClick(at(1, "limit"));
    hover(at(1, "limit"));
    // Selecting the block above has raised a report; clearing the count leaves just those caused
    // by the replacement, of which there must be none.
    selectionReports = 0;
    addBlock(1, {50, 200});
    EXPECT_EQ(view.getSelectedItemUIDs(), UIDList{1});
    EXPECT_EQ(connection->getOriginPos(), at(1, "out"));
    EXPECT_EQ(selectionReports, 0);
    // The wire under way goes on from the new description of its block, as the model redraws a block that the user
    // selects or leaves.
    doubleClick(at(2, "limit"));
    // The blocks here have UIDs given by hand, so this is the first use of the counter and the new
    // connection is number 1.
    ASSERT_EQ(lastUid, 1u);
    const GraphicsConnectionCfg& drawn = view.getConnection(1)->getConfiguration();
    EXPECT_EQ(std::tuple(drawn.getOriginUid(), drawn.getOriginConnectable(), drawn.getDestinationUid(),
                         drawn.getDestinationConnectable()),
              std::tuple(UID{1}, std::string("limit"), UID{2}, std::string("limit")));
    view.removeConnection(1);

    // A wire whose block is deleted ends with it, so the next double click starts a new one.
    doubleClick(at(2, "limit"));
    view.removeItem(2);
    hover(at(1, "limit"));
    addBlock(2, {400, 50});
    // Had the wire from block 2 survived, this double click would have completed it and raised the
    // counter to 2. Instead it starts a wire, and the next one on the same connector must not
    // request a connection from a connector to itself.
    doubleClick(at(1, "limit"));
    doubleClick(at(1, "limit"));
    EXPECT_EQ(lastUid, 1u);

    // Read before the removal, since the connector cannot be asked for its position afterwards.
    // The loose end has to stay at this point and keep its block's UID, so that it can attach
    // again if the block returns.
    const QPointF inlet = at(2, "in");
    view.removeItem(2);
    EXPECT_FALSE(connection->getDestItem());
    EXPECT_EQ(connection->getDestPos(), inlet);
    EXPECT_EQ(connection->getConfiguration().getDestinationUid(), 2u);
    // Here the block is present but lacks the connector "out". Unlike a missing block, this clears
    // the origin from the connection's configuration.
    addBlock(1, {50, 200}, "Block", "renamed");
    EXPECT_FALSE(connection->getConfiguration().hasOrigin());

    hover({0, 0});
    view.removeConnection(9);
    view.removeItem(1);
    // The scene must be completely empty, so helper items of the wire under way may not remain
    // either.
    EXPECT_TRUE(scene.items().isEmpty());
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GraphicsEditor, AnEndIsDetachedByItsButtonAndSnapsWhereItIsDragged)
{
    addBlock(1, {50, 50});
    addBlock(2, {400, 200});
    view.addConnection(wire(9, 1, "out", 2, "in"));
    const GraphicsConnectionItem* connection = view.getConnection(9);
    // Selects the connection first; the click on its selected end then detaches that end, which is
    // the one change reported.
    click(connection->getPath().pointAtPercent(0.5));
    click(at(2, "in"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].getChangedConnections().front().hasDestination());

    drag(connection->getDestPos(), {300, 400});
    // The hover check uses a point slightly off the free end, so the end must react within some
    // reach and stop once the pointer is far away.
    hover(connection->getDestPos() + QPointF(4, 4));
    EXPECT_TRUE(connection->getGraphicsElementState().has(GraphicsElement::HoverState));
    hover({700, 20});
    EXPECT_FALSE(connection->getGraphicsElementState().has(GraphicsElement::HoverState));
    EXPECT_TRUE(changes.back().getSnapInfos().empty());

    // Releases about 7.2 from the connector's centre, the root of 16 + 36, which still has to
    // snap. It is the third change, after the detaching and the drag to an empty spot, which
    // reported no snapping.
    drag(connection->getDestPos(), at(2, "limit") + QPointF(4, 6));
    ASSERT_EQ(changes.size(), 3u);
    ASSERT_EQ(changes[2].getSnapInfos().size(), 1u);
    const auto& [snapped, isOrigin] = changes[2].getSnapInfos().front();
    EXPECT_FALSE(isOrigin);
    EXPECT_EQ(snapped.getDestinationUid(), 2u);
    EXPECT_EQ(snapped.getDestinationConnectable(), "limit");
    EXPECT_EQ(view.getSelectedConnectionUIDs(), UIDList{9});
    // Clicking and dragging on the block's connectors must leave the connection selected and not
    // pass the selection to the block.
    EXPECT_TRUE(view.getSelectedItemUIDs().empty());
}

TEST_F(GraphicsEditor, KeysEditTheSelectionUnlessTheViewIsReadOnly)
{
    int removals = 0;
    std::vector<GraphicsItem*> clicked;
    QObject::connect(&view, &GraphicsView::removeItemsRequested, [&] { ++removals; });
    QObject::connect(&view, &GraphicsView::itemClicked, [&](GraphicsItem* item) { clicked.push_back(item); });
    addBlock(1, {50, 50});
    addBlock(2, {400, 50});
    // A click on an empty spot while nothing is selected counts neither as an item click nor as a
    // selection change, so the two clicks below give exactly two reports.
    click({300, 400});
    click(grip(1));
    click(grip(2), Qt::ControlModifier);
    EXPECT_EQ(clicked, (std::vector{view.getItem(1), view.getItem(2)}));
    EXPECT_EQ(view.getSelectedItemUIDs().size(), 2u);
    EXPECT_EQ(selectionReports, 2);
    click(grip(2), Qt::ControlModifier);
    EXPECT_EQ(view.getSelectedItemUIDs(), UIDList{1});

    // The first Right is pressed without a release and the second is pressed and released, as when
    // a key is held down. Both steps then belong to one change, reported at the release.
    const auto pressEditingKeys = [&] {
        QTest::keyPress(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(&view, Qt::Key_Delete);
    };
    // The drag and the whole key sequence must have no effect here, so the results below come from
    // the second run alone.
    view.setReadOnly(true);
    drag(grip(1), {300, 300});
    pressEditingKeys();
    view.setReadOnly(false);
    pressEditingKeys();
    // Two steps of 10 lead from 50 to 70. The three changes are the move, the turn and the flip.
    // Delete only raises a request, which nothing in this test answers, so the item is still there
    // to be checked.
    EXPECT_EQ(view.getItem(1)->getGraphicsItemPos(), Point2DD(70, 50));
    EXPECT_EQ(view.getItem(1)->getGraphicsItemTransform(), Transform(270, Transform::FlipVertically));
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(removals, 1);
}

TEST_F(GraphicsEditor, ALayoutAsTheRootSnapsAndReportsUnderItsPlainName)
{
    auto dot = std::make_unique<GraphicsEllipseItemCfg>(20, 20);
    auto row = std::make_unique<GraphicsHBoxLayoutItemCfg>();
    row->setName("Row");
    row->setGraphicsItemFlags({GraphicsItemCfg::Moveable, GraphicsItemCfg::Selectable, GraphicsItemCfg::SnapTL});
    row->addChildItem(std::move(dot));
    add(std::move(row), 1, {100, 100});

    // Moves by (33, 44), from (100, 100) to (133, 144), which snaps to (130, 140).
    drag({120, 120}, {153, 164});
    ASSERT_EQ(changes.size(), 1u);
    const GraphicsItemCfg& reported = *changes[0].getChangedItems().front();
    // A built layout is named with the suffix "_AL" inside a wrapper that bears the plain name, so
    // the report has to come from the wrapper's side.
    EXPECT_EQ(reported.getName(), "Row");
    EXPECT_EQ(reported.getUid(), 1u);
    EXPECT_EQ(reported.getPosition(), Point2DD(130, 140));
}

TEST_F(GraphicsEditor, ATipIsPaintedOnceWithItsPointOnTheEnd)
{
    auto tip = std::make_unique<GraphicsTriangleItemCfg>();
    tip->setSize({20, 20});
    tip->setBackgroundPainter(std::make_unique<FillPainter2D>(Color(255, 0, 0)));
    addBlock(1, {300, 300});
    // This end is attached to no item and gets a fixed position straight above the inlet, so the
    // line runs vertically down into the connector.
    GraphicsConnectionCfg config = wire(9, invalidUID, "", 1, "in");
    config.setLineShape(GraphicsConnectionCfg::ConnectionShape::DirectLine);
    config.setOriginPos(at(1, "in").x(), 100);
    config.setDestinationLineTip(std::move(tip));
    view.addConnection(config);

    const QImage image = view.viewport()->grab().toImage();
    // The tip's point is on the end and its base, 20 wide, is 20 above. At 17 above, the triangle
    // reaches 8.5 to either side, so an offset of 5 is inside it, yet clear of the line, which is
    // 2 wide.
    EXPECT_EQ(image.pixelColor(view.mapFromScene(at(1, "in") + QPointF(5, -17))), Qt::red);
    // Lies within a 20 by 20 square at the scene's origin, where a tip painted a second time
    // without being moved to the end would show.
    EXPECT_NE(image.pixelColor(view.mapFromScene(QPointF(8, 10))), Qt::red);
    EXPECT_TRUE(changes.empty());
}

TEST_F(GraphicsEditor, WideGridLinesDoNotDependOnTheExposedArea)
{
    // The using declaration makes the scene's line calculation callable from the test.
    struct GridProbe : GraphicsScene {
        using GraphicsScene::calculateGridLines;
        using GraphicsScene::GraphicsScene;
    } probe(nullptr);
    probe.setGridFlags(Grid::ShowWideLines | Grid::AutoScaleGrid);
    // A vertical step of 0 must give no horizontal lines; one would add its left x to the values
    // found.
    probe.setGridStep(Point2D(10, 0));

    // With a step of 10, wide lines lie at multiples of 100 counted from the origin, not from the
    // exposed edge. The area is 150 wide: from 5 to 155 it holds 100, from 95 to 245 it holds 100
    // and 200, and from -105 to 45 it holds -100 and 0.
    const std::pair<double, std::vector<double>> cases[] = {{5, {100}}, {95, {100, 200}}, {-105, {-100, 0}}};
    for (const auto& [left, expected] : cases) {
        QList<QLineF> normal, wide, center;
        probe.calculateGridLines({left, 0, 150, 50}, normal, wide, center);
        std::vector<double> found;
        for (const QLineF& line : wide)
            found.push_back(line.x1());
        EXPECT_EQ(found, expected) << left;
    }
}

TEST_F(GraphicsEditor, TheWheelZoomsInFreelyAndOutOnlyToTheFittedView)
{
    addBlock(1, {0, 0});
    addBlock(2, {900, 0});
    view.resetView();
    const double fitted = view.transform().m11();
    const auto turnWheel = [&](int angle) {
        QWheelEvent event({100, 100}, {}, {}, {0, angle}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    };
    turnWheel(120);
    EXPECT_DOUBLE_EQ(view.transform().m11(), 1.1 * fitted);
    // Five notches down after one up would end near 0.68 of the fitted scale if each divided by
    // 1.1, so the scale has to stop at the fitted value.
    for (int turn = 0; turn < 5; ++turn)
        turnWheel(-120);
    EXPECT_NEAR(view.transform().m11(), fitted, 1e-9);
}

TEST_F(GraphicsEditor, DeployedCircuitSymbolsHaveTheirPinsOnTheGridAndInsideTheirBounds)
{
    // The icon path has to end with a slash, or the dots would become part of its last folder's
    // name.
    const QDir deployed(IconManager::searchPaths().first() + "../GraphicsItems");
    GraphicsItemLoader::instance().addSearchPath(deployed.path());
    const QStringList files = QDir(deployed.filePath("Circuit")).entryList({"*.bv.json"});
    // Without this check an empty or misplaced folder would let the loop below pass without
    // testing a symbol.
    ASSERT_TRUE(files.contains("Resistor.bv.json"));

    for (const QString& file : files) {
        auto config = std::make_unique<GraphicsItemFileCfg>("Circuit/" + file.toStdString());
        config->setGraphicsItemFlags(GraphicsItemCfg::SnapTL);
        config->addStringMapEntry("Name", "X1");
        // Lays the symbols out four to a row. The sixth file finds the counter at 5, so it goes to
        // (160, 120) and gets UID 6. The position is computed before the counter is raised, and it
        // is a multiple of 10, so it does not itself push pins off the grid.
        const QPointF position(lastUid % 4 * 160, lastUid / 4 * 120);
        add(std::move(config), ++lastUid, position);
        GraphicsItem* symbol = view.getItem(lastUid);
        ASSERT_TRUE(symbol) << file.toStdString();

        for (const GraphicsItem* pin : symbol->getAllConnectors()) {
            const QPointF center = pin->getSceneCenter();
            EXPECT_EQ(scene.snapToGrid(center), center) << file.toStdString();
            EXPECT_TRUE(symbol->getQGraphicsItem()->sceneBoundingRect().contains(center)) << file.toStdString();
        }
    }
    EXPECT_TRUE(log.isEmpty());

    view.resetView();
    for (const char* style : {"Bright", "Dark"}) {
        useStyle(style);
        screenshot(view, QString("symbols-") + style);
    }
}

class Picker : public test::WidgetTest {};

TEST_F(Picker, EachKeyComesBackAsTheUserLeftIt)
{
    const test::LogCapture log(WARNING_LOG);
    GraphicsPickerView host;
    GraphicsPicker& picker = *host.getGraphicsPicker();
    GraphicsPickerManager manager(&picker);
    const auto collection = [](const std::string& title, const std::string& entry) {
        GraphicsPickerCollectionCfg config(title, title);
        config.addItem(entry, entry, "Missing.png");
        return config;
    };
    // Reads the preview widgets that exist at the moment, as "key:name " in the order of the
    // widget tree, so an empty string means that no collection is shown.
    const auto shownEntries = [&] {
        std::string names;
        for (const auto* preview : picker.getQWidget()->findChildren<GraphicsItemPreview*>())
            names += preview->getPickerKey() + ':' + preview->getItemName() + ' ';
        return names;
    };
    manager.addCollections({collection("Blocks", "Sum")}, "A");
    manager.addCollections({collection("Parts", "Coil")}, "B");
    manager.setCurrentKey("A");
    auto* tree = picker.getQWidget()->findChild<QTreeWidget*>();
    tree->topLevelItem(0)->setSelected(true);

    // The title differs only in case, so the entry has to join the selected collection "Blocks",
    // and its preview must appear without a new selection.
    manager.addCollections({collection("blocks", "Gain")}, "A");
    EXPECT_EQ(shownEntries(), "A:Sum A:Gain ");
    // Nothing was selected under B, so no preview is shown. Going back to A must bring back its
    // selection.
    manager.setCurrentKey("B");
    EXPECT_EQ(shownEntries(), "");
    manager.setCurrentKey("A");
    EXPECT_EQ(shownEntries(), "A:Sum A:Gain ");
    EXPECT_TRUE(log.isEmpty());

    QTest::keyClicks(picker.getQWidget()->findChild<QLineEdit*>(), "gain");
    EXPECT_FALSE(tree->topLevelItem(0)->isHidden());
    // The collection stays visible because one of its entries matches. The entry hidden is the one
    // at index 1, so the tree has to list Gain before Sum, although Sum was added first.
    EXPECT_TRUE(tree->topLevelItem(0)->child(1)->isHidden());
    // Entry names are compared without regard to case too, so "SUM" collides with "Sum" and is
    // reported.
    picker.add(collection("Blocks", "SUM"));
    EXPECT_TRUE(log.contains("is already a child"));
}

} // namespace bv
