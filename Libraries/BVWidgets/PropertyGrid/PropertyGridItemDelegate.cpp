/*
 * Fills a cell's rectangle with a colour chosen by the C++ class of its row, then leaves the
 * content to Qt's own painting.
 */
#include "BVWidgets/PropertyGrid/PropertyGridItemDelegate.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/PropertyGrid/PropertyGridGroup.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/Style/CurrentBrush.h"
#include "BVWidgets/Trees/TreeWidget.h"

#include <QPainter>

namespace bv {

PropertyGridItemDelegate::PropertyGridItemDelegate(TreeWidget* tree) : QStyledItemDelegate(tree), m_tree(tree)
{
    tree->setItemDelegate(this);
}

void PropertyGridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    // Any column's index gives the same item, so both cells of a row match.
    const QTreeWidgetItem* row = m_tree->itemFromIndex(index);
    if (dynamic_cast<const PropertyGridItem*>(row))
        painter->fillRect(option.rect, currentBrush(ColorStyleValueEntry::WidgetBackground));
    else if (dynamic_cast<const PropertyGridGroup*>(row))
        painter->fillRect(option.rect, currentBrush(ColorStyleValueEntry::TitleBackground));
    else
        BV_LOG_ERROR("Unknown property grid entry");
    // Must come last, or the fill would cover the text.
    QStyledItemDelegate::paint(painter, option, index);
}

} // namespace bv
