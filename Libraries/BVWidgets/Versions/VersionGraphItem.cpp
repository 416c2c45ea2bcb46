/*
 * Builds the box of a version and keeps the tree of boxes together. An item is made first, then
 * given its parent, placed and connected, in that order. connectToParent also enters it in the
 * parent's list of children, on which the walks over descendants depend. The links between boxes
 * are plain pointers that the destructor undoes on both sides, so that parents and children can be
 * deleted in either order. Each box owns the line to its parent.
 */
#include "BVWidgets/Versions/VersionGraphItem.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVWidgets/GraphicsContainers/GraphicsGridLayoutItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsShapes/GraphicsInvisibleItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsRectangularItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTextItem.h"

#include <cmath>

namespace bv {

namespace {

constexpr double gapBetweenVersions = 60.0;
constexpr double rowPitch = 80.0;
constexpr const char* inletName = "In";
constexpr const char* outletName = "Out";

// Makes a tiny item that serves as the end of a connection, which connectToParent finds by its
// name.
std::unique_ptr<GraphicsItem> createVersionPort(const std::string& name, ConnectionDirection direction)
{
    auto port = std::make_unique<GraphicsInvisibleItem>();
    port->setGraphicsItemName(name);
    port->setGraphicsItemMaximumSize(1.0, 1.0);
    port->setConnectionDirection(direction);
    return port;
}

std::unique_ptr<GraphicsItem> createVersionText(const std::string& name, const std::string& text, int size,
                                                bool isActive)
{
    auto item = std::make_unique<GraphicsTextItem>();
    Font font = item->getFont();
    font.setSize(size);
    font.setBold(isActive);
    item->setGraphicsItemName(name);
    item->setGraphicsItemFlags(GraphicsItemCfg::StateStyle);
    item->setFont(font);
    item->setText(text);
    // Foreground and background change places for the active version, here and in
    // createVersionBorder. The two have to change together, or the text would take the colour of
    // its box.
    item->setTextPainter(std::make_unique<StyleRefPainter2D>(isActive ? ColorStyleValueEntry::GraphicsItemBackground
                                                                      : ColorStyleValueEntry::GraphicsItemForeground));
    return item;
}

std::unique_ptr<GraphicsItem> createVersionBorder(bool isActive)
{
    PenFCfg outline(1.0, ColorStyleValueEntry::GraphicsItemBorderColor);
    outline.setStyle(isActive ? LineStyle::Dotted : LineStyle::Solid);

    auto border = std::make_unique<GraphicsRectangularItem>();
    border->setGraphicsItemName("Border");
    border->setGraphicsItemFlags(GraphicsItemCfg::StateStyle);
    border->setGraphicsItemSizePolicy(SizePolicy::Dynamic);
    border->setOutline(outline);
    border->setBackgroundPainter(std::make_unique<StyleRefPainter2D>(
        isActive ? ColorStyleValueEntry::GraphicsItemForeground : ColorStyleValueEntry::GraphicsItemBackground));
    return border;
}

} // namespace

VersionGraphItem::VersionGraphItem(const VersionGraphVersionCfg& version, int rowIndex,
                                   const std::string& activeVersionName, GraphicsScene* scene)
    : m_version(version), m_row(rowIndex)
{
    using Cfg = GraphicsItemCfg;
    setGraphicsItemName(version.getName());
    setGraphicsItemToolTip(version.getDescription());
    setGraphicsItemFlags({Cfg::Selectable, Cfg::DoubleClickable, Cfg::StateHandle, Cfg::FwdState});
    setZValue(Cfg::defaultZValue);
    buildBox(version.getName() == activeVersionName);
    finalizeGraphicsItem();

    if (scene) {
        scene->addItem(this);
        setGraphicsScene(scene);
    }
}

VersionGraphItem::~VersionGraphItem()
{
    // Takes the children's lines away while the port that they start from still exists, and clears
    // their parent so that their own destructors do not call back into this item.
    for (VersionGraphItem* child : m_childVersions) {
        child->disconnectFromParent();
        child->setParentVersionItem(nullptr);
    }
    if (m_parentVersion)
        m_parentVersion->forgetChildVersion(this);
}

void VersionGraphItem::buildBox(bool isActive)
{
    const bool hasLabel = !m_version.getLabel().empty();
    // A version 7 with the label Final shows a small 7 above Final. Without a label, 7 takes the
    // larger text in the middle and the small one stays empty.
    auto name = createVersionText("Name", hasLabel ? m_version.getName() : std::string(), 6, isActive);
    name->setGraphicsItemMargins(0.0, 3.0, 0.0, 0.0);

    auto grid = std::make_unique<GraphicsGridLayoutItem>();
    grid->setGraphicsItemName("CentralLayout");
    grid->setGraphicsItemFlags(GraphicsItemCfg::FwdState);
    grid->setGraphicsItemMinimumSize(100.0, 50.0);
    grid->setGraphicsItemMaximumSize(grid->getGraphicsItemMaximumSize().width(), 50.0);
    grid->addItem(createVersionPort(inletName, ConnectionDirection::Left), 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addItem(std::move(name), 0, 1, Qt::AlignLeft);
    grid->addItem(createVersionText("Label", hasLabel ? m_version.getLabel() : m_version.getName(), 8, isActive), 1, 1,
                  Qt::AlignCenter);
    grid->addItem(createVersionPort(outletName, ConnectionDirection::Right), 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addItem(std::make_unique<GraphicsInvisibleItem>(), 2, 1, Qt::AlignCenter);
    // The outer rows stretch alike and so hold the middle row, with both ports, at half height.
    // Column 1 takes the spare width and pushes the ports to the edges.
    grid->getLayout()->setRowStretchFactor(0, 1);
    grid->getLayout()->setRowStretchFactor(2, 1);
    grid->getLayout()->setColumnStretchFactor(1, 1);

    addItem(createVersionBorder(isActive), false, true);
    addItem(std::move(grid), true, false);
}

void VersionGraphItem::connectToParent()
{
    if (!m_parentVersion)
        return;
    if (m_connection) {
        BV_LOG_WARNING("Connection already set");
        // Otherwise addChildVersion below would list this item twice.
        m_parentVersion->forgetChildVersion(this);
    }

    // If the filter keeps 4 and 6 but not 5, the line to 6 is thinner and broken.
    const bool skipsVersions = m_version.getDirectParentIsHidden();
    GraphicsConnectionCfg config;
    config.setLineShape(GraphicsConnectionCfg::ConnectionShape::SmoothLine);
    config.setLineStyle(PenFCfg(skipsVersions ? 0.75 : 1.0, ColorStyleValueEntry::GraphicsItemConnectionColor));
    config.setLineStyle(skipsVersions ? LineStyle::DashDotDot : LineStyle::Solid);
    config.setHandlesState(false);

    m_connection = std::make_unique<GraphicsConnectionItem>();
    m_connection->setConfiguration(config);
    m_connection->connectItems(m_parentVersion->findItem(outletName), findItem(inletName));

    // Selecting it would offer to detach it.
    m_connection->setFlag(ItemIsSelectable, false);
    if (GraphicsScene* graphScene = getGraphicsScene()) {
        graphScene->addItem(m_connection.get());
        m_connection->setGraphicsScene(graphScene);
    }
    m_parentVersion->addChildVersion(this);
}

void VersionGraphItem::disconnectFromParent()
{
    // Leaves m_parentVersion and the parent's list as they are. The destructor relies on this, as
    // it calls this method while it loops over that list.
    m_connection.reset();
}

void VersionGraphItem::setIsInActiveBranch()
{
    if (m_connection)
        m_connection->setLinePainter(createSelectionBorderPainter());
}

std::vector<VersionGraphItem*> VersionGraphItem::withDescendants()
{
    std::vector<VersionGraphItem*> items{this};
    // Goes by index, because insert may move the vector's storage. The reference to the children
    // stays valid, since their list is inside the item. If 1 has the children 2 and 5, and 2 has
    // 3, the order is 1, 2, 5, 3.
    for (size_t next = 0; next < items.size(); ++next) {
        const std::list<VersionGraphItem*>& children = items[next]->m_childVersions;
        items.insert(items.end(), children.begin(), children.end());
    }
    return items;
}

int VersionGraphItem::getMaxRowIndex() const
{
    int row = m_row;
    // Starts from the children, because withDescendants is not const and cannot be called on this
    // item here.
    for (VersionGraphItem* child : m_childVersions) {
        for (const VersionGraphItem* item : child->withDescendants())
            row = std::max(row, item->m_row);
    }
    return row;
}

void VersionGraphItem::updateVersionPositionAndSize()
{
    for (VersionGraphItem* item : withDescendants()) {
        const VersionGraphItem* parent = item->m_parentVersion;
        // The parent has its place by now, as withDescendants puts it first; the parent of the
        // starting item must have been placed before the call. After a parent at 0 that is 100
        // wide, the next box is at 160, and in row 2 its y is 160 too.
        const double left = parent ? parent->x() + parent->getCurrentSize().width() + gapBetweenVersions : 0.0;
        item->setPos(std::trunc(left), item->m_row * rowPitch);
    }
}

} // namespace bv
