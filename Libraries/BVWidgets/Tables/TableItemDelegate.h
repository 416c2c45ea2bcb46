#pragma once

#include "BVWidgets/Export.h"

#include <QStyledItemDelegate>

namespace bv {

class Table;

/// Paints a Table's cells in the colour style and edits them in a TableTextEdit. The table deletes it before it ends.
class BV_WIDGETS_EXPORT TableItemDelegate : public QStyledItemDelegate {
public:
    explicit TableItemDelegate(Table* table);
    ~TableItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    Table* m_table;
};

} // namespace bv
