/*
 * Builds graphics items from configurations, some of them read from JSON files, and checks their
 * layout, names, directions and painted pixels without showing a view. The fixture supplies plain
 * coloured boxes, a temporary folder for item files, a log capture and a way to paint an item
 * straight into an image. A test describes an item, has the factory build it, then compares its
 * geometry or probes pixels just inside and outside its figure. Connection routes are checked
 * apart from the fixture, as pure geometry worked out by hand.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVWidgets/Graphics/GraphicsItemFactory.h"
#include "BVWidgets/Graphics/GraphicsItemLoader.h"
#include "BVWidgets/GraphicsContainers/GraphicsBoxLayoutItem.h"
#include "BVWidgets/GraphicsContainers/GraphicsGridLayoutItem.h"
#include "BVWidgets/GraphicsContainers/GraphicsGroupItem.h"
#include "BVWidgets/GraphicsContainers/GraphicsStackItem.h"
#include "BVWidgets/GraphicsEditor/ConnectionRoute.h"
#include "BVWidgets/GraphicsShapes/GraphicsDecoratedLineItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsEllipseItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsImageItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsRectangularItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsShapeItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTextItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTriangleItem.h"
#include "BVWidgets/SequenceDiagrams/SequenceDiaLifeLine.h"
#include "BVWidgets/Style/IconManager.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QDir>
#include <QFile>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

namespace bv {

class GraphicsItems : public test::WidgetTest {
protected:
    static std::unique_ptr<Painter2D> fill(const QColor& color)
    {
        return std::make_unique<FillPainter2D>(QtFactory::toColor(color));
    }

    // The outline is set to 0, so the coloured area is exactly the given size and pixel probes
    // need no allowance for a border.
    static std::unique_ptr<GraphicsRectangularItemCfg> box(const std::string& name, double width, double height,
                                                           const QColor& color = Qt::red)
    {
        auto config = std::make_unique<GraphicsRectangularItemCfg>(fill(color));
        config->setName(name);
        config->setSize({width, height});
        config->setOutlineWidth(0.0);
        return config;
    }

    // Some callers pass a temporary configuration that is gone after the call, so the item has to
    // work without it.
    static std::unique_ptr<GraphicsItem> build(const GraphicsItemCfg& config)
    {
        return GraphicsItemFactory::itemFromConfig(&config, true);
    }

    // Calls the paint method directly, so the item's own origin is the image's top left corner and
    // its position in a scene plays no part. Untouched pixels stay white.
    static QImage render(GraphicsItem& item)
    {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QStyleOptionGraphicsItem option;
        item.callPaint(&painter, &option, nullptr);
        return image;
    }

    // A failed assertion leaves only this helper, not the calling test. The file is closed when it
    // goes out of scope, so the content is on disk before an item is loaded from it.
    void write(const QString& name, const std::string& text) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.c_str());
    }

    QTemporaryDir folder;
    test::LogCapture log;
};

TEST_F(GraphicsItems, ABlockFromAFileIsLaidOutAndPaintedWithoutAnEventLoop)
{
    auto text = std::make_unique<GraphicsTextItemCfg>("Title");
    text->setName("caption");
    // Makes "Title" a key to look up in the file reference's string map instead of the text to
    // show.
    text->setTextIsReference(true);
    text->setFixedSize(100, 20);
    auto grid = std::make_unique<GraphicsGridLayoutItemCfg>(2, 3);
    grid->setMargins(5);
    grid->addChildItem(0, 1, std::move(text));
    grid->addChildItem(1, 0, box("in", 10, 10));
    grid->addChildItem(1, 2, box("out", 10, 10));
    GraphicsStackItemCfg block;
    // The first flag makes an item a master, whose size counts for the stack, and the second a
    // slave, which is stretched to that size. The blue back has no size of its own and so fills
    // the area of the grid.
    block.addItemTop(box("back", 0, 0, Qt::blue), false, true);
    block.addItemTop(std::move(grid), true, false);
    write("Block.bv.json", block.toJson());
    ASSERT_TRUE(GraphicsItemLoader::instance().addSearchPath(folder.path()));

    GraphicsItemFileCfg reference("Block.bv.json");
    reference.setPosition(1000, 0);
    reference.addStringMapEntry("Title", "R1");
    const auto item = build(reference);
    ASSERT_TRUE(item);

    // Margins of 5 and gaps of 4 around columns of 10, 100 and 10 and rows of 20 and 10.
    EXPECT_EQ(item->getQGraphicsItem()->sceneBoundingRect(), QRectF(1000, 0, 138, 44));
    EXPECT_EQ(item->findItem("in")->getSceneCenter(), QPointF(1010, 34));
    EXPECT_EQ(item->findItem("out")->getSceneCenter(), QPointF(1128, 34));
    EXPECT_EQ(item->findItem("in")->getConnectionDirection(), ConnectionDirection::Left);
    EXPECT_EQ(static_cast<GraphicsTextItem*>(item->findItem("caption"))->getText(), "R1");
    const QImage image = render(*item);
    // The three probes hit the box "out", the grid's margin where the stretched back shows
    // through, and a spot just beyond the width of 138.
    EXPECT_EQ(image.pixelColor(128, 34), Qt::red);
    EXPECT_EQ(image.pixelColor(136, 42), Qt::blue);
    EXPECT_EQ(image.pixelColor(140, 42), Qt::white);

    // With the file gone, the second build can only use what the loader has kept. It has no entry
    // for "Title", so the key appears behind a hash sign, which also shows that "R1" was not
    // stored with the kept description.
    QFile::remove(folder.filePath("Block.bv.json"));
    const auto second = build(GraphicsItemFileCfg("Block.bv.json"));
    EXPECT_EQ(static_cast<GraphicsTextItem*>(second->findItem("caption"))->getText(), "#Title");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GraphicsItems, BadFilesAndNamesThatLeaveTheFolderGiveNoItem)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("items"));
    GraphicsItemLoader::instance().addSearchPath(folder.filePath("items"));
    GraphicsBoxLayoutItemCfg loop;
    loop.addChildItem(std::make_unique<GraphicsItemFileCfg>("loop"));
    write("items/loop", loop.toJson());
    write("items/empty", "");
    write("items/array", "[]");
    // Valid content, so only the path that leaves the search folder can be the reason for refusing
    // it.
    write("outside", box("", 1, 1)->toJson());

    const std::pair<const char*, const char*> cases[] = {{"../outside", "not found"},
                                                         {"empty", "is broken"},
                                                         {"array", "Failed to parse"},
                                                         {"loop", "refers to itself"}};
    for (const auto& [name, reason] : cases) {
        // Empties the log, so that a message from the case before cannot satisfy the check.
        log.takeTexts();
        EXPECT_FALSE(build(GraphicsItemFileCfg(name))) << name;
        EXPECT_TRUE(log.contains(reason)) << name;
    }
    // Leaves the icon folder and enters it again by name. That path exists on disk, yet it must
    // not be accepted as an icon.
    EXPECT_FALSE(IconManager::fileExists("../" + QDir(IconManager::searchPaths().first()).dirName()));
}

TEST_F(GraphicsItems, SlavesFollowTheLargestMasterAtOnce)
{
    auto outlined = box("both", 30, 20);
    outlined->setOutlineWidth(2.0);
    GraphicsStackItemCfg config;
    config.addItemTop(box("slave", 0, 0), false, true);
    config.addItemTop(box("master", 10, 40), true, false);
    config.addItemTop(std::move(outlined), true, true);
    const auto stack = build(config);
    render(*stack);
    // The largest width and height are taken separately: 30 from "both" and 40 from "master". The
    // outline of 2 does not add to the 30.
    EXPECT_EQ(stack->findItem("slave")->graphicsItemRequestedSize(), QSizeF(30, 40));

    // No painting comes between this change and the check. The height must drop to 20, the own
    // height of "both", although that item was itself stretched to 40 before; a stretched size
    // must not feed back into the maximum.
    static_cast<GraphicsRectangularItem*>(stack->findItem("master"))->setRectangleSize(QSizeF(50, 10));
    EXPECT_EQ(stack->findItem("slave")->graphicsItemRequestedSize(), QSizeF(50, 20));
}

TEST_F(GraphicsItems, ALayoutKeepsOneSuffixAndSharesItsStateWithItsWrapper)
{
    GraphicsVBoxLayoutItemCfg config;
    config.setName("N");
    config.setGraphicsItemFlags(GraphicsItemCfg::FwdState);
    config.addChildItem(box("a", 10, 10));
    config.addStrech();
    config.addChildItem(box("b", 10, 10));
    const auto layout = build(config);
    // The factory hands back the layout, while the root above it is a wrapper that carries the
    // plain name.
    GraphicsItem* wrapper = layout->getRootItem();
    layout->setGraphicsItemUid(7);
    wrapper->setGraphicsItemToolTip("tip");

    EXPECT_EQ(wrapper->findItem("N"), wrapper);
    EXPECT_EQ(wrapper->findItem("N_AL"), layout.get());
    EXPECT_EQ(wrapper->getGraphicsItemUid(), 7u);
    // The stretch between the two boxes contributes no element.
    EXPECT_EQ(wrapper->getAllGraphicsElements(),
              (std::list<GraphicsElement*>{wrapper, layout.get(), layout->findItem("a"), layout->findItem("b")}));
    // The state set on the wrapper has to pass through the layout to the boxes, as the forwarding
    // flag asks.
    wrapper->setGraphicsElementState(GraphicsElement::HoverState, true);
    EXPECT_TRUE(layout->findItem("b")->getGraphicsElementState().has(GraphicsElement::HoverState));
    layout->setGraphicsItemRequestedSize({80, 40});
    EXPECT_EQ(wrapper->getQGraphicsItem()->boundingRect().size(), QSizeF(80, 40));

    const SequenceDiaLifeLine lifeLine("Client");
    // The caller takes ownership of the item returned here.
    const std::unique_ptr<GraphicsItem> group(lifeLine.getGraphicsItem());
    EXPECT_GT(lifeLine.getBoundingRect().width(),
              group->findItem("Client_TitleText")->getQGraphicsItem()->boundingRect().width() - 1.0);
}

TEST_F(GraphicsItems, AConnectorFacesAwayFromItsBlocksCentreAndTriggersInItsReach)
{
    using enum ConnectionDirection;
    GraphicsGridLayoutItemCfg grid(3, 3);
    // Every cell gets a box, so all rows and columns have the same size and the middle cell is the
    // block's centre.
    const std::string names[3][3] = {{"corner", "top", ""}, {"", "centre", "right"}, {"", "", ""}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            grid.addChildItem(row, column, box(names[row][column], 10, 10));
    }
    const auto block = build(grid);
    ASSERT_TRUE(block);

    // A tie between across and along goes across; "In" turns the outwards side round.
    const std::pair<const char*, ConnectionDirection> outwards[] = {
        {"corner", Left}, {"top", Up}, {"centre", Any}, {"right", Right}};
    for (const auto& [name, direction] : outwards)
        EXPECT_EQ(block->findItem(name)->getConnectionDirection(), direction) << name;
    block->findItem("right")->setConnectionDirection(In);
    EXPECT_EQ(block->findItem("right")->getConnectionDirection(), Left);

    GraphicsItem* pin = block->findItem("centre");
    // Extends the reach to the left only. The body is 10 wide, so the reach is 20 wide and its
    // centre falls on the body's left edge.
    pin->setAdditionalTriggerDistance(MarginsD(10, 0, 0, 0));
    const QRectF reach = pin->getTriggerBoundingRect();
    const QRectF body = pin->getQGraphicsItem()->sceneBoundingRect();
    EXPECT_EQ(reach, body.adjusted(-10, 0, 0, 0));
    // Distances are measured to the centre of the reach, not to the body: 0 at that centre and 5
    // off it more than 0, though both points are within reach. Outside the reach the result is -1,
    // so callers have to test for it before looking for the smallest distance.
    EXPECT_EQ(pin->calculateShortestDistanceToPoint(reach.center()), 0.0);
    EXPECT_GT(pin->calculateShortestDistanceToPoint(QPointF(body.left() - 5, body.center().y())), 0.0);
    EXPECT_EQ(pin->calculateShortestDistanceToPoint(QPointF(body.right() + 5, body.center().y())), -1.0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GraphicsItems, FiguresCoverWhatTheirGeometrySays)
{
    using Triangle = GraphicsTriangleItemCfg;
    Triangle kite(Triangle::TriangleDirection::Right, Triangle::TriangleShape::Kite);
    Triangle up(Triangle::TriangleDirection::Up);
    for (Triangle* config : {&kite, &up}) {
        config->setSize({60, 30});
        config->setBackgroundPainter(fill(Qt::red));
    }

    GraphicsShapeItemCfg shape;
    // The path closes a right triangle whose long side is x + y = 40.
    for (const Point2DD& point : {Point2DD(40, 0), Point2DD(0, 40), Point2DD(0, 0)})
        shape.getOutlinePath().lineTo(point);
    shape.setFillShape(true);
    shape.setBackgroundPainter(fill(Qt::red));

    GraphicsDecorationCfg arrow(GraphicsDecorationCfg::Symbol::FilledTriangle);
    arrow.setSize(20, 20);
    arrow.setFillPainter(fill(Qt::red));
    GraphicsDecoratedLineItemCfg line;
    line.setFrom(0, 50);
    line.setTo(100, 50);
    line.setToDecoration(arrow);

    const std::string svg = R"(<svg width="200" height="100"><rect width="200" height="100" fill="red"/></svg>)";
    GraphicsImageItemCfg picture;
    picture.setImageData({svg.begin(), svg.end()}, ImageFileFormat::SVG);
    picture.setMaintainAspectRatio(true);
    picture.setFixedSize(100, 100);

    // Each pair is a point inside and one outside. At height 28 the upright triangle spans 2 to
    // 58, at height 2 only 28 to 32. The arrow's base is at x = 80, so an offset of 6 from the
    // line is inside at 82, where it reaches 9, but not at 98, where it reaches 1. The picture
    // shrinks to 100 by 50 and sits centred, from 25 to 75.
    const std::tuple<const GraphicsItemCfg*, QPoint, QPoint> cases[] = {{&kite, {20, 7}, {40, 7}},
                                                                        {&up, {5, 28}, {5, 2}},
                                                                        {&shape, {10, 10}, {30, 30}},
                                                                        {&line, {82, 56}, {98, 56}},
                                                                        {&picture, {50, 27}, {50, 22}}};
    for (const auto& [config, inside, outside] : cases) {
        // The temporary item lives until the end of this statement, which is long enough to paint
        // it.
        const QImage image = render(*build(*config));
        EXPECT_EQ(image.pixelColor(inside), Qt::red) << config->getFactoryKey();
        EXPECT_EQ(image.pixelColor(outside), Qt::white) << config->getFactoryKey();
    }
}

TEST(ConnectionRoute, MatchesHandComputedGeometry)
{
    using enum ConnectionDirection;
    using enum ConnectionRoute::Shape;
    const QPointF end(80, 60);
    // The line is 100 long, so the distance is 80 * 60 / 100 = 48.
    EXPECT_DOUBLE_EQ((ConnectionRoute{{}, end, Any, Any, DirectLine}.distanceTo({80, 0})), 48.0);
    // Across first, the corner is at (80, 0) and the vertical part passes 10 away. Down first, the
    // corner is at (0, 60) and the horizontal part passes 30 away.
    EXPECT_DOUBLE_EQ((ConnectionRoute{{}, end, Any, Any, XYLine}.distanceTo({70, 30})), 10.0);
    EXPECT_DOUBLE_EQ((ConnectionRoute{{}, end, Any, Any, YXLine}.distanceTo({70, 30})), 30.0);
    // Each control point lies half the distance away from its end in that end's direction: 40 to
    // the right of the start and 30 above the end.
    EXPECT_EQ((ConnectionRoute{{}, end, Right, Up, SmoothLine}.controlPoints()),
              std::pair(QPointF(40, 0), QPointF(80, 30)));
    // The control points are (40, 0) and (40, 60), so the middle of the curve is ((120 + 120 + 80)
    // / 8, (180 + 60) / 8) = (40, 30).
    EXPECT_NEAR((ConnectionRoute{{}, end, Right, Left, SmoothLine}.distanceTo({40, 30})), 0.0, 1e-9);

    // For each pair of directions, the quadrants, clockwise from the top right, that go vertically first.
    const QPointF quadrants[] = {{5, -5}, {5, 5}, {-5, 5}, {-5, -5}};
    // For example, up and left gives only quadrant 0: towards (5, -5) the route rises first and
    // then enters the end from its left. Pairs that are not listed go horizontally first in all
    // four quadrants.
    const std::map<std::pair<ConnectionDirection, ConnectionDirection>, std::string> verticalFirst = {
        {{Left, Left}, "01"}, {{Right, Right}, "23"}, {{Up, Up}, "03"},     {{Down, Down}, "12"},
        {{Left, Up}, "013"},  {{Left, Down}, "012"},  {{Right, Up}, "023"}, {{Right, Down}, "123"},
        {{Up, Left}, "0"},    {{Up, Right}, "3"},     {{Down, Left}, "1"},  {{Down, Right}, "2"}};
    for (const auto from : {Any, Left, Up, Right, Down}) {
        for (const auto to : {Any, Left, Up, Right, Down}) {
            std::string found;
            for (int index = 0; index < 4; ++index) {
                // Element 1 is the corner after the start. Its x is 0 only when the route begins
                // vertically; otherwise it is 5 or -5.
                if (ConnectionRoute{{}, quadrants[index], from, to, AutoXYLine}.toPath().elementAt(1).x == 0.0)
                    found += std::to_string(index);
            }
            EXPECT_EQ(found, (verticalFirst.contains({from, to}) ? verticalFirst.at({from, to}) : ""))
                << toString(from) << toString(to);
        }
    }
}

} // namespace bv
