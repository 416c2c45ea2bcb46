/*
 * Keeps the tree of designed items, the lookup by name and the drawing view in step, and exports
 * the items as one configuration. The text of a tree entry is the key into m_itemsByName, so the
 * two must change together; m_items holds the same items in the order they were added, which is
 * the order of export. Selection changes run through slotSelectionChanged, which copies the tree's
 * selection to the view and gives the property grid to a single selected entry. Methods that
 * change many entries set m_selectionBlocked meanwhile and call that slot once at the end.
 */
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigation.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerExportConfig.h"
#include "BVItemDesigner/Items/GraphicsItemDesignerItemBase.h"
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigationRoot.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"
#include "BVWidgets/Graphics/GraphicsItem.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Trees/TreeWidgetItemInfo.h"

#include <QKeyEvent>

#include <limits>

GraphicsItemDesignerNavigation::GraphicsItemDesignerNavigation(GraphicsItemDesigner* designer, QWidget* parent)
    : bv::TreeWidget(parent), m_designer(designer), m_root(new GraphicsItemDesignerNavigationRoot(designer))
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_root->setIcon(0, bv::IconManager::getIcon("GraphicsEditor/Root.png"));
    m_root->setNavigation(this);
    // The tree takes ownership of the root entry here.
    addTopLevelItem(m_root);
    m_root->setExpanded(true);
    // Connected last, so that setting up the root entry cannot trigger the slot.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &GraphicsItemDesignerNavigation::slotSelectionChanged);
}

void GraphicsItemDesignerNavigation::addDesignerItem(GraphicsItemDesignerItemBase* item, bool keepName)
{
    bv::GraphicsItem* graphics = item->getGraphicsItem();
    QString name = keepName ? QString::fromStdString(graphics->getGraphicsItemName()) : item->getDefaultItemName();
    // Looks for a free name: with "Rect" and "Rect_1" taken, the next rectangle becomes "Rect_2".
    // A kept name that is already taken is not extended but replaced by one built from the kind,
    // so a second "Door" becomes "Rect_1" if that is free.
    for (int suffix = 1; m_itemsByName.contains(name); ++suffix) {
        name = item->getDefaultItemName() + "_" + QString::number(suffix);
    }
    // The final name must be set before createNavigationInformation is called below, as that reads
    // it.
    graphics->setGraphicsItemName(name.toStdString());
    item->setNavigation(this);
    item->setDrawPreview(false);
    item->setLastPosition(graphics->getQGraphicsItem()->pos());
    m_items.push_back(item);
    m_itemsByName[name] = item;

    const bv::TreeWidgetItemInfo info = item->createNavigationInformation();
    // Passing the root as parent appends the entry to it and makes the root its owner.
    auto* entry = new QTreeWidgetItem(m_root);
    entry->setText(0, name);
    entry->setIcon(0, info.getIcon());
    m_root->setExpanded(true);
    item->setNavigationItem(entry);
}

void GraphicsItemDesignerNavigation::removeDesignerItems(const QStringList& names)
{
    for (const QString& name : names) {
        const auto found = m_itemsByName.find(name);
        if (found == m_itemsByName.end()) {
            // Unknown names, and repeated ones whose item is already gone, are skipped silently.
            continue;
        }
        GraphicsItemDesignerItemBase* item = found->second;
        // Called while the item is still registered and still has its tree entry.
        item->aboutToBeRemoved();
        QTreeWidgetItem* entry = item->getNavigationItem();
        if (m_currentHandler == item) {
            // Forgotten here so that the closing slotSelectionChanged does not call
            // unsetPropertyGrid on an item that has been removed. The slot clears the grid in any
            // case.
            m_currentHandler = nullptr;
        }
        m_items.remove(item);
        m_itemsByName.erase(found);
        // Deleting a selected entry changes the tree's selection. The block keeps the slot from
        // running halfway through the removal.
        m_selectionBlocked = true;
        delete entry;
        m_selectionBlocked = false;
        // Comes last for each item, because the item is still needed to obtain the identifier and
        // is not used afterwards.
        m_designer->getView()->removeItem(item->getGraphicsItem()->getGraphicsItemUid());
    }
    slotSelectionChanged();
}

void GraphicsItemDesignerNavigation::removeSelectedDesignerItems()
{
    // The names are collected first because the removal deletes the entries being read. The root
    // is left out, as it stands for no designed item.
    QStringList names;
    for (const QTreeWidgetItem* entry : selectedItems()) {
        if (entry != m_root) {
            names.append(entry->text(0));
        }
    }
    removeDesignerItems(names);
}

void GraphicsItemDesignerNavigation::removeAllDesignerItems()
{
    // Empties the lookup before the view is touched, so no name can lead to an item that is being
    // removed. The local copy keeps the pointers for the loop.
    const std::map<QString, GraphicsItemDesignerItemBase*> items = std::exchange(m_itemsByName, {});
    m_items.clear();
    m_selectionBlocked = true;
    m_currentHandler = nullptr;
    deselectAll();
    for (const auto& [name, item] : items) {
        m_designer->getView()->removeItem(item->getGraphicsItem()->getGraphicsItemUid());
    }
    while (m_root->childCount() > 0) {
        // takeChild detaches the entry and passes its ownership to the caller, which therefore has
        // to delete it.
        delete m_root->takeChild(0);
    }
    m_selectionBlocked = false;
    slotSelectionChanged();
}

std::list<GraphicsItemDesignerItemBase*> GraphicsItemDesignerNavigation::getCurrentDesignerSelection() const
{
    // Stays empty if only the root is selected. An entry whose text is not a known key is logged
    // and left out.
    std::list<GraphicsItemDesignerItemBase*> selection;
    for (const QTreeWidgetItem* entry : selectedItems()) {
        if (entry == m_root) {
            continue;
        }
        if (const auto found = m_itemsByName.find(entry->text(0)); found != m_itemsByName.end()) {
            selection.push_back(found->second);
        } else {
            BV_LOG_AS("GraphicsItemDesignerNavigation::getCurrentDesignerSelection", bv::ERROR_LOG,
                      "Unknown item \"" + entry->text(0).toStdString() + "\"");
        }
    }
    return selection;
}

void GraphicsItemDesignerNavigation::setCurrentSelection(const QStringList& names)
{
    m_selectionBlocked = true;
    deselectAll();
    // The flag only stops this class's own slot; blocking signals also keeps other listeners from
    // seeing each intermediate selection.
    blockSignals(true);
    for (const QString& name : names) {
        if (const auto found = m_itemsByName.find(name); found != m_itemsByName.end()) {
            found->second->getNavigationItem()->setSelected(true);
        } else {
            BV_LOG_AS("GraphicsItemDesignerNavigation::setCurrentSelection", bv::ERROR_LOG,
                      "Invalid item \"" + name.toStdString() + "\"");
        }
    }
    blockSignals(false);
    // Must be cleared before the slot is called, which would otherwise return at once and leave
    // the view and the grid unchanged.
    m_selectionBlocked = false;
    slotSelectionChanged();
}

bool GraphicsItemDesignerNavigation::updateItemName(const QString& oldName, const QString& newName)
{
    constexpr char origin[] = "GraphicsItemDesignerNavigation::updateItemName";
    const auto found = m_itemsByName.find(oldName);
    if (found == m_itemsByName.end()) {
        BV_LOG_AS(origin, bv::WARNING_LOG, "Item does not exist \"" + oldName.toStdString() + "\"");
        return false;
    }
    // Also refuses a new name equal to the old one, since that key exists. All checks come before
    // the first change, so a failure leaves tree and lookup as they were.
    if (m_itemsByName.contains(newName)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Item already exists \"" + newName.toStdString() + "\"");
        return false;
    }
    QTreeWidgetItem* entry = findItemByText(m_root, oldName);
    if (!entry) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Tree item not found");
        return false;
    }
    entry->setText(0, newName);
    // The pointer is copied out first, because erasing the element invalidates the iterator.
    GraphicsItemDesignerItemBase* item = found->second;
    m_itemsByName.erase(found);
    m_itemsByName[newName] = item;
    return true;
}

std::unique_ptr<bv::GraphicsItemCfg>
GraphicsItemDesignerNavigation::generateConfig(const GraphicsItemDesignerExportConfig& config) const
{
    constexpr char origin[] = "GraphicsItemDesignerNavigation::generateConfig";
    if (m_items.empty()) {
        BV_LOG_AS(origin, bv::WARNING_LOG, "No items to export");
        return nullptr;
    }
    std::unique_ptr<bv::GraphicsItemCfg> result;
    if (m_items.size() == 1) {
        const bv::GraphicsItemCfg* source = m_items.front()->getGraphicsItem()->getConfiguration();
        if (!source) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "Item has no config");
            return nullptr;
        }
        // A single item is exported directly, without a group around it. It is a copy, so
        // resetting its position below does not move the designed item.
        result = source->createCopy();
    } else {
        auto group = std::make_unique<bv::GraphicsGroupItemCfg>();
        group->setName("<null>");
        std::list<std::unique_ptr<bv::GraphicsItemCfg>> children;
        for (GraphicsItemDesignerItemBase* item : m_items) {
            const bv::GraphicsItemCfg* source = item->getGraphicsItem()->getConfiguration();
            if (!source) {
                BV_LOG_AS(origin, bv::ERROR_LOG,
                          "Item has no config { \"ItemName\": \"" + item->getGraphicsItem()->getGraphicsItemName() +
                              "\" }");
                // One item without a configuration stops the whole export; no partial group is
                // returned.
                return nullptr;
            }
            children.push_back(source->createCopy());
        }
        // Shifts all children by the same amount, so that the smallest x and y become 0 and their
        // relative places remain. Children at (40, 30) and (100, 10) have the minimum (40, 10) and
        // end at (0, 20) and (60, 0).
        if (config.getFlags().has(GraphicsItemDesignerExportConfig::AutoAlign)) {
            constexpr double largest = std::numeric_limits<double>::max();
            double minX = largest;
            double minY = largest;
            double maxX = std::numeric_limits<double>::lowest();
            double maxY = maxX;
            for (const auto& child : children) {
                minX = std::min(minX, child->getPosition().getX());
                minY = std::min(minY, child->getPosition().getY());
                maxX = std::max(maxX, child->getPosition().getX());
                maxY = std::max(maxY, child->getPosition().getY());
            }
            // The rectangle spans only the children's positions; their sizes play no part.
            if (!bv::RectD(bv::Point2DD(minX, minY), bv::Point2DD(maxX, maxY)).isValid()) {
                BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid item rect");
                return nullptr;
            }
            for (const auto& child : children) {
                child->setPosition(child->getPosition().getX() - minX, child->getPosition().getY() - minY);
            }
        }
        for (auto& child : children) {
            // Hands each copy over to the group, so the pointers in the list are empty afterwards.
            group->addItem(std::move(child));
        }
        result = std::move(group);
    }
    // Applies to the single item or the group as a whole. Without AutoAlign, the children inside a
    // group keep the positions they had in the drawing.
    result->setPosition(0.0, 0.0);
    return result;
}

void GraphicsItemDesignerNavigation::slotSelectionChanged()
{
    if (m_selectionBlocked) {
        return;
    }
    bv::PropertyGrid* grid = m_designer->getPropertyGrid();
    grid->clear();
    if (m_currentHandler) {
        // The previous handler is released before a new one is chosen, so at most one holds the
        // grid.
        m_currentHandler->unsetPropertyGrid();
        m_currentHandler = nullptr;
    }
    const QList<QTreeWidgetItem*> selected = selectedItems();
    GraphicsItemDesignerView* view = m_designer->getView();
    // The view's selection is rebuilt from scratch with its reporting suspended, so that these
    // steps are not reported as selections of their own. The returns further down come only after
    // reporting has been resumed.
    view->setSelectionReportingSuspended(true);
    view->getGraphicsScene()->deselectAll();
    for (const QTreeWidgetItem* entry : selected) {
        if (entry == m_root) {
            continue;
        }
        if (const auto found = m_itemsByName.find(entry->text(0)); found != m_itemsByName.end()) {
            found->second->getGraphicsItem()->setGraphicsItemSelected(true);
        } else {
            BV_LOG_AS("GraphicsItemDesignerNavigation::slotSelectionChanged", bv::ERROR_LOG,
                      "Unknown item \"" + entry->text(0).toStdString() + "\"");
        }
    }
    view->setSelectionReportingSuspended(false);

    // With no entry or several selected, the grid stays empty and there is no current handler.
    if (selected.size() != 1) {
        return;
    }
    // The root is not in the lookup, so it is tested first; it can fill the grid like an item.
    if (selected.front() == m_root) {
        m_currentHandler = m_root;
    } else if (const auto found = m_itemsByName.find(selected.front()->text(0)); found != m_itemsByName.end()) {
        m_currentHandler = found->second;
    } else {
        BV_LOG_AS("GraphicsItemDesignerNavigation::slotSelectionChanged", bv::DETAILED_LOG, "Unknown item selected");
        return;
    }
    m_currentHandler->setPropertyGrid(grid);
}

void GraphicsItemDesignerNavigation::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        removeSelectedDesignerItems();
    }
    // The base class receives the key in every case, including Delete after the removal.
    bv::TreeWidget::keyPressEvent(event);
}
