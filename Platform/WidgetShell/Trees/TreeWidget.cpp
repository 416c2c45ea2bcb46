/*
 * Wraps a filterable Qt tree so that callers reach items by ID or by path, while m_items,
 * m_editable and m_lastSelection run alongside Qt's own item state. Selection changes made by the
 * program block the Qt tree's signals and bring m_lastSelection up to date by hand. Those made by
 * the user arrive in slotSelectionChanged, which compares the new selection with m_lastSelection,
 * lets the children of containers follow, and reports the result once. Code that removes items has
 * to clean these tables as well, because Qt does not know of them.
 */
#include "WidgetShell/Trees/TreeWidget.h"

#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"
#include "WidgetShell/Objects/Exceptions.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>
#include <utility>

namespace wsk {

aTreeWidget::aTreeWidget(UID uid, UID creator)
    : aObject(otTreeWidget, uid, creator), m_filter(std::make_unique<bv::TreeWidgetFilter>())
{
    bv::TreeWidget* tree = getTreeWidget();
    tree->setHeaderHidden(true);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &aTreeWidget::slotSelectionChanged);
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_isChangingSelection)
            Q_EMIT itemTextChanged(item, column);
    });
    // The item under the pointer, not the current one: that stays when the selection is cleared, and its body would
    // stay highlighted as if it were still selected.
    tree->setMouseTracking(true);
    tree->viewport()->installEventFilter(this);
    connect(tree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* entered) {
        m_isHovering = true;
        Q_EMIT itemFocused(entered);
    });
    connect(tree, &QWidget::customContextMenuRequested, this,
            [this, tree](const QPoint& position) { Q_EMIT contextMenuRequest(tree->itemAt(position), position); });
}

aTreeWidget::~aTreeWidget() = default;

// Ends a hover when the pointer leaves the viewport or moves to a place without an item. The
// exchange clears the flag, so itemHoverEnded comes once, however long the pointer moves over
// empty space. The event itself still goes on to the tree.
bool aTreeWidget::eventFilter(QObject* watched, QEvent* event)
{
    const bool leaves = event->type() == QEvent::Leave ||
                        (event->type() == QEvent::MouseMove &&
                         !getTreeWidget()->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
    if (leaves && std::exchange(m_isHovering, false))
        Q_EMIT itemHoverEnded();
    return QObject::eventFilter(watched, event);
}

QWidget* aTreeWidget::getWidget()
{
    return m_filter->getQWidget();
}

bv::TreeWidget* aTreeWidget::getTreeWidget() const
{
    return m_filter->getTreeWidget();
}

// The tree owns the item; m_items keeps a plain pointer, which forgetItem or clear has to drop
// when the item goes.
aTreeWidgetItem* aTreeWidget::createItem(QTreeWidgetItem* parent, const QString& text)
{
    auto* item = new aTreeWidgetItem(++m_lastItemId);
    item->setText(0, text);
    m_items[item->id()] = item;
    if (parent)
        parent->addChild(item);
    else
        getTreeWidget()->addTopLevelItem(item);
    return item;
}

// Walks the path down from the top level, reusing a child whose text matches and creating what is
// missing: with A present, "A/B/C" creates B and C and returns the ID of C. Empty parts are
// skipped, so "/A//B" means "A/B". A path that exists already yields the old ID, with its settings
// renewed; an empty icon name leaves the icon as it was. Parents created on the way get no entry
// in m_editable, so read-only mode does not touch their flags.
UID aTreeWidget::add(const bv::EntityTreeItem& entity)
{
    const QStringList parts = QString::fromStdString(entity.getEntityName()).split('/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        throw aException("An item needs a name", "aTreeWidget::add");

    const QSignalBlocker blocker(getTreeWidget());
    QTreeWidgetItem* parent = nullptr;
    aTreeWidgetItem* item = nullptr;
    for (const QString& part : parts) {
        item = nullptr;
        const int count = parent ? parent->childCount() : getTreeWidget()->topLevelItemCount();
        for (int index = 0; index < count && !item; ++index) {
            QTreeWidgetItem* child = parent ? parent->child(index) : getTreeWidget()->topLevelItem(index);
            if (child->text(0) == part)
                item = dynamic_cast<aTreeWidgetItem*>(child);
        }
        if (!item)
            item = createItem(parent, part);
        parent = item;
    }

    const std::string& icon = entity.getIcons().getVisibleIcon();
    if (!icon.empty())
        item->setIcon(0, bv::IconManager::getIcon(QString::fromStdString(icon)));
    item->setSelectChilds(entity.getSelectChilds());
    m_editable[item->id()] = entity.getIsEditable();
    updateEditableFlags();
    return item->id();
}

// Takes the text whole, slashes included, and does not look for a sibling of the same name. A
// parent of 0 means the top level; an unknown one throws before an item is made.
UID aTreeWidget::add(UID parent, const QString& text)
{
    const QSignalBlocker blocker(getTreeWidget());
    return createItem(parent ? requireItem(parent, "aTreeWidget::add") : nullptr, text)->id();
}

aTreeWidgetItem* aTreeWidget::itemFromPath(const QString& path, char separator) const
{
    return dynamic_cast<aTreeWidgetItem*>(getTreeWidget()->findItem(path, separator));
}

UID aTreeWidget::getItemUID(const QString& path, char separator) const
{
    const aTreeWidgetItem* item = itemFromPath(path, separator);
    return item ? item->id() : 0;
}

aTreeWidgetItem* aTreeWidget::itemFromId(UID id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

aTreeWidgetItem* aTreeWidget::requireItem(UID id, const char* caller) const
{
    aTreeWidgetItem* item = itemFromId(id);
    if (!item)
        throw aException("No tree item with the ID " + std::to_string(id), caller);
    return item;
}

QString aTreeWidget::getItemPath(UID id, char separator) const
{
    return getTreeWidget()->getItemPath(requireItem(id, "aTreeWidget::getItemPath"), separator);
}

// Has to run before the item is deleted, because Qt deletes the children with their parent and
// m_items would keep pointers to them. Dropping the IDs from m_lastSelection keeps later
// comparisons to items that still exist.
void aTreeWidget::forgetItem(QTreeWidgetItem* item)
{
    for (int index = 0; index < item->childCount(); ++index)
        forgetItem(item->child(index));
    if (auto* known = dynamic_cast<aTreeWidgetItem*>(item)) {
        m_items.erase(known->id());
        m_editable.erase(known->id());
        std::erase(m_lastSelection, known->id());
    }
}

void aTreeWidget::clear(bool sendSignals)
{
    {
        const QSignalBlocker blocker(getTreeWidget());
        getTreeWidget()->clear();
        m_items.clear();
        m_editable.clear();
    }
    // Judged by m_lastSelection, as the tree itself is empty by now. The signal comes last, so
    // receivers find everything cleared.
    const bool hadSelection = !m_lastSelection.empty();
    m_lastSelection.clear();
    if (sendSignals && hadSelection && !m_suppressSelectionHandling)
        Q_EMIT selectionChangeCompleted();
}

// The order of the IDs does not matter: for a parent 3 and its child 4, forgetting 3 also drops 4,
// whose lookup then gives null; with 4 first, 3 simply has one child less.
void aTreeWidget::deleteItems(const std::list<UID>& ids)
{
    const QSignalBlocker blocker(getTreeWidget());
    for (UID id : ids) {
        aTreeWidgetItem* item = itemFromId(id);
        if (!item)
            continue; // already gone with its parent
        releaseCurrentItem(*item);
        forgetItem(item);
        delete item;
    }
}

void aTreeWidget::releaseCurrentItem(const QTreeWidgetItem& going)
{
    // Qt would make a neighbour of the current item current when it goes, and with single selection also select it:
    // the selection of the items that stay is the program's alone.
    for (const QTreeWidgetItem* item = getTreeWidget()->currentItem(); item; item = item->parent()) {
        // The loop climbs from the current item, since deleting an ancestor takes it along.
        // NoUpdate moves the current index without altering the selection.
        if (item == &going) {
            getTreeWidget()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

QString aTreeWidget::getItemText(UID id) const
{
    return requireItem(id, "aTreeWidget::getItemText")->text(0);
}

void aTreeWidget::setItemText(UID id, const QString& text)
{
    const QSignalBlocker blocker(getTreeWidget());
    requireItem(id, "aTreeWidget::setItemText")->setText(0, text);
}

void aTreeWidget::setItemIcon(UID id, const QIcon& icon)
{
    const QSignalBlocker blocker(getTreeWidget());
    requireItem(id, "aTreeWidget::setItemIcon")->setIcon(0, icon);
}

void aTreeWidget::setItemSelected(UID id, bool selected)
{
    const QSignalBlocker blocker(getTreeWidget());
    requireItem(id, "aTreeWidget::setItemSelected")->setSelected(selected);
    // The blocked signal does not reach slotSelectionChanged, so the remembered selection is
    // renewed here; otherwise the user's next click would be compared with a stale one.
    m_lastSelection = selectedItems();
}

void aTreeWidget::setSingleItemSelected(UID id, bool selected)
{
    const QSignalBlocker blocker(getTreeWidget());
    // Looked up before the selection is cleared, so an unknown ID throws and leaves it as it was.
    aTreeWidgetItem* item = requireItem(id, "aTreeWidget::setSingleItemSelected");
    getTreeWidget()->clearSelection();
    item->setSelected(selected);
    // The children follow, as after the user's click on the item.
    if (selected && m_autoSelectChildren && item->getSelectChilds()) {
        // Goes breadth-first through all descendants, whether or not those below ask for their own
        // children to be selected.
        std::list<QTreeWidgetItem*> pending{item};
        while (!pending.empty()) {
            QTreeWidgetItem* parent = pending.front();
            pending.pop_front();
            for (int index = 0; index < parent->childCount(); ++index) {
                parent->child(index)->setSelected(true);
                pending.push_back(parent->child(index));
            }
        }
    }
    m_lastSelection = selectedItems();
}

void aTreeWidget::toggleItemSelection(UID id)
{
    setItemSelected(id, !isItemSelected(id));
}

bool aTreeWidget::isItemSelected(UID id) const
{
    return requireItem(id, "aTreeWidget::isItemSelected")->isSelected();
}

std::list<UID> aTreeWidget::selectedItems() const
{
    std::list<UID> ids;
    for (QTreeWidgetItem* item : getTreeWidget()->selectedItems())
        if (auto* known = dynamic_cast<aTreeWidgetItem*>(item))
            ids.push_back(known->id());
    // Ascending order is needed by the binary searches and the set difference in
    // slotSelectionChanged, and lets two selections be compared as lists.
    ids.sort();
    return ids;
}

void aTreeWidget::deselectAllItems(bool sendSignals)
{
    {
        const QSignalBlocker blocker(getTreeWidget());
        getTreeWidget()->clearSelection();
    }
    const bool changed = !m_lastSelection.empty();
    m_lastSelection.clear();
    if (sendSignals && changed && !m_suppressSelectionHandling)
        Q_EMIT selectionChangeCompleted();
}

bool aTreeWidget::isItemExpanded(UID id) const
{
    return requireItem(id, "aTreeWidget::isItemExpanded")->isExpanded();
}

void aTreeWidget::setItemExpanded(UID id, bool expanded)
{
    requireItem(id, "aTreeWidget::setItemExpanded")->setExpanded(expanded);
}

void aTreeWidget::expandAllParents(UID id)
{
    for (QTreeWidgetItem* parent = requireItem(id, "aTreeWidget::expandAllParents")->parent(); parent;
         parent = parent->parent())
        parent->setExpanded(true);
}

void aTreeWidget::setMultiSelectionEnabled(bool enabled)
{
    getTreeWidget()->setSelectionMode(enabled ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
}

void aTreeWidget::setSortingEnabled(bool enabled)
{
    getTreeWidget()->setSortingEnabled(enabled);
    if (enabled)
        getTreeWidget()->sortByColumn(0, Qt::AscendingOrder);
}

void aTreeWidget::setFilterVisible(bool visible)
{
    m_filter->getFilterLineEdit()->setVisible(visible);
}

void aTreeWidget::setIsReadOnly(bool readOnly)
{
    m_isReadOnly = readOnly;
    updateEditableFlags();
}

void aTreeWidget::setEnabled(bool enabled)
{
    getWidget()->setEnabled(enabled);
}

// m_editable keeps what was asked for an item, so leaving read-only mode restores it: an item
// added as editable loses the flag and then gets it back. The blocker is needed because setFlags
// raises itemChanged, which would go out as itemTextChanged.
void aTreeWidget::updateEditableFlags()
{
    const QSignalBlocker blocker(getTreeWidget());
    for (const auto& [id, editable] : m_editable) {
        aTreeWidgetItem* item = itemFromId(id);
        if (!item)
            continue;
        Qt::ItemFlags flags = item->flags();
        flags.setFlag(Qt::ItemIsEditable, editable && !m_isReadOnly);
        item->setFlags(flags);
    }
}

namespace {

// `kept` has to be in ascending order. A kept child stays as it is, but its own children are still
// changed.
void setChildrenSelected(QTreeWidgetItem& item, bool selected, const std::list<UID>& kept = {})
{
    for (int index = 0; index < item.childCount(); ++index) {
        QTreeWidgetItem* child = item.child(index);
        const auto* known = dynamic_cast<aTreeWidgetItem*>(child);
        if (!known || !std::ranges::binary_search(kept, known->id()))
            child->setSelected(selected);
        setChildrenSelected(*child, selected, kept);
    }
}

} // namespace

// Say container 1 asks for its children, 2 and 3, to follow, and all three are selected. A plain
// click on 2 leaves {2}: nothing is new, but 2 is the current item, so picked is {2}; 1 has gone,
// so its children are deselected apart from 2, and {2} is reported. A click on 1 instead leaves
// {1}, picked becomes {1}, 2 and 3 are selected again, and the result equals the old selection, so
// no signal goes out.
void aTreeWidget::slotSelectionChanged()
{
    if (m_isChangingSelection)
        return;
    if (m_suppressSelectionHandling) {
        // Just remembered: no children follow and no signal goes out, and later changes are
        // compared with this state.
        m_lastSelection = selectedItems();
        return;
    }

    std::list<UID> current = selectedItems();
    if (m_autoSelectChildren) {
        // One click may leave a container and pick an item inside it, which may have been selected as one of the
        // container's children already: the children of the containers left go first, and what was just picked, the
        // new items and the one that the user acted on, stays, with the children of the containers among it.
        std::list<UID> picked;
        std::ranges::set_difference(current, m_lastSelection, std::back_inserter(picked));
        if (const auto* acted = dynamic_cast<aTreeWidgetItem*>(getTreeWidget()->currentItem());
            acted && acted->isSelected() && !std::ranges::binary_search(picked, acted->id()))
            picked.insert(std::ranges::lower_bound(picked, acted->id()), acted->id());
        m_isChangingSelection = true;
        {
            const QSignalBlocker blocker(getTreeWidget());
            for (UID id : m_lastSelection)
                if (!std::ranges::binary_search(current, id))
                    if (aTreeWidgetItem* item = itemFromId(id); item && item->getSelectChilds())
                        setChildrenSelected(*item, false, picked);
            for (UID id : picked)
                if (aTreeWidgetItem* item = itemFromId(id); item && item->getSelectChilds())
                    setChildrenSelected(*item, true);
        }
        m_isChangingSelection = false;
        current = selectedItems();
    }
    if (current == m_lastSelection)
        return;
    // Stored before the signal, so that a receiver which changes the selection through this class
    // is not overwritten afterwards.
    m_lastSelection = std::move(current);
    Q_EMIT selectionChangeCompleted();
}

} // namespace wsk
