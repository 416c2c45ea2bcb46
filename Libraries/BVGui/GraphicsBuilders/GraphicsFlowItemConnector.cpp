/*
 * Builds the two items that show one connector of a flow block, its figure and its text, and
 * places them in a grid row supplied by the caller. The figure is made first, by shape, and then
 * gets its name, flags and direction according to the side of the block. Nothing in the connector
 * changes, so it can be added to several grids.
 */
#include "BVGui/GraphicsBuilders/GraphicsFlowItemConnector.h"

#include "BVGui/GraphicsBuilders/BlockParts.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

/// The pointed figures are numbered shape by shape, each in four directions.
std::unique_ptr<GraphicsTriangleItemCfg> createTriangleItem(GraphicsFlowItemConnector::ConnectorFigure figure)
{
    using enum GraphicsTriangleItemCfg::TriangleDirection;
    using enum GraphicsTriangleItemCfg::TriangleShape;
    constexpr std::array directions{Right, Left, Up, Down};
    constexpr std::array shapes{Triangle, Kite, IceCone};

    // Relies on the enumerators from TriangleRight to IceConeDown being consecutive and in the
    // order of both arrays. KiteUp is 7, so the index is 7 - 1 = 6: 6 % 4 = 2 gives Up and 6 / 4 =
    // 1 gives Kite.
    const size_t index = figure - GraphicsFlowItemConnector::TriangleRight;
    return std::make_unique<GraphicsTriangleItemCfg>(directions[index % directions.size()],
                                                     shapes[index / directions.size()]);
}

} // namespace

void GraphicsFlowItemConnector::addToGrid(int row, GraphicsGridLayoutItemCfg& grid, bool isLeft) const
{
    const Alignment outwards = isLeft ? Alignment::Left : Alignment::Right;

    std::unique_ptr<GraphicsItemCfg> item = createConnectorItem();
    // The name is used without the block's prefix, as connections look for exactly this name.
    item->setName(m_name);
    item->setToolTip(m_toolTip);
    item->setGraphicsItemFlags({ItemFlag::Connectable, ItemFlag::StateHandle, ItemFlag::StateStyle});
    item->setAdditionalTriggerDistance(GraphicsItemCfg::defaultAdditionalTriggerDistance());
    item->setAlignment(outwards);
    // Only the connection direction and the alignment depend on the side. A TriangleRight points
    // right in both columns.
    item->setConnectionDirection(isLeft ? ConnectionDirection::Left : ConnectionDirection::Right);

    auto title = createPart<GraphicsTextItemCfg>(m_name + "_ctit", m_text);
    title->setToolTip(m_toolTip);
    title->setTextPainter(createStyleRef(StyleEntry::GraphicsItemForeground));
    title->setTextFont(m_font);
    title->setAlignment(outwards);

    grid.addChildItem(row, isLeft ? 0 : 1, std::move(item));
    grid.addChildItem(row, isLeft ? 1 : 0, std::move(title));
}

std::unique_ptr<GraphicsItemCfg> GraphicsFlowItemConnector::createConnectorItem() const
{
    const Size2DD size(10, 10);

    // Held as a filled item so that size, fill and outline are set once below for all shapes.
    std::unique_ptr<GraphicsFilledItemCfg> item;
    if (m_figure == Square) {
        auto square = std::make_unique<GraphicsRectangularItemCfg>();
        square->setSize(size);
        item = std::move(square);
    } else if (m_figure == Circle) {
        // The ellipse takes radii, here 5 and 5, where the square takes its full size.
        item = std::make_unique<GraphicsEllipseItemCfg>(size.getWidth() / 2, size.getHeight() / 2);
    } else if (m_figure >= TriangleRight && m_figure <= IceConeDown) {
        item = createTriangleItem(m_figure);
    } else {
        // Throws, so the code below never meets a null item.
        refuseName("Unknown connector type");
    }

    item->setFixedSize(size);
    item->setBackgroundPainter(copyOr(m_primaryPainter.get(), StyleEntry::GraphicsItemConnectableBackground));
    item->setOutline({1.0, copyOr(m_secondaryPainter.get(), StyleEntry::GraphicsItemBorderColor)});
    return item;
}

} // namespace bv
