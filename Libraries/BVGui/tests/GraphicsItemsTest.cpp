#include "BVCore/Text/String.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVGui/GraphicsItems/GraphicsImageItemCfg.h"
#include "BVGui/GraphicsItems/GraphicsInvisibleItemCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgContainer.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGridLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"
#include "BVGui/GraphicsShapes/BasicGraphicsIntersectionItem.h"
#include "BVGui/GraphicsShapes/GraphicsArcItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsDecoratedLineItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsPolygonItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsShapeItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/tests/JsonForms.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using testing::ElementsAre;

/// The text of an item with the default common members and the given ones of its own.
std::string itemText(const std::string& kind, const std::string& ownMembers)
{
    return R"({"UID":-1,"Name":"","Title":"","ToolTip":"","Transform":{"Rotation":0.0,"Flip":[]},"GIType":"Graphics)" +
           kind +
           R"(Cfg","Align":"AlignCenter","SizePolicy":"Preferred","ConnectionDir":"Any","Pos":{"x":0.0,"y":0.0},)"
           R"("MinSize":{"w":0.0,"h":0.0},"MaxSize":{"w":1.7976931348623157e308,"h":1.7976931348623157e308},)"
           R"("Margins":{"l":0.0,"t":0.0,"r":0.0,"b":0.0},"AddTrigDist":{"l":0.0,"t":0.0,"r":0.0,"b":0.0},)"
           R"("ZVal":1000000001,"Flags":[],"StringMap":[],)" +
           ownMembers + "}";
}

std::unique_ptr<GraphicsItemCfg> itemFrom(const std::string& text)
{
    return GraphicsItemCfgFactory::create(test::parsed(text).getConstObject());
}

/// The item, and a copy of what the factory makes of the text, both write that text.
void expectItemForm(const GraphicsItemCfg& item, const std::string& kind, const std::string& ownMembers)
{
    const std::string text = itemText(kind, ownMembers);
    EXPECT_EQ(item.toJson(), text);
    const auto copy = itemFrom(text)->createCopy();
    EXPECT_EQ(copy->toJson(), text);
}

std::unique_ptr<GraphicsItemCfg> fileItem(const std::string& file)
{
    return std::make_unique<GraphicsItemFileCfg>(file);
}

std::string fileItemText(const std::string& file)
{
    return itemText("ItemFile", R"("File":")" + file + '"');
}

TEST(GraphicsItemCfg, CommonMembers)
{
    GraphicsItemFileCfg item("a.json");
    item.setUid(7);
    item.setName("n");
    item.setTitle("t");
    item.setToolTip("tip");
    item.setTransform({90, {}});
    item.setAlignment(Alignment::Left);
    item.setSizePolicy(SizePolicy::Dynamic);
    item.setConnectionDirection(ConnectionDirection::Up);
    item.setPosition(0.1, -2);
    item.setFixedSize(3, 4);
    item.setMaximumSize(5, 6);
    item.setMargins(1, 2, 3, 4);
    item.setAdditionalTriggerDistance(15);
    item.setZValue(-3);
    item.setGraphicsItemFlags({GraphicsItemCfg::VisIfAncHovered, GraphicsItemCfg::Moveable});
    item.addStringMapEntry("b", "2");
    item.addStringMapEntry("a", "1");
    test::expectJsonForm(
        item, R"({"UID":7,"Name":"n","Title":"t","ToolTip":"tip","Transform":{"Rotation":90.0,"Flip":[]},)"
              R"("GIType":"GraphicsItemFileCfg","Align":"AlignLeft","SizePolicy":"Dynamic","ConnectionDir":"Up",)"
              R"("Pos":{"x":0.1,"y":-2.0},"MinSize":{"w":3.0,"h":4.0},"MaxSize":{"w":5.0,"h":6.0},)"
              R"("Margins":{"l":1.0,"t":2.0,"r":3.0,"b":4.0},"AddTrigDist":{"l":15.0,"t":15.0,"r":15.0,"b":15.0},)"
              R"("ZVal":-3,"Flags":["Moveable","VisIfAncHovered"],"StringMap":[{"K":"a","V":"1"},{"K":"b","V":"2"}],)"
              R"("File":"a.json"})");
    EXPECT_EQ(item.getStringForKey("a") + item.getStringForKey("c"), "1#c");

    test::LogCapture log;
    EXPECT_THAT(GraphicsItemCfg::flagsToStringList(GraphicsItemCfg::GraphicsItemFlags(0x42)),
                ElementsAre("Selectable", "null"));
    EXPECT_EQ(GraphicsItemCfg::stringListToFlags({"SnapTL", "snaptl", "null"}).toUnderlying(), 0x400u);
    EXPECT_THAT(log.takeTexts(),
                ElementsAre("Unknown GraphicsItemFlag: 64", "Unknown GraphicsItemFlag string: snaptl"));
    EXPECT_EQ(BasicGraphicsIntersectionItem().getGraphicsItemFlags().toUnderlying(), 0x104807u);
}

TEST(GraphicsItemCfg, ShapeForms)
{
    const PenFCfg pen(2.5, Color(1, 2, 3));
    const FillPainter2D fill(4, 5, 6);
    const std::string look = fill.toJson() + R"(,"Outline":)" + pen.toJson();
    const auto withLook = [&](GraphicsFilledItemCfg& item) -> const GraphicsItemCfg& {
        item.setBackgroundPainter(fill.createCopy());
        item.setOutline(pen);
        return item;
    };

    GraphicsRectangularItemCfg rectangle(nullptr, 3);
    rectangle.setSize({1, 2});
    expectItemForm(withLook(rectangle), "RectangularItem",
                   R"("CornerRadius":3,"Size":{"w":1.0,"h":2.0},"BackgroundPainter":)" + look);

    GraphicsEllipseItemCfg ellipse(1, 2);
    expectItemForm(withLook(ellipse), "EllipseItem", R"("RadiusX":1.0,"RadiusY":2.0,"BackgroundPainter":)" + look);

    using Triangle = GraphicsTriangleItemCfg;
    Triangle triangle(Triangle::TriangleDirection::Down, Triangle::TriangleShape::IceCone);
    triangle.setSize({1, 2});
    expectItemForm(withLook(triangle), "TriangleItem",
                   R"("Size":{"w":1.0,"h":2.0},"BackgroundPainter":)" + look +
                       R"(,"Shape":"IceCone","Direction":"Down")");

    GraphicsPolygonItemCfg polygon;
    polygon.addPoint({1, 2});
    polygon.setFillPolygon(true);
    expectItemForm(withLook(polygon), "PolygonItem",
                   R"("Points":[{"x":1.0,"y":2.0}],"Background":)" + look + R"(,"Fill":true)");

    GraphicsShapeItemCfg shape;
    shape.getOutlinePath().moveTo({1, 2});
    shape.setFillShape(true);
    expectItemForm(withLook(shape), "ShapeItem",
                   R"("Path":{"Pos":{"x":1.0,"y":2.0},"Entries":[]},"Background":)" + look + R"(,"Fill":true)");

    GraphicsArcItemCfg arc;
    arc.setRect({1, 2}, Size2DD(3, 4));
    arc.setStartAngle(16);
    arc.setLineStyle(pen);
    expectItemForm(arc, "ArcItem",
                   R"("Rect":{"TopLeft":{"x":1.0,"y":2.0},"BottomRight":{"x":4.0,"y":6.0}},)"
                   R"("Start":16.0,"Span":2880.0,"LineStyle":)" +
                       pen.toJson());

    GraphicsDecorationCfg decoration(GraphicsDecorationCfg::Symbol::FilledDiamond, true);
    decoration.setOutlinePen(pen);
    decoration.setFillPainter(nullptr);
    GraphicsDecoratedLineItemCfg line;
    line.setTo(1, 2);
    line.setLineStyle(pen);
    line.setToDecoration(decoration);
    expectItemForm(line, "DecoratedLineItem",
                   R"("From":{"x":0.0,"y":0.0},"To":{"x":1.0,"y":2.0},"LineStyle":)" + pen.toJson() +
                       R"(,"FromDecoration":)" + GraphicsDecorationCfg().toJson() +
                       R"(,"ToDecoration":{"Symbol":10,"Reverse":true,"Size":{"w":5.0,"h":5.0},"OutlinePen":)" +
                       pen.toJson() + R"(,"FillPainter":null})");
}

TEST(GraphicsItemCfg, ShapesNeverLoseTheirBackground)
{
    const FillPainter2D red(255, 0, 0);
    GraphicsPolygonItemCfg polygon;
    polygon.setBackgroundPainter(red.createCopy());

    const test::LogCapture log;
    polygon.setBackgroundPainter(nullptr);
    EXPECT_EQ(log.getMessages().at(0).getFunctionName(), "bv::GraphicsPolygonItemCfg::setBackgroundPainter");
    polygon.setFromJsonObject(test::parsed(itemText("PolygonItem", R"("Background":{"P2Type":"?"})")).getConstObject());
    EXPECT_TRUE(red.isEqualTo(polygon.takeBackgroundPainter().get()));
    EXPECT_TRUE(FillPainter2D(0, 0, 0, 0).isEqualTo(polygon.getBackgroundPainter()));
}

TEST(GraphicsItemCfg, TextAndImageForms)
{
    GraphicsTextItemCfg text("key", Color(1, 2, 3));
    text.setTextIsReference(true);
    text.setTextFont(Font("Serif", 9));
    expectItemForm(text, "TextItem",
                   R"("Text":"key","IsReference":true,"Font":)" + Font("Serif", 9).toJson() + R"(,"Style":)" +
                       PenFCfg(Color(1, 2, 3)).toJson());
    expectItemForm(GraphicsInvisibleItemCfg({1, 2}), "InvisibleItem", R"("Size":{"w":1.0,"h":2.0})");

    // The compressed texts are those of Python's zlib.
    GraphicsImageItemCfg image;
    EXPECT_EQ(image.getBorderPen().getStyle(), LineStyle::None);
    image.setImagePath("p");
    const std::string rest = R"(,"Path":"p","MaintainRatio":false,"BorderPen":)" + image.getBorderPen().toJson();
    expectItemForm(image, "ImageItem", R"("Data":"eJwDAAAAAAE=","DataLen":0,"DataFileFormat":"png")" + rest);
    image.setImageData({'a', 'b', 'c'}, ImageFileFormat::SVG);
    expectItemForm(image, "ImageItem", R"("Data":"eJxLTEoGAAJNASc=","DataLen":3,"DataFileFormat":"svg")" + rest);
    EXPECT_THAT(test::readFrom<GraphicsImageItemCfg>(image.toJson()).getImageData(), ElementsAre('a', 'b', 'c'));
    EXPECT_THROW(itemFrom(itemText("ImageItem", R"("Data":"eJxLTEoGAAJNASc=","DataLen":2)")), GeneralException);
}

TEST(GraphicsItemCfg, LayoutForms)
{
    const std::string a = fileItemText("a");
    const std::string b = fileItemText("b");

    GraphicsGroupItemCfg group;
    group.addItem(fileItem("a"));
    group.addItem(fileItem("b"));
    expectItemForm(group, "GroupItem", R"("Items":[)" + a + "," + b + "]");

    GraphicsVBoxLayoutItemCfg box;
    box.addChildItem(fileItem("a"), 2);
    box.addStrech(3);
    expectItemForm(box, "BoxLayoutItem",
                   R"("Items":[{"Stretch":2,"Item":)" + a + R"(},{"Stretch":3,"Item":null}],"Orientation":"Vertical")");

    GraphicsGridLayoutItemCfg grid(2, 3);
    grid.addChildItem(0, 0, fileItem("a"));
    grid.addChildItem(fileItem("b"));
    grid.setRowStretch(1, 4);
    grid.setColumnStretch(2, 5);
    expectItemForm(grid, "GridLayoutItem",
                   R"("Rows":2,"Columns":3,"RowStretch":[0,4],"ColumnStretch":[0,0,5],"Items":[[)" + a + "," + b +
                       ",null],[null,null,null]]");

    GraphicsStackItemCfg stack;
    stack.addItemTop(fileItem("b"), true, false);
    stack.addItemBottom(fileItem("a"), false, true);
    expectItemForm(stack, "StackItem",
                   R"("Items":[{"Item":)" + a + R"(,"IsMaster":false,"IsSlave":true},{"Item":)" + b +
                       R"(,"IsMaster":true,"IsSlave":false}])");
}

TEST(GraphicsItemCfg, ContainersLeaveOutChildrenThatTheyCannotRead)
{
    const std::string good = fileItemText("a");
    const std::string unknown = R"({"GIType":"?"})";
    const std::string throwing = R"({"GIType":"GraphicsItemFileCfg"})";
    const test::LogCapture log;

    const auto box = test::readFrom<GraphicsBoxLayoutItemCfg>(
        itemText("", R"("Orientation":"Vertical","Items":[{"Item":1},{"Item":)" + unknown + R"(},{"Item":)" + good +
                         R"(},{},{"Item":null}])"));
    ASSERT_EQ(box.getItems().size(), 1u);
    EXPECT_EQ(box.getItems().front().item->toJson(), good);
    EXPECT_TRUE(log.contains("Invalid JSON Object type") && log.contains("Invalid item entry"));

    const auto stack = test::readFrom<GraphicsStackItemCfg>(
        itemText("", R"("Items":[{"Item":)" + throwing + R"(},{"Item":)" + good + "}]"));
    EXPECT_EQ(stack.items().size(), 1u);
    EXPECT_TRUE(log.contains("Failed to create child item from factory: Unknown Alignment provided"));

    EXPECT_EQ(test::readFrom<GraphicsScenePackage>(R"({"Items":[)" + unknown + "," + good + "]}").getItems().size(),
              1u);
    EXPECT_THROW(test::readFrom<GraphicsScenePackage>(R"({"Items":[)" + throwing + "]}"), std::runtime_error);

    GraphicsItemCfgContainer container(fileItem("a"));
    container.setFromJsonObject(test::parsed("{}").getConstObject());
    test::expectJsonForm(container, R"({"Item":)" + good + "}");
    container.setFromJsonObject(test::parsed(R"({"Item":null})").getConstObject());
    EXPECT_TRUE(container.isEmpty());
}

TEST(GraphicsGridLayoutItemCfg, KeepsItsShapeWhateverItIsGiven)
{
    test::LogCapture log;
    for (const std::string size : {R"("Rows":-1,"Columns":2)", R"("Rows":2,"Columns":-1)",
                                   R"("Rows":2147483647,"Columns":0)", R"("Rows":65536,"Columns":65536)"}) {
        const auto grid = test::readFrom<GraphicsGridLayoutItemCfg>(itemText("", size));
        EXPECT_EQ(grid.getRowCount() + grid.getColumnCount() + grid.getItems().size(), 0u) << size;
    }

    log.takeTexts();
    auto grid = test::readFrom<GraphicsGridLayoutItemCfg>(
        itemText("", R"("Rows":2,"Columns":1,"RowStretch":[7],"ColumnStretch":[1,2,3],"Items":[[null]])"));
    grid.setRowStretch(2, 1);
    grid.setColumnStretch(-1, 1);
    grid.addChildItem(0, 1, fileItem("outside"));
    for (const char* file : {"a", "b", "c"})
        grid.addChildItem(fileItem(file));
    grid.addChildItem(0, 0, fileItem("d"));
    EXPECT_THAT(grid.getRowStretch(), ElementsAre(7, 0));
    EXPECT_THAT(grid.getColumnStretch(), ElementsAre(1));
    EXPECT_EQ(grid.getItems()[0][0]->toJson() + grid.getItems()[1][0]->toJson(), fileItemText("d") + fileItemText("b"));
    EXPECT_THAT(log.takeTexts(),
                ElementsAre("Item array size mismatch", "Row index out of range", "Column index out of range",
                            "Column index out of range", "No more free space to add the item",
                            "At the given index another item was placed before. Deleting old item"));
}

TEST(Path2D, IsClosedOnlyByOneLoopWithoutAGap)
{
    Path2D path({1, 1});
    EXPECT_FALSE(path.isClosed());
    path.lineTo({1, 1});
    path.lineTo({5, 1});
    EXPECT_FALSE(path.isClosed());

    Path2D broken = path;
    broken.moveBy({1, 0});
    broken.lineTo({1, 1});
    EXPECT_FALSE(broken.isClosed());

    path.berzierTo({6, 7}, {8, 9}, {1, 1});
    EXPECT_TRUE(path.isClosed());
    test::expectJsonForm(
        path,
        R"({"Pos":{"x":1,"y":1},"Entries":[{"Type":"Line","Start":{"x":1,"y":1},"Stop":{"x":5,"y":1}},)"
        R"({"Type":"Berzier","Start":{"x":5,"y":1},"Stop":{"x":1,"y":1},"C1":{"x":6,"y":7},"C2":{"x":8,"y":9}}]})");
}

} // namespace

} // namespace bv
