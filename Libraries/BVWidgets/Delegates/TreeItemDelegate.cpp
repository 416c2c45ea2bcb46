/*
 * Puts the delegate on a tree and takes it off again, and names its editors for the style sheet.
 */
#include "BVWidgets/Delegates/TreeItemDelegate.h"

#include "BVWidgets/Controls/LineEdit.h"

namespace bv {

TreeItemDelegate::TreeItemDelegate(QTreeWidget* tree) : m_tree(tree)
{
    tree->setItemDelegate(this);
}

TreeItemDelegate::~TreeItemDelegate()
{
    // The tree may already be gone, or have another delegate that must stay.
    if (m_tree && m_tree->itemDelegate() == this)
        m_tree->setItemDelegate(nullptr);
}

QWidget* TreeItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new LineEdit(parent);
    editor->setObjectName("BV_TreeItemEdit");
    return editor;
}

} // namespace bv
