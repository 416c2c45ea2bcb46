/*
 * Sets up the two-column tree, toggles a row with children on a press anywhere in it, and sizes
 * the name column when the tree is shown.
 */
#include "BVWidgets/PropertyGrid/PropertyGridTree.h"

#include "BVWidgets/PropertyGrid/PropertyGridItemDelegate.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <utility>

namespace bv {

PropertyGridTree::PropertyGridTree(QWidget* parent) : TreeWidget(parent)
{
    setObjectName("bv_property_grid");
    setHeaderLabels({"Name", "Value"});
    setIndentation(0);
    new PropertyGridItemDelegate(this);
    applyTitleColors();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &PropertyGridTree::applyTitleColors);
}

void PropertyGridTree::mousePressEvent(QMouseEvent* event)
{
    // Children hang from column 0, so that index is the one to expand. It is persistent because
    // the base class's handling may change the rows.
    const QPersistentModelIndex row = indexAt(event->pos()).siblingAtColumn(0);
    const bool wasExpanded = isExpanded(row);
    TreeWidget::mousePressEvent(event);
    // Toggles only if the base class has not, or a press on the arrow would open and close the row
    // at once.
    if (row.isValid() && isExpanded(row) == wasExpanded && model()->hasChildren(row))
        setExpanded(row, !wasExpanded);
}

void PropertyGridTree::showEvent(QShowEvent* event)
{
    // Only the first showing halves the width; later ones keep the user's.
    if (!std::exchange(m_columnWidthIsSet, true))
        setColumnWidth(0, width() / 2);
    TreeWidget::showEvent(event);
    fitNameColumn();
}

void PropertyGridTree::fitNameColumn()
{
    int needed = 0;
    for (QTreeWidgetItemIterator row(this); *row; ++row) {
        // A spanned row's widget covers both columns and says nothing about the names.
        if ((*row)->isFirstColumnSpanned())
            continue;
        if (const QWidget* name = itemWidget(*row, 0))
            needed = std::max(needed, name->sizeHint().width());
    }
    // A viewport of 300 allows 200.
    const int available = viewport()->width() * 2 / 3;
    const int width = std::min(needed, available);
    if (width > columnWidth(0))
        setColumnWidth(0, width);
}

void PropertyGridTree::applyTitleColors()
{
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    setStyleSheet("#PropertyGridGroupTitleLayoutW, #PropertyGridGroupTitleIconLabel, #PropertyGridGroupTitleLabel "
                  "{ background-color: transparent; font-weight: 600; color: " +
                  style.getValue(ColorStyleValueEntry::TitleForeground).toQss() + "; }");
}

} // namespace bv
