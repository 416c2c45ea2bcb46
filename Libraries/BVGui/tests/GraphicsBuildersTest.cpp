/*
 * Checks the item trees that the circuit, flow and hierarchical builders produce. BuiltTree sends
 * each tree through JSON and the item factory, then condenses the result to one line of text, so a
 * test can compare the whole structure at once and look up single parts by name. The last test
 * puts trees of all three builders and one item of each listed kind into a scene package and
 * checks that reading and deep copying lose nothing.
 */
#include "BVGui/GraphicsBuilders/GraphicsCircuitItemBuilder.h"
#include "BVGui/GraphicsBuilders/GraphicsFlowItemBuilder.h"
#include "BVGui/GraphicsBuilders/GraphicsHierarchicalItemBuilder.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGridLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <sstream>

namespace bv {

namespace {

/// What the client receives of an item tree, with its parts by name and an outline of it.
///
/// The outline gives each item's name, its flags in hexadecimal after "#", and its children in brackets. In stacks "M:"
/// and "S:" mark masters and slaves, in boxes "*" a stretch factor, and in grids a child follows its row and column.
class BuiltTree {
public:
    // Rebuilds the tree from its JSON and keeps only that new tree, so the argument may be a
    // temporary. Writing the rebuilt tree must give the same text again.
    explicit BuiltTree(const std::unique_ptr<GraphicsItemCfg>& built)
        : m_root(GraphicsItemCfgFactory::create(JsonDocument::of(*built).getConstObject()))
    {
        EXPECT_EQ(m_root->toJson(), built->toJson());
        // Has to follow the creation of m_root, because describing the tree also fills m_parts
        // with pointers into it.
        m_outline = describe(*m_root);
    }

    const std::string& getOutline() const { return m_outline; }

    // An unknown name throws std::out_of_range and a wrong item type std::bad_cast, so a mistaken
    // lookup fails the test instead of returning something unusable.
    template <typename Item = GraphicsItemCfg>
    const Item& get(const std::string& name) const
    {
        return dynamic_cast<const Item&>(*m_parts.at(name));
    }

private:
    // Walks the tree depth first together with describeChildren, each calling the other, and
    // records every visited item by name on the way.
    std::string describe(const GraphicsItemCfg& item)
    {
        // Items with equal names share one entry, and the last one visited keeps it. Unnamed items
        // all land under the empty name, so get is useful for unique names only.
        m_parts[item.getName()] = &item;
        std::ostringstream text;
        text << item.getName();
        if (item.getGraphicsItemFlags())
            text << '#' << std::hex << item.getGraphicsItemFlags().toUnderlying();
        // describeChildren puts a space before each part; substr(1) drops the first one. An item
        // without described children gets no brackets.
        if (const std::string children = describeChildren(item); !children.empty())
            text << '(' << children.substr(1) << ')';
        return text.str();
    }

    // Returns the children as text, each with a leading space, or an empty text for an item that
    // is none of the four container kinds. It uses its own stream, so the hexadecimal mode set in
    // describe does not reach the row and column numbers.
    std::string describeChildren(const GraphicsItemCfg& item)
    {
        std::ostringstream text;
        if (const auto* stack = dynamic_cast<const GraphicsStackItemCfg*>(&item)) {
            // A master gives " M:", a slave " S:", an entry that is both " MS:" and one that is
            // neither " :".
            for (const auto& entry : stack->items())
                text << (entry.isMaster ? " M" : " ") << (entry.isSlave ? "S:" : ":") << describe(*entry.item);
        } else if (const auto* box = dynamic_cast<const GraphicsBoxLayoutItemCfg*>(&item)) {
            text << (box->getOrientation() == Orientation::Horizontal ? " H" : " V");
            // One star stands for each unit of stretch. An entry without an item is a bare spacer,
            // so "* a" is a spacer of stretch 1 followed by item a without stretch, whereas "*a"
            // is item a with stretch 1.
            for (const auto& entry : box->getItems())
                text << ' ' << std::string(entry.stretch, '*') << (entry.item ? describe(*entry.item) : "");
        } else if (const auto* group = dynamic_cast<const GraphicsGroupItemCfg*>(&item)) {
            for (const auto& child : group->getItems())
                text << ' ' << describe(*child);
        } else if (const auto* grid = dynamic_cast<const GraphicsGridLayoutItemCfg*>(&item)) {
            // Empty cells are left out. Row and column are written without a separator, so "21" is
            // row 2, column 1, which is unambiguous only while both stay below 10.
            for (int row = 0; row < grid->getRowCount(); ++row) {
                for (int column = 0; column < grid->getColumnCount(); ++column) {
                    if (const auto& cell = grid->getItems()[row][column])
                        text << ' ' << row << column << ':' << describe(*cell);
                }
            }
        }
        return text.str();
    }

    std::unique_ptr<GraphicsItemCfg> m_root;
    // Points into the tree owned by m_root and is valid as long as that tree is.
    std::map<std::string, const GraphicsItemCfg*> m_parts;
    std::string m_outline;
};

TEST(GraphicsCircuitItemBuilder, PinsLeanOnTheBodyInTheOrderAdded)
{
    GraphicsCircuitItemBuilder builder;
    builder.setName("X");
    // The radius is cut to a whole number; the body below reports 4.
    builder.setCornerRadius(4.9);
    builder.setBackgroundColor({1, 2, 3});
    builder.addLeft("a", "A");
    builder.addBottom("c", "C");
    // Added after the bottom pin, yet it joins the left column below "a", because each side keeps
    // its own order.
    builder.addLeft("b", "B");

    const BuiltTree tree(builder.createGraphicsItem());
    // The body sits in the middle cell 11 with the pins around it. Sides without pins, here 01 and
    // 12, get no layout at all.
    EXPECT_EQ(tree.getOutline(),
              "X#c42b(M:X_grid#8000("
              "10:X_leftLay(V * a_pinGroup(a_line a#404 a_title) b_pinGroup(b_line b#404 b_title) *) "
              "11:X_bodyStack#8000(S:X_body#100000 M:X_bodyVBox(V X_titleHBox(H * X_centerTitle *) *)) "
              "21:X_bottomLay(H * c_pinGroup(c_line c#404 c_title) *)))");
    EXPECT_EQ(tree.get("a").getConnectionDirection(), ConnectionDirection::Left);
    // Pins on the left are aligned right, towards the body.
    EXPECT_EQ(tree.get("a_pinGroup").getAlignment(), Alignment::Right);
    EXPECT_EQ(tree.get("c").getPosition(), Point2DD(5, 15));
    EXPECT_EQ(tree.get("c_pinGroup").getMaximumSize(), Size2DD(20, 25));

    const auto& body = tree.get<GraphicsRectangularItemCfg>("X_body");
    EXPECT_EQ(body.getCornerRadius(), 4);
    EXPECT_EQ(body.getBackgroundPainter()->getDefaultColor(), Color(1, 2, 3));
    EXPECT_EQ(body.getOutline(), PenFCfg(1.5, ColorStyleValueEntry::GraphicsItemBorderColor));
}

TEST(GraphicsFlowItemBuilder, FiguresSitOnTheOuterEdgesAroundTheImage)
{
    GraphicsFlowItemBuilder builder;
    builder.setName("B");
    builder.setLeftTitleCornerImagePath("icon.png");
    builder.addLeft("a", "A", GraphicsFlowItemConnector::Square);
    builder.addLeft("b", "B", GraphicsFlowItemConnector::Circle, DefaultColor::Red);
    builder.addRight("c", "C", GraphicsFlowItemConnector::KiteUp);

    // This start is shared by the three outlines below. It leaves brackets open, which each
    // comparison closes itself.
    const std::string head =
        "B#c403(S:B_bor#100000 M:B_mLay#8000(V B_tStack#8000(S:B_tBor#100000 M:B_tLay(H B_titLImg B_tit *)) *";
    // The figure is in column 0 here and in column 1 on the right side, so on both sides it is on
    // the outer edge with its title further in. The star at the end is the stretch between the two
    // sides.
    const std::string left = "B_cLay(H B_lcLay(00:a#104004 01:a_ctit 10:b#104004 11:b_ctit) *";
    const std::string right = " B_rcLay(00:c_ctit 01:c#104004))";
    const BuiltTree tree(builder.createGraphicsItem());
    EXPECT_EQ(tree.getOutline(), head + left + right + "))");
    // Two connectors give three rows. The empty last row takes all the spare height and so keeps
    // the connectors together at the top.
    EXPECT_THAT(tree.get<GraphicsGridLayoutItemCfg>("B_lcLay").getRowStretch(), testing::ElementsAre(0, 0, 1));
    EXPECT_EQ(tree.get("B_tit").getMargins(), MarginsD(5, 0, 0, 0));
    EXPECT_EQ(tree.get<GraphicsEllipseItemCfg>("b").getBackgroundPainter()->getDefaultColor(), Color(255, 0, 0));

    // KiteUp is taken apart into a shape and a direction, while the connection direction comes
    // from the side on which the connector was added.
    const auto& kite = tree.get<GraphicsTriangleItemCfg>("c");
    EXPECT_EQ(kite.getTriangleShape(), GraphicsTriangleItemCfg::TriangleShape::Kite);
    EXPECT_EQ(kite.getTriangleDirection(), GraphicsTriangleItemCfg::TriangleDirection::Up);
    EXPECT_EQ(kite.getConnectionDirection(), ConnectionDirection::Right);

    builder.setBackgroundImagePath("image.png");
    // The star that ends left now touches the name and reads "*B_cImg": the image itself takes
    // over the stretch that an empty spacer had before. This also shows that one builder can
    // create items repeatedly.
    EXPECT_EQ(BuiltTree(builder.createGraphicsItem()).getOutline(), head + left + "B_cImg" + right + "))");
    builder.setBackgroundImageInsertMode(GraphicsFlowItemBuilder::OnStack);
    // In this mode the image is the slave in a stack and the connector layout is the master, which
    // gets its spacer back.
    EXPECT_EQ(BuiltTree(builder.createGraphicsItem()).getOutline(),
              head + "B_cStack(S:B_cImg M:" + left + right + ")))");

    // No figure has the value 14. Adding it is accepted, and only the creation of the item throws.
    builder.addRight("d", "D", static_cast<GraphicsFlowItemConnector::ConnectorFigure>(14));
    EXPECT_THROW(builder.createGraphicsItem(), std::runtime_error);
}

TEST(GraphicsHierarchicalItemBuilder, EachEdgeHasAConnectorAndAnExpander)
{
    using Builder = GraphicsHierarchicalItemBuilder;
    using Tip = GraphicsTriangleItemCfg::TriangleDirection;

    Builder builder;
    builder.setEntityName("P");
    builder.setBottomText("Project");
    builder.setCenterImageData({'x'}, ImageFileFormat::PNG);
    builder.setLeftExpanderState(Builder::ExpanderState::Collapsed);
    builder.setRightExpanderState(Builder::ExpanderState::None);

    const BuiltTree tree(builder.createGraphicsItem());
    // The connectors lie in the middle of the edges of a five by five grid: 02 top, 20 left, 24
    // right, 42 bottom. The expanders do the same in a three by three grid around the contents in
    // cell 11. With state None the right expander keeps its place but has no flags.
    EXPECT_EQ(tree.getOutline(), "P#c423(S:P_conGrid(02:Connector_AlignTop#104004 20:Connector_AlignLeft#104004 "
                                 "24:Connector_AlignRight#104004 42:Connector_AlignBottom#104004) "
                                 "M:P_cStack#8000(S:#100000 M:P_mLay#8000(01:(H * Expander_AlignTop#1d04010 *) "
                                 "10:(V * Expander_AlignLeft#104010 *) 11:P_cLay#8000(V P_cimg P_btxt) "
                                 "12:(V * Expander_AlignRight *) 21:(H * Expander_AlignBottom#1d04010 *))))");
    EXPECT_EQ(tree.get("P_conGrid").getPosition(), Point2DD(-5, -5));
    // The margins are left, top, right, bottom. The extra trigger area is 15 on all sides but the
    // one facing the item, which is the bottom for the top connector and the left for the right
    // one.
    EXPECT_EQ(tree.get("Connector_AlignTop").getAdditionalTriggerDistance(), MarginsD(15, 15, 15, 0));
    EXPECT_EQ(tree.get("Connector_AlignRight").getAdditionalTriggerDistance(), MarginsD(0, 15, 15, 15));
    EXPECT_EQ(tree.get<GraphicsEllipseItemCfg>("Connector_AlignRight").getRadiusY(), 7);
    // The top expander, whose state was not set, points down towards the contents. The collapsed
    // left one points left, away from them, and offers to expand.
    EXPECT_EQ(tree.get<GraphicsTriangleItemCfg>("Expander_AlignTop").getTriangleDirection(), Tip::Down);
    EXPECT_EQ(tree.get<GraphicsTriangleItemCfg>("Expander_AlignLeft").getTriangleDirection(), Tip::Left);
    EXPECT_EQ(tree.get("Expander_AlignLeft").getToolTip(), "Expand");

    builder.setBackgroundShape(Builder::stringToBackgroundShape("None"));
    // Without a background shape the stack has no slave entry, only the master layout.
    EXPECT_THAT(BuiltTree(builder.createGraphicsItem()).getOutline(), testing::HasSubstr("P_cStack#8000(M:P_mLay"));

    const test::LogCapture log;
    EXPECT_EQ(Builder::connectorNameFromExpanderName("Expander_AlignRight"), "Connector_AlignRight");
    // A name that is no expander's maps to the centre connector and is logged. The valid name
    // before it leaves no message.
    EXPECT_EQ(Builder::connectorNameFromExpanderName("P_btxt"), "Connector_AlignCenter");
    EXPECT_THAT(log.getTexts(), testing::ElementsAre("Invalid expander item name: P_btxt"));
}

TEST(GraphicsItemCfg, WholeTreesSurviveAScenePackageAndDeepCopies)
{
    GraphicsCircuitItemBuilder circuit;
    circuit.addLeft("l", "L");
    circuit.addRight("r", "R");
    circuit.addTop("t", "T");
    circuit.addBottom("b", "B");
    GraphicsFlowItemBuilder flow;
    flow.setRightTitleCornerImagePath("corner.png");
    flow.setBackgroundImagePath("image.png");
    flow.setBackgroundImageInsertMode(GraphicsFlowItemBuilder::OnStack);
    flow.setTitleBackgroundGradientColor({1, 2, 3});
    flow.addLeft("in", "In", GraphicsFlowItemConnector::IceConeDown, Color(4, 5, 6));
    GraphicsHierarchicalItemBuilder hierarchy;
    hierarchy.setTopText("Top");
    hierarchy.setCenterImageData({'p', 'n', 'g'}, ImageFileFormat::PNG);
    hierarchy.setBackgroundShape(GraphicsHierarchicalItemBuilder::BackgroundShape::Ellipse);

    // One item of every kind, made from its key alone.
    auto everyKind = std::make_unique<GraphicsGroupItemCfg>();
    for (const char* kind :
         {"Arc", "BoxLayout", "DecoratedLine", "Ellipse", "GridLayout", "Group", "Image", "Invisible", "ItemFile",
          "Line", "Polygon", "Rectangular", "Shape", "Stack", "Text", "Triangle"}) {
        // "Arc" becomes "GraphicsArcItemCfg", but "ItemFile" becomes "GraphicsItemFileCfg", since
        // its key does not end in "ItemCfg". The conversion to std::string makes this a comparison
        // of text and not of pointers.
        const std::string key = "Graphics" + std::string(kind) + (kind == std::string("ItemFile") ? "Cfg" : "ItemCfg");
        everyKind->addItem(GraphicsItemCfgFactory::instance().createFromKey(key));
    }
    // Stops here if a kind is missing from the group, since the comparisons below would pass
    // without it.
    ASSERT_EQ(everyKind->getItems().size(), 16u);

    auto sent = std::make_unique<GraphicsScenePackage>("scene");
    sent->addItem(circuit.createGraphicsItem());
    sent->addItem(flow.createGraphicsItem());
    sent->addItem(hierarchy.createGraphicsItem());
    sent->addItem(std::move(everyKind));
    const std::string text = sent->toJson();
    const auto received = test::readFrom<GraphicsScenePackage>(text);
    // Destroys the sent package before the received one is used, so the latter cannot depend on
    // its items.
    sent.reset();
    EXPECT_EQ(received.toJson(), text);

    // Copies own all that they hold, so they outlive what they were copied from.
    auto copied = std::make_unique<GraphicsScenePackage>("scene");
    {
        // Lives only in this block; the copies are written after it has been destroyed.
        const auto source = test::readFrom<GraphicsScenePackage>(text);
        for (const auto& item : source.getItems())
            copied->addItem(item->createCopy());
    }
    EXPECT_EQ(copied->toJson(), text);
}

} // namespace

} // namespace bv
