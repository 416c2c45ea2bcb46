/*
 * Turns the collected settings into a new tree of item configurations for one flow block.
 * createGraphicsItem lays a column over a rounded frame; the column holds the title bar and, below
 * it, the body with a grid of connectors at each side. Connectors added by name start as copies of
 * a default style, and each fills its own row of a grid. Building is const and hands out copies of
 * the title painters, so one builder can build several trees. In each stack the item added first
 * lies behind the later ones.
 */
#include "BVGui/GraphicsBuilders/GraphicsFlowItemBuilder.h"

#include "BVGui/GraphicsBuilders/BlockParts.h"
#include "BVGui/GraphicsItems/GraphicsImageItemCfg.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"
#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"
#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"
#include "BVGui/Painters/RadialGradientPainter2D.h"

namespace bv {

namespace {

Color gray(int level)
{
    return {level, level, level};
}

std::unique_ptr<Painter2D> createTitleGradient(std::vector<GradientPainterStop2D> stops)
{
    auto gradient = std::make_unique<RadialGradientPainter2D>();
    // Stops are fractions of the radius, so the one at 0.8 lies 0.8 * 2.5 = 2 from the centre and
    // its circle passes through (0, 0). The sharp changes between 0.75 and 0.9 fall at distances
    // from 1.875 to 2.25. Past the radius the stops repeat in mirrored order.
    gradient->setCenterPoint({0, 2});
    gradient->setCenterRadius(2.5);
    gradient->setSpread(GradientSpread::Reflect);
    gradient->setStops(std::move(stops));
    return gradient;
}

// Shared by the block and its title bar, so that their corners and outlines stay alike.
std::unique_ptr<GraphicsItemCfg> createRoundedFrame(std::string name, std::unique_ptr<Painter2D> background)
{
    auto frame = createPart<GraphicsRectangularItemCfg>(std::move(name), std::move(background), 5);
    frame->setOutline({1.0, StyleEntry::GraphicsItemBorderColor});
    frame->setSizePolicy(SizePolicy::Dynamic);
    frame->setGraphicsItemFlags(ItemFlag::StateStyle);
    return frame;
}

} // namespace

GraphicsFlowItemBuilder::GraphicsFlowItemBuilder()
{
    // A new block has a fixed dark title bar with light text. Either part returns to the colour
    // style only when its painter is set to null.
    setTitleBackgroundColor(gray(70));
    setDefaultTitleForegroundGradient();
    m_defaultConnectorStyle.setTextColor(DefaultColor::White);
}

std::unique_ptr<GraphicsItemCfg> GraphicsFlowItemBuilder::createGraphicsItem() const
{
    auto layout = createPart<GraphicsVBoxLayoutItemCfg>(m_name + "_mLay");
    layout->setMinimumSize(50, 80);
    // Each container from the root down to the title frame carries FwdState, and the two frames
    // carry StateStyle. The body's containers have no such flag, since the connector figures have
    // StateHandle and StateStyle of their own.
    layout->setGraphicsItemFlags(ItemFlag::FwdState);
    layout->addChildItem(createTitleBar());
    layout->addChildItem(createBody(), 1);

    auto root = createPart<GraphicsStackItemCfg>(m_name);
    root->setTitle(m_title);
    root->setToolTip(m_toolTip);
    root->setGraphicsItemFlags(
        {ItemFlag::Moveable, ItemFlag::Selectable, ItemFlag::SnapTL, ItemFlag::StateHandle, ItemFlag::FwdState});
    root->addItemTop(createRoundedFrame(m_name + "_bor", createStyleRef(StyleEntry::GraphicsItemBackground)), false,
                     true);
    root->addItemTop(std::move(layout), true, false);
    return root;
}

void GraphicsFlowItemBuilder::setTitleBackgroundGradientColor(const Color& color)
{
    // Replaces any title background set before. The given colour sits at the centre and blends
    // into gray(50) at 0.75; the stops after that are the same for every colour.
    m_titleBackground =
        createTitleGradient({{0.0, color}, {0.75, gray(50)}, {0.8, gray(30)}, {0.85, gray(230)}, {0.9, gray(50)}});
}

void GraphicsFlowItemBuilder::setDefaultTitleForegroundGradient()
{
    m_titleForeground = createTitleGradient(
        {{0.0, gray(255)}, {0.75, gray(255)}, {0.8, gray(230)}, {0.85, gray(25)}, {0.9, gray(255)}});
}

GraphicsFlowItemConnector GraphicsFlowItemBuilder::createConnector(const std::string& name, const std::string& text,
                                                                   ConnectorFigure figure,
                                                                   const std::optional<Color>& color) const
{
    // A copy, so later changes to the default style do not reach connectors that were already
    // added. Tool tip, font and outline painter come from the default unchanged.
    GraphicsFlowItemConnector connector = m_defaultConnectorStyle;
    connector.setName(name);
    connector.setText(text);
    connector.setFigure(figure);
    // Without a colour, the fill painter of the default style stays in force, if it has one.
    if (color)
        connector.setCustomPrimaryPainter(std::make_unique<FillPainter2D>(*color));
    return connector;
}

std::unique_ptr<GraphicsItemCfg> GraphicsFlowItemBuilder::createTitleBar() const
{
    auto frame =
        createRoundedFrame(m_name + "_tBor", copyOr(m_titleBackground.get(), StyleEntry::GraphicsItemBackground));

    auto bar = createPart<GraphicsStackItemCfg>(m_name + "_tStack");
    bar->setGraphicsItemFlags(ItemFlag::FwdState);
    bar->addItemTop(std::move(frame), false, true);
    bar->addItemTop(createTitleRow(), true, false);
    return bar;
}

std::unique_ptr<GraphicsItemCfg> GraphicsFlowItemBuilder::createTitleRow() const
{
    auto row = createPart<GraphicsHBoxLayoutItemCfg>(m_name + "_tLay");

    // Each side without an image gets a stretch instead. With no images the title is centred
    // between two stretches; with only a left image the row is image, title, stretch, and the
    // title stays next to the image.
    if (m_leftTitleImagePath.empty()) {
        row->addStrech(1);
    } else {
        auto image = createPart<GraphicsImageItemCfg>(m_name + "_titLImg");
        image->setImagePath(m_leftTitleImagePath);
        image->setFixedSize(16, 16);
        image->setMargins(5, 0, 0, 0);
        row->addChildItem(std::move(image));
    }

    auto title = createPart<GraphicsTextItemCfg>(m_name + "_tit", m_title);
    title->setTextPainter(copyOr(m_titleForeground.get(), StyleEntry::GraphicsItemForeground));
    title->setMinimumSize(10, 22);
    // The gap of 5 is needed only towards an image. With only a left image the margins are 5, 0,
    // 0, 0.
    title->setMargins(m_leftTitleImagePath.empty() ? 0 : 5, 0, m_rightTitleImagePath.empty() ? 0 : 5, 0);
    row->addChildItem(std::move(title));

    if (m_rightTitleImagePath.empty()) {
        row->addStrech(1);
    } else {
        auto image = createPart<GraphicsImageItemCfg>(m_name + "_titRImg");
        image->setImagePath(m_rightTitleImagePath);
        image->setMaximumSize(22, 22);
        image->setMargins(0, 0, 5, 0);
        row->addChildItem(std::move(image));
    }
    return row;
}

std::unique_ptr<GraphicsItemCfg> GraphicsFlowItemBuilder::createBody() const
{
    // The test of the path matters: in OnStack mode without an image the plain row is returned,
    // and the stack is never given a null image.
    const bool imageIsBehind = !m_imagePath.empty() && m_imageInsertMode == OnStack;

    // Where no image lies between the columns, a spacer does.
    auto row = createPart<GraphicsHBoxLayoutItemCfg>(m_name + "_cLay");
    row->addChildItem(createConnectorColumn(true));
    row->addChildItem(imageIsBehind ? nullptr : createBackgroundImage(), 1);
    row->addChildItem(createConnectorColumn(false));
    if (!imageIsBehind)
        return row;

    auto stack = createPart<GraphicsStackItemCfg>(m_name + "_cStack");
    // The image goes in before the row, which keeps the connectors and their texts in front of it.
    stack->addItemTop(createBackgroundImage(), false, true);
    stack->addItemTop(std::move(row), true, false);
    return stack;
}

std::unique_ptr<GraphicsItemCfg> GraphicsFlowItemBuilder::createConnectorColumn(bool isLeft) const
{
    const std::vector<GraphicsFlowItemConnector>& connectors = isLeft ? m_left : m_right;
    const int count = static_cast<int>(connectors.size());

    // A stretched last row keeps the connectors at the top.
    auto grid = createPart<GraphicsGridLayoutItemCfg>(m_name + (isLeft ? "_lcLay" : "_rcLay"), count + 1, 2);
    // Three connectors give four rows, of which row 3 is the stretched one. Without connectors the
    // grid still has one row, so its size is never zero.
    grid->setRowStretch(count, 1);
    // The column with the texts takes the spare width. It must match addToGrid, which puts the
    // figure in column 0 on the left side and in column 1 on the right.
    grid->setColumnStretch(isLeft ? 1 : 0, 1);
    for (int row = 0; row < count; ++row)
        connectors[row].addToGrid(row, *grid, isLeft);
    return grid;
}

std::unique_ptr<GraphicsItemCfg> GraphicsFlowItemBuilder::createBackgroundImage() const
{
    if (m_imagePath.empty())
        return nullptr;

    auto image = createPart<GraphicsImageItemCfg>(m_name + "_cImg");
    image->setImagePath(m_imagePath);
    image->setMargins(m_imageMargins);
    image->setSizePolicy(SizePolicy::Dynamic);
    image->setAlignment(m_imageAlignment);
    image->setMaintainAspectRatio(m_imageMaintainsAspectRatio);
    return image;
}

} // namespace bv
