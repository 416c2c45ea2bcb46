#include "BVWidgets/Trees/TreeWidget.h"

#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Trees/TreePaths.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"
#include "BVWidgets/Trees/TreeWidgetItemInfo.h"

#include <QHash>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>

namespace bv {

namespace {

void mergeChildren(QTreeWidgetItem& parent, const TreeWidgetItemInfo& info);

QTreeWidgetItem* mergeOrAppend(QTreeWidgetItem& parent, QTreeWidgetItem* namesake, const TreeWidgetItemInfo& info)
{
    if (namesake) {
        mergeChildren(*namesake, info);
        return namesake;
    }
    auto* item = new TreeWidgetItem(info);
    parent.addChild(item);
    return item;
}

void mergeChildren(QTreeWidgetItem& parent, const TreeWidgetItemInfo& info)
{
    if (info.getChildItems().empty())
        return;

    // Backwards, so that of equal texts the first stays.
    QHash<QString, QTreeWidgetItem*> byText;
    for (int index = parent.childCount() - 1; index >= 0; --index)
        byText[parent.child(index)->text(0)] = parent.child(index);

    for (const TreeWidgetItemInfo& child : info.getChildItems()) {
        QTreeWidgetItem*& item = byText[child.getText()];
        item = mergeOrAppend(parent, item, child);
    }
}

/// Children end before their parent, so that their destructors can still use it.
void destroyChildren(QTreeWidgetItem& parent)
{
    while (QTreeWidgetItem* child = parent.child(0)) {
        destroyChildren(*child);
        delete child;
    }
}

} // namespace

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent), m_delegate(std::make_unique<TreeItemDelegate>(this))
{
    setObjectName("BV_Tree");
    const GlobalColorStyle* styles = &GlobalColorStyle::instance();
    connect(styles, &GlobalColorStyle::currentStyleAboutToChange, this, &TreeWidget::slotColorStyleAboutToChange);
    connect(styles, &GlobalColorStyle::currentStyleChanged, this, &TreeWidget::slotColorStyleChanged);
    // A selection that the keyboard or the program makes is no choice of a click.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_handlingMouse)
            m_chosenByClick = QModelIndex();
    });
}

TreeWidget::~TreeWidget()
{
    blockSignals(true);
    destroyChildren(*invisibleRootItem());
}

QTreeWidgetItem* TreeWidget::addItem(const TreeWidgetItemInfo& info)
{
    return mergeOrAppend(*invisibleRootItem(), findItem(invisibleRootItem(), {info.getText()}), info);
}

QTreeWidgetItem* TreeWidget::findItem(const QString& path, char delimiter) const
{
    return findItem(invisibleRootItem(), splitTreePath(path, delimiter));
}

QTreeWidgetItem* TreeWidget::findItem(QTreeWidgetItem* parent, const QStringList& parts) const
{
    return followTreePath(parent, parts, 0);
}

QTreeWidgetItem* TreeWidget::findItemByText(QTreeWidgetItem* parent, const QString& text) const
{
    for (int index = 0; index < parent->childCount(); ++index) {
        QTreeWidgetItem* child = parent->child(index);
        if (QTreeWidgetItem* found = child->text(0) == text ? child : findItemByText(child, text))
            return found;
    }
    return nullptr;
}

QString TreeWidget::getItemPath(const QTreeWidgetItem* item, char delimiter) const
{
    return buildTreePath(item, delimiter, 0);
}

std::list<QTreeWidgetItem*> TreeWidget::getCheckedItems()
{
    std::list<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator item(this, QTreeWidgetItemIterator::Checked); *item; ++item)
        items.push_back(*item);
    return items;
}

void TreeWidget::deselectAll()
{
    blockSignals(true);
    clearSelection();
    blockSignals(false);
    Q_EMIT itemSelectionChanged();
}

bool TreeWidget::event(QEvent* event)
{
    // Rows that were measured before the style sheet reached the tree are too low.
    if (event->type() == QEvent::Polish)
        scheduleDelayedItemsLayout();
    return QTreeWidget::event(event);
}

void TreeWidget::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint()).siblingAtColumn(0);
    const QList<QTreeWidgetItem*> selected = selectedItems();
    m_pressRepeatsChoice = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                           pressed.isValid() && pressed == m_chosenByClick && selected.size() == 1 &&
                           selected.front() == itemFromIndex(pressed);
    const QScopedValueRollback handling(m_handlingMouse, true);
    QTreeWidget::mousePressEvent(event);
}

void TreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    {
        const QScopedValueRollback handling(m_handlingMouse, true);
        QTreeWidget::mouseReleaseEvent(event);
    }
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const QModelIndex released = indexAt(event->position().toPoint()).siblingAtColumn(0);
    m_chosenByClick = selected.size() == 1 && selected.front() == itemFromIndex(released) ? released : QModelIndex();
}

bool TreeWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == SelectedClicked && !m_pressRepeatsChoice)
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void TreeWidget::slotColorStyleAboutToChange()
{
    // The last column takes what is left.
    m_columnWidths.clear();
    for (int column = 0; column + 1 < columnCount(); ++column)
        m_columnWidths.push_back(columnWidth(column));
}

void TreeWidget::slotColorStyleChanged()
{
    for (int column = 0; column < std::ssize(m_columnWidths); ++column) {
        if (!isColumnHidden(column))
            setColumnWidth(column, m_columnWidths[column]);
    }
}

} // namespace bv
