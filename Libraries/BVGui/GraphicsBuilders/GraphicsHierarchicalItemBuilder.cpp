/*
 * Builds the item tree of a block in a hierarchy diagram and converts its enumerations and item
 * names to and from text. createGraphicsItem describes the four edges in one table and walks it to
 * place a connector and an expander for each. The connectors lie in an outer grid behind the body,
 * while the expanders surround the content in an inner grid over the background shape. Connector
 * and expander names depend only on the edge, so the name of one can be derived from the other.
 */
#include "BVGui/GraphicsBuilders/GraphicsHierarchicalItemBuilder.h"

#include "BVGui/GraphicsBuilders/BlockParts.h"
#include "BVGui/GraphicsItems/GraphicsImageItemCfg.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGridLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using BackgroundShape = GraphicsHierarchicalItemBuilder::BackgroundShape;
using ExpanderState = GraphicsHierarchicalItemBuilder::ExpanderState;
using Tip = GraphicsTriangleItemCfg::TriangleDirection;

// Used both to write and to parse expander names, which keeps the two in step.
constexpr std::string_view expanderPrefix = "Expander_";
constexpr const char* unknownBackgroundShape = "Unknown background shape: ";

constexpr auto backgroundShapeTexts = makeEnumTexts<BackgroundShape>({
    {BackgroundShape::None, "None"},
    {BackgroundShape::Rectangle, "Rectangle"},
    {BackgroundShape::Ellipse, "Ellipse"},
});

constexpr auto expanderStateTexts = makeEnumTexts<ExpanderState>({
    {ExpanderState::None, "None"},
    {ExpanderState::Expanded, "Expanded"},
    {ExpanderState::Collapsed, "Collapsed"},
});

} // namespace

// All that differs between the edges. The rows of the table in createGraphicsItem are initialised
// by position, so a member added or moved here must be added or moved there too.
struct GraphicsHierarchicalItemBuilder::Edge {
    Alignment alignment;
    ExpanderState state;
    int row; ///< In a grid of 3 x 3 cells.
    int column;
    ConnectionDirection direction;
    // The directions towards the middle of the block and away from it. For the top edge these are
    // Down and Up.
    Tip inwards;
    Tip outwards;

    // Row 1 is the middle row, which holds only the left and right edges; top and bottom are in
    // rows 0 and 2.
    bool isLeftOrRight() const { return row == 1; }
};

std::string GraphicsHierarchicalItemBuilder::backgroundShapeToString(BackgroundShape shape)
{
    const auto text = backgroundShapeTexts.findText(shape);
    if (!text)
        BV_LOG_ERROR(unknownBackgroundShape + numberOf(shape));
    // The fallback gives callers a text that stringToBackgroundShape can read back.
    return std::string(text.value_or("Rectangle"));
}

BackgroundShape GraphicsHierarchicalItemBuilder::stringToBackgroundShape(std::string_view text)
{
    const auto shape = backgroundShapeTexts.findValue(text);
    if (!shape)
        BV_LOG_ERROR("Unknown background shape string: " + std::string(text));
    // The text "None" is a known value and gives no shape; only unlisted texts become a rectangle.
    return shape.value_or(BackgroundShape::Rectangle);
}

std::list<std::string> GraphicsHierarchicalItemBuilder::getBackgroundShapeSelectionValues()
{
    return listTexts(backgroundShapeTexts);
}

std::string GraphicsHierarchicalItemBuilder::expanderStateToString(ExpanderState state)
{
    const auto text = expanderStateTexts.findText(state);
    if (!text)
        BV_LOG_ERROR("Unknown expander state: " + numberOf(state));
    return std::string(text.value_or("None"));
}

ExpanderState GraphicsHierarchicalItemBuilder::stringToExpanderState(std::string_view text)
{
    const auto state = expanderStateTexts.findValue(text);
    if (!state)
        BV_LOG_ERROR("Unknown expander state string: " + std::string(text));
    return state.value_or(ExpanderState::None);
}

std::string GraphicsHierarchicalItemBuilder::createConnectorItemName(Alignment edge)
{
    return "Connector_" + toString(edge);
}

std::string GraphicsHierarchicalItemBuilder::createExpanderItemName(Alignment edge)
{
    return std::string(expanderPrefix) + toString(edge);
}

Alignment GraphicsHierarchicalItemBuilder::expanderAlignmentFromItemName(const std::string& name)
{
    // The 9 characters of the prefix are cut off, and the rest must be a text that toString writes
    // for an Alignment.
    if (name.starts_with(expanderPrefix))
        return stringToAlignment(name.substr(expanderPrefix.size()));
    BV_LOG_ERROR("Invalid expander item name: " + name);
    return Alignment::Center;
}

std::string GraphicsHierarchicalItemBuilder::connectorNameFromExpanderName(const std::string& name)
{
    // For a name that is not an expander's, the result is the connector name for Center. No block
    // has an item of that name, as Center is not one of the four edges.
    return createConnectorItemName(expanderAlignmentFromItemName(name));
}

std::unique_ptr<GraphicsItemCfg> GraphicsHierarchicalItemBuilder::createGraphicsItem() const
{
    const Edge edges[] = {
        {Alignment::Top, m_topExpander, 0, 1, ConnectionDirection::Up, Tip::Down, Tip::Up},
        {Alignment::Left, m_leftExpander, 1, 0, ConnectionDirection::Left, Tip::Right, Tip::Left},
        {Alignment::Right, m_rightExpander, 1, 2, ConnectionDirection::Right, Tip::Left, Tip::Right},
        {Alignment::Bottom, m_bottomExpander, 2, 1, ConnectionDirection::Down, Tip::Up, Tip::Down},
    };
    // Used twice, negated as the position of the connector grid and as the margin around the body.
    // Both must change together, or the connectors no longer line up with the edges of the shape.
    const double overhang = m_connectorSize.getHeight();

    // Stretched rows and columns between the connectors keep each in the middle of its edge.
    auto connectors = createPart<GraphicsGridLayoutItemCfg>(m_entityName + "_conGrid", 5, 5);
    connectors->setPosition(-overhang, -overhang);
    connectors->setSizePolicy(SizePolicy::Dynamic);
    for (const int gap : {1, 3}) {
        connectors->setRowStretch(gap, 1);
        connectors->setColumnStretch(gap, 1);
    }

    auto layout = createPart<GraphicsGridLayoutItemCfg>(m_entityName + "_mLay", 3, 3);
    layout->setGraphicsItemFlags(ItemFlag::FwdState);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    // The content has the only stretched cell, so spare room goes to it and not to the expanders.
    layout->addChildItem(1, 1, createContent());

    for (const Edge& edge : edges) {
        // Doubling the cell of the 3 x 3 grid gives the one in the 5 x 5 grid and leaves rows and
        // columns 1 and 3 free as gaps. The right edge, at row 1 and column 2, goes to row 2 and
        // column 4.
        connectors->addChildItem(2 * edge.row, 2 * edge.column, createConnectorItem(edge));
        layout->addChildItem(edge.row, edge.column, createExpanderItem(edge));
    }

    auto body = createPart<GraphicsStackItemCfg>(m_entityName + "_cStack");
    body->setToolTip(m_toolTip);
    body->setMargins(overhang);
    body->setGraphicsItemFlags(ItemFlag::FwdState);
    // The shape goes in first, to lie behind the content and the expanders. It is null when the
    // block has no shape.
    body->addItemTop(createShapeItem(), false, true);
    body->addItemTop(std::move(layout), true, false);

    auto root = createPart<GraphicsStackItemCfg>(m_entityName);
    root->setToolTip(m_toolTip);
    root->setGraphicsItemFlags({ItemFlag::Moveable, ItemFlag::Selectable, ItemFlag::DoubleClickable, ItemFlag::SnapTL,
                                ItemFlag::StateHandle, ItemFlag::FwdState});
    root->addItemTop(std::move(connectors), false, true);
    root->addItemTop(std::move(body), true, false);
    return root;
}

void GraphicsHierarchicalItemBuilder::setCenterImageData(std::vector<char> data, ImageFileFormat format)
{
    // A path set earlier is kept, and createImage then passes on both.
    m_image.data = std::move(data);
    m_image.format = format;
}

std::unique_ptr<GraphicsItemCfg> GraphicsHierarchicalItemBuilder::createExpanderItem(const Edge& edge)
{
    auto triangle = createPart<GraphicsTriangleItemCfg>(createExpanderItemName(edge.alignment));
    // The size is set in every state. An edge without an expander still holds an invisible
    // triangle of 10 x 10, so the content does not shift when an expander appears or goes.
    triangle->setFixedSize(10, 10);

    const bool collapsed = edge.state == ExpanderState::Collapsed;
    triangle->setBackgroundPainter(
        createStyleRef(collapsed ? StyleEntry::GraphicsItemForeground : StyleEntry::Transparent));
    if (edge.state == ExpanderState::None) {
        triangle->setOutline({0.0, StyleEntry::Transparent});
    } else {
        triangle->setOutline({1.0, StyleEntry::GraphicsItemBorderColor});
        triangle->setToolTip(collapsed ? "Expand" : "Collapse");
        // The triangle points to where a click moves the subtree's display: a collapsed top
        // expander points up and offers to expand, an expanded one points down and offers to
        // collapse.
        triangle->setTriangleDirection(collapsed ? edge.outwards : edge.inwards);

        GraphicsItemCfg::GraphicsItemFlags flags{ItemFlag::Clickable, ItemFlag::StateHandle, ItemFlag::StateStyle};
        // The three visibility conditions apply only to an expanded edge. A collapsed one goes
        // without them, and so keeps showing that there is a hidden subtree.
        triangle->setGraphicsItemFlags(
            flags.set({ItemFlag::VisIfAncSelected, ItemFlag::VisIfHovered, ItemFlag::VisIfAncHovered}, !collapsed));
    }

    // The box runs along the edge, and the equal stretches before and after the triangle centre it
    // there.
    auto layout = std::make_unique<GraphicsBoxLayoutItemCfg>(edge.isLeftOrRight() ? Orientation::Vertical
                                                                                  : Orientation::Horizontal);
    layout->addStrech(1);
    layout->addChildItem(std::move(triangle));
    layout->addStrech(1);
    return layout;
}

std::unique_ptr<GraphicsItemCfg> GraphicsHierarchicalItemBuilder::createConnectorItem(const Edge& edge) const
{
    auto connector = createPart<GraphicsEllipseItemCfg>(createConnectorItemName(edge.alignment));
    // Width and height serve as radii and change places on the vertical edges. The default of 7
    // and 5 gives an ellipse 14 wide and 10 high at the top, and one 10 wide and 14 high at the
    // left.
    connector->setRadiusX(edge.isLeftOrRight() ? m_connectorSize.getHeight() : m_connectorSize.getWidth());
    connector->setRadiusY(edge.isLeftOrRight() ? m_connectorSize.getWidth() : m_connectorSize.getHeight());
    connector->setBackgroundPainter(createStyleRef(StyleEntry::Transparent));
    connector->setOutline({1.0, StyleEntry::Transparent});
    connector->setGraphicsItemFlags({ItemFlag::Connectable, ItemFlag::StateHandle, ItemFlag::StateStyle});
    connector->setConnectionDirection(edge.direction);

    // The connector reacts to the mouse on three sides, and not inside the block.
    const auto reach = [&edge](Tip side) {
        // For the top connector, inwards is Down, so left, up and right get the default distance
        // and down gets 0.
        return side == edge.inwards ? 0.0 : GraphicsItemCfg::defaultAdditionalTriggerDistance();
    };
    connector->setAdditionalTriggerDistance(reach(Tip::Left), reach(Tip::Up), reach(Tip::Right), reach(Tip::Down));
    return connector;
}

std::unique_ptr<GraphicsItemCfg> GraphicsHierarchicalItemBuilder::createShapeItem() const
{
    constexpr int cornerRadius = 5;

    std::unique_ptr<GraphicsFilledItemCfg> shape;
    switch (m_shape) {
    case BackgroundShape::None: return nullptr;
    case BackgroundShape::Rectangle:
        // The painter is null only for now; the fill is set after the switch, for both shapes.
        shape = std::make_unique<GraphicsRectangularItemCfg>(nullptr, cornerRadius);
        shape->setGraphicsItemFlags(ItemFlag::StateStyle);
        break;
    case BackgroundShape::Ellipse: shape = std::make_unique<GraphicsEllipseItemCfg>(); break;
    // A value outside the enumeration is logged and then treated like None, whereas
    // backgroundShapeToString falls back to a rectangle.
    default: BV_LOG_ERROR(unknownBackgroundShape + numberOf(m_shape)); return nullptr;
    }
    shape->setBackgroundPainter(copyOr(m_background.get(), StyleEntry::GraphicsItemBackground));
    shape->setOutline(m_outline);
    return shape;
}

std::unique_ptr<GraphicsItemCfg> GraphicsHierarchicalItemBuilder::createContent() const
{
    auto content = createPart<GraphicsVBoxLayoutItemCfg>(m_entityName + "_cLay");
    // The limits hold even when there is no text or image, so an empty block keeps a content area
    // of at least the minimum size.
    content->setMinimumSize(m_minimumSize);
    content->setMaximumSize(m_maximumSize);
    content->setGraphicsItemFlags(ItemFlag::FwdState);
    if (!m_topText.text.empty())
        content->addChildItem(createText(m_topText, "_ttxt"));
    // Either source is enough. The parts are added from top to bottom, so this must stay between
    // the two texts.
    if (!m_image.path.empty() || !m_image.data.empty())
        content->addChildItem(createImage());
    if (!m_bottomText.text.empty())
        content->addChildItem(createText(m_bottomText, "_btxt"));
    return content;
}

std::unique_ptr<GraphicsItemCfg> GraphicsHierarchicalItemBuilder::createText(const TextInfo& info,
                                                                             const char* suffix) const
{
    // The suffix keeps the names of the two texts apart within a block.
    auto text = createPart<GraphicsTextItemCfg>(m_entityName + suffix, info.text);
    text->setTextFont(info.font);
    text->setMargins(info.margins);
    text->setTextStyle(info.pen);
    text->setAlignment(info.alignment);
    return text;
}

std::unique_ptr<GraphicsItemCfg> GraphicsHierarchicalItemBuilder::createImage() const
{
    auto image = createPart<GraphicsImageItemCfg>(m_entityName + "_cimg");
    // Path and data are both handed over, though one may be empty; no choice between them is made
    // here.
    image->setImagePath(m_image.path);
    image->setImageData(m_image.data, m_image.format);
    image->setMargins(m_image.margins);
    image->setAlignment(m_image.alignment);
    image->setMaintainAspectRatio(m_image.maintainAspectRatio);
    image->setSizePolicy(SizePolicy::Dynamic);
    return image;
}

} // namespace bv
