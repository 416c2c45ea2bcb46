#pragma once

#include "BVWidgets/Export.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace bv {

/// Edits the items of a tree in a line edit that the style sheet knows. It is the tree's delegate while it lives.
class BV_WIDGETS_EXPORT TreeItemDelegate : public QStyledItemDelegate {
public:
    explicit TreeItemDelegate(QTreeWidget* tree);
    ~TreeItemDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<QTreeWidget> m_tree;
};

} // namespace bv
