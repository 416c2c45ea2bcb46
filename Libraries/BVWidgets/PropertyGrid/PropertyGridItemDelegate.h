#pragma once

#include "BVWidgets/Export.h"

#include <QStyledItemDelegate>

namespace bv {

class TreeWidget;

/// Gives groups and properties their backgrounds. It becomes the tree's delegate and child.
class BV_WIDGETS_EXPORT PropertyGridItemDelegate : public QStyledItemDelegate {
public:
    explicit PropertyGridItemDelegate(TreeWidget* tree);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TreeWidget* m_tree;
};

} // namespace bv
