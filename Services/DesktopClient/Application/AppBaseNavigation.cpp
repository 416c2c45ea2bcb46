#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Views/GraphicsPickerView.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"

#include <QSignalBlocker>

namespace {

wsk::aTreeWidget& treeOf(NavigationTreeView* view)
{
    if (!view)
        throw std::runtime_error("The navigation tree does not exist yet");
    return view->getTree();
}

} // namespace

bv::UID AppBase::addNavigationTreeItem(const bv::EntityTreeItem& item)
{
    return treeOf(m_projectNavigation).add(item);
}

bv::UID AppBase::findNavigationTreeItemByName(const QString& path)
{
    return treeOf(m_projectNavigation).getItemUID(path, '/');
}

void AppBase::clearNavigationTree()
{
    treeOf(m_projectNavigation).clear(true);
}

void AppBase::clearNavigationTreeSelection()
{
    treeOf(m_projectNavigation).deselectAllItems(true);
}

void AppBase::setNavigationTreeSortingEnabled(bool enabled)
{
    treeOf(m_projectNavigation).setSortingEnabled(enabled);
}

void AppBase::setNavigationTreeMultiselectionEnabled(bool enabled)
{
    treeOf(m_projectNavigation).setMultiSelectionEnabled(enabled);
}

void AppBase::setNavigationTreeItemIcon(bv::UID item, const QIcon& icon)
{
    treeOf(m_projectNavigation).setItemIcon(item, icon);
}

void AppBase::setNavigationTreeItemText(bv::UID item, const QString& text)
{
    treeOf(m_projectNavigation).setItemText(item, text);
}

void AppBase::setNavigationTreeItemsSelected(const std::list<bv::UID>& items, bool selected, bool clearOtherSelection,
                                             bool expandParents)
{
    wsk::aTreeWidget& tree = treeOf(m_projectNavigation);
    {
        // The selection is handled once, below, and not item by item.
        const QSignalBlocker blocker(tree.getTreeWidget());
        if (clearOtherSelection)
            tree.getTreeWidget()->clearSelection();
        for (bv::UID item : items) {
            tree.setItemSelected(item, selected);
            if (expandParents)
                tree.expandAllParents(item);
        }
    }
    runSelectionHandling(bv::SelectionOrigin::User);
}

void AppBase::setNavigationTreeItemSelected(bv::UID item, bool selected)
{
    treeOf(m_projectNavigation).setItemSelected(item, selected);
}

void AppBase::setSingleNavigationTreeItemSelected(bv::UID item, bool selected)
{
    treeOf(m_projectNavigation).setSingleItemSelected(item, selected);
}

void AppBase::toggleNavigationTreeItemSelection(bv::UID item)
{
    treeOf(m_projectNavigation).toggleItemSelection(item);
}

void AppBase::expandSingleNavigationTreeItem(bv::UID item, bool expanded)
{
    treeOf(m_projectNavigation).setItemExpanded(item, expanded);
}

bool AppBase::isTreeItemExpanded(bv::UID item)
{
    return treeOf(m_projectNavigation).isItemExpanded(item);
}

bool AppBase::isTreeItemSelected(bv::UID item)
{
    return treeOf(m_projectNavigation).isItemSelected(item);
}

QVariantMap AppBase::getNavigationTreeItemScreenGeometry(bv::UID item)
{
    wsk::aTreeWidget& tree = treeOf(m_projectNavigation);
    QTreeWidgetItem* shown = tree.itemFromId(item);
    QWidget* viewport = tree.getTreeWidget()->viewport();
    if (!shown || !viewport->isVisible())
        return {};
    const QRect rect = tree.getTreeWidget()->visualItemRect(shown);
    if (rect.isEmpty())
        return {};
    const QPoint origin = viewport->mapToGlobal(rect.topLeft());
    return {{"x", origin.x()}, {"y", origin.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

QString AppBase::getNavigationTreeItemText(bv::UID item)
{
    return treeOf(m_projectNavigation).getItemText(item);
}

void AppBase::removeNavigationTreeItems(const std::list<bv::UID>& items)
{
    treeOf(m_projectNavigation).deleteItems(items);
}

std::list<bv::UID> AppBase::getSelectedNavigationTreeItems() const
{
    return m_projectNavigation ? m_projectNavigation->getTree().selectedItems() : std::list<bv::UID>();
}

void AppBase::clearPropertyGrid()
{
    if (m_propertyGrid)
        m_propertyGrid->getPropertyGrid()->clear();
}

void AppBase::clearModalPropertyGrid()
{
    if (!m_propertyGrid)
        return;
    if (!m_propertyGrid->getPropertyGrid()->getIsModal()) {
        BV_LOG_WARNING("Attempting to clear modal property grid while property grid is not modal. Ignoring...");
        return;
    }
    m_propertyGrid->getPropertyGrid()->clear();
}

bv::PropertyGridItem* AppBase::findPropertyGridItem(const std::string& groupName, const std::string& itemName)
{
    return m_propertyGrid ? m_propertyGrid->getPropertyGrid()->findItem(groupName, itemName) : nullptr;
}

void AppBase::focusPropertyGridItem(const std::string& groupName, const std::string& itemName)
{
    if (m_propertyGrid)
        m_propertyGrid->getPropertyGrid()->focusProperty(groupName, itemName);
}

void AppBase::lockPropertyGrid(bool lock)
{
    if (m_propertyGrid)
        m_propertyGrid->getPropertyGrid()->getTreeWidget()->setEnabled(!lock);
}

void AppBase::addGraphicsPickerPackage(const bv::GraphicsPickerCollectionPackage& package)
{
    if (!package.getCollections().empty())
        m_graphicsPickerManager.addCollections(package.getCollections(), package.getPickerKey());
}

void AppBase::clearGraphicsPicker()
{
    m_graphicsPickerManager.clear();
}

std::shared_ptr<QSettings> AppBase::createSettingsInstance()
{
    return std::make_shared<QSettings>("Bravine", "DesktopClient");
}

void AppBase::runSelectionHandling(bv::SelectionOrigin origin)
{
    m_selectionManager.setSelectedNavigationItems(origin, getSelectedNavigationTreeItems());
}
