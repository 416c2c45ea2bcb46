/*
 * Builds a circuit element as a tree of item descriptions: a root stack holds a 3 x 3 grid with
 * the body in the middle cell, pin layouts in the side cells and nothing in the corners. Starting
 * from createGraphicsItem, one entry of a static side table at a time goes to createSideLayout,
 * which calls createPinItem for each connector of that side. The builder's fields are only read
 * and its painters are copied, so one builder can produce several independent trees.
 */
#include "BVGui/GraphicsBuilders/GraphicsCircuitItemBuilder.h"

#include "BVGui/GraphicsBuilders/BlockParts.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGridLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsLineItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"

namespace bv {

/// Where the pins of one side go in the 3 x 3 grid around the body, and how each of them is laid out.
struct GraphicsCircuitItemBuilder::Side {
    ConnectorSide side;
    // Appended to the builder's name to name the side's layout.
    const char* suffix;
    int row;
    int column;
    // The edge of the side's cell that faces the body. Pins and their titles are aligned to it, so
    // the left side has Right here.
    Alignment towardsBody;
    ConnectionDirection direction;
    // This and the other positions are relative to the pin's own group, not to the grid.
    Point2DD circlePosition;
    Point2DD linePosition;
    Point2DD lineFrom;
    Point2DD lineTo;
    Point2DD titlePosition;

    // Left and right pins sit in the middle row, top and bottom pins in rows 0 and 2.
    bool isLeftOrRight() const { return row == 1; }
};

std::unique_ptr<GraphicsItemCfg> GraphicsCircuitItemBuilder::createGraphicsItem() const
{
    using enum ConnectorSide;
    using Direction = ConnectionDirection;
    // Lines overshoot their group by 4.5 towards the body. A left line starts at x = 5 and runs
    // 24.5 to x = 29.5 in a group 25 wide; a right one begins at x = -4.5.
    static const Side sides[] = {
        {Top, "_topLay", 0, 1, Alignment::Bottom, Direction::Up, {5, 0}, {10, 5}, {0, 0}, {0, 24.5}, {12, 5}},
        {Bottom, "_bottomLay", 2, 1, Alignment::Top, Direction::Down, {5, 15}, {10, 0}, {0, -4.5}, {0, 20}, {12, 0}},
        {Left, "_leftLay", 1, 0, Alignment::Right, Direction::Left, {0, 5}, {5, 10}, {0, 0}, {24.5, 0}, {10, 11}},
        {Right, "_rightLay", 1, 2, Alignment::Left, Direction::Right, {15, 5}, {0, 10}, {-4.5, 0}, {20, 0}, {0, 11}},
    };

    auto grid = createPart<GraphicsGridLayoutItemCfg>(m_name + "_grid", 3, 3);
    // The flag is on each container from the root through the grid to the body stack, and the
    // frame at the end has StateStyle. A container inserted on that path needs it too.
    grid->setGraphicsItemFlags(ItemFlag::FwdState);
    // Only the middle row and column get a stretch, so spare room goes to the body and not to the
    // pins.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    grid->addChildItem(1, 1, createBody());
    for (const Side& side : sides)
        grid->addChildItem(side.row, side.column, createSideLayout(side));

    auto root = createPart<GraphicsStackItemCfg>(m_name);
    root->setTitle(m_title);
    root->setToolTip(m_toolTip);
    root->setGraphicsItemFlags({ItemFlag::Moveable, ItemFlag::Selectable, ItemFlag::UserTransform,
                                ItemFlag::DoubleClickable, ItemFlag::SnapTL, ItemFlag::StateHandle,
                                ItemFlag::FwdState});
    root->addItemTop(std::move(grid), true, false);
    return root;
}

std::unique_ptr<GraphicsItemCfg> GraphicsCircuitItemBuilder::createBody() const
{
    auto frame = createPart<GraphicsRectangularItemCfg>(m_name + "_body");
    // Copies keep the painters in the builder; moving them out would leave later trees without
    // them.
    frame->setBackgroundPainter(copyOr(m_backgroundPainter.get(), StyleEntry::GraphicsItemBackground));
    frame->setOutline({1.5, copyOr(m_borderPainter.get(), StyleEntry::GraphicsItemBorderColor)});
    frame->setCornerRadius(static_cast<int>(m_cornerRadius));
    frame->setSizePolicy(SizePolicy::Dynamic);
    frame->setGraphicsItemFlags(ItemFlag::StateStyle);

    auto content = createPart<GraphicsVBoxLayoutItemCfg>(m_name + "_bodyVBox");
    content->setMinimumSize(m_minimumSize);
    content->addChildItem(createTitleRow());
    // Takes up the spare height below the title row, which keeps the title at the top of the body.
    content->addStrech(1);

    auto body = createPart<GraphicsStackItemCfg>(m_name + "_bodyStack");
    body->setMinimumSize(m_minimumSize);
    body->setGraphicsItemFlags(ItemFlag::FwdState);
    // The frame goes in before the content, so that its background does not cover the title.
    body->addItemTop(std::move(frame), false, true);
    body->addItemTop(std::move(content), true, false);
    return body;
}

std::unique_ptr<GraphicsItemCfg> GraphicsCircuitItemBuilder::createTitleRow() const
{
    Font font;
    font.setSize(10);
    font.setBold(true);

    auto title = createPart<GraphicsTextItemCfg>(m_name + "_centerTitle", m_title);
    title->setMargins(10, 6, 10, 0);
    title->setTextFont(font);
    title->setTextPainter(copyOr(m_titlePainter.get(), StyleEntry::GraphicsItemForeground));

    auto row = createPart<GraphicsHBoxLayoutItemCfg>(m_name + "_titleHBox");
    // Equal stretches before and after the title centre it.
    row->addStrech(1);
    row->addChildItem(std::move(title));
    row->addStrech(1);
    return row;
}

std::unique_ptr<GraphicsItemCfg> GraphicsCircuitItemBuilder::createSideLayout(const Side& side) const
{
    auto layout = createPart<GraphicsBoxLayoutItemCfg>(m_name + side.suffix);
    layout->setOrientation(side.isLeftOrRight() ? Orientation::Vertical : Orientation::Horizontal);
    layout->setAlignment(side.towardsBody);
    // Together with the stretch after the loop this centres the pins along the side.
    layout->addStrech(1);

    // Needed because the layout already holds a stretch and cannot itself tell whether a pin was
    // added.
    bool hasPins = false;
    // Each side scans all connectors and picks its own, which preserves the order of addition
    // within a side.
    for (const GraphicsCircuitConnector& connector : m_connectors) {
        if (connector.getSide() == side.side) {
            layout->addChildItem(createPinItem(connector, side));
            hasPins = true;
        }
    }
    layout->addStrech(1);
    // For a side without pins the prepared layout is destroyed on return.
    return hasPins ? std::move(layout) : nullptr;
}

std::unique_ptr<GraphicsItemCfg> GraphicsCircuitItemBuilder::createPinItem(const GraphicsCircuitConnector& connector,
                                                                           const Side& side)
{
    auto line = createPart<GraphicsLineItemCfg>(connector.getName() + "_line");
    // The colour is fixed; neither the builder's painters nor the colour style affects it.
    line->setLineStyle({1.5, Color(255, 0, 0)});
    line->setPosition(side.linePosition);
    line->setFrom(side.lineFrom);
    line->setTo(side.lineTo);
    line->setMaximumSize(side.isLeftOrRight() ? Size2DD(20, 10) : Size2DD(10, 20));

    // The circle bears the bare connector name because connections refer to the pin by it, and it
    // alone is Connectable. The builder's name is not part of it.
    auto circle =
        createPart<GraphicsEllipseItemCfg>(connector.getName(), 5.0, 5.0, createStyleRef(StyleEntry::Transparent));
    circle->setToolTip(connector.getToolTip());
    // With the fill transparent as well, the circle serves as a connection point without being
    // seen.
    circle->setOutline({0.0, StyleEntry::Transparent});
    circle->setGraphicsItemFlags({ItemFlag::Connectable, ItemFlag::SnapTL});
    circle->setAdditionalTriggerDistance(10);
    circle->setPosition(side.circlePosition);
    circle->setConnectionDirection(side.direction);

    auto title = createPart<GraphicsTextItemCfg>(connector.getName() + "_title", connector.getText());
    title->setToolTip(connector.getToolTip());
    title->setTextFont(connector.getFont());
    title->setTextPainter(createStyleRef(StyleEntry::GraphicsItemForeground));
    title->setPosition(side.titlePosition);
    title->setAlignment(side.towardsBody);

    auto pin = createPart<GraphicsGroupItemCfg>(connector.getName() + "_pinGroup");
    pin->setAlignment(side.towardsBody);
    // 25 along the way to the body and 20 across it: three left pins take 3 x 20 = 60 in height,
    // before any spacing.
    pin->setFixedSize(side.isLeftOrRight() ? Size2DD(25, 20) : Size2DD(20, 25));
    pin->addItem(std::move(line));
    pin->addItem(std::move(circle));
    pin->addItem(std::move(title));
    return pin;
}

} // namespace bv
