/*
 * Draws each cell itself, as a filled background, a text and an icon, and supplies the editor for
 * it. Colours come from the global style for hovered and selected cells, otherwise from the cell's
 * own brushes or the palette. The delegate installs itself in the table and removes itself again,
 * so the table must outlive it.
 */
#include "BVWidgets/Tables/TableItemDelegate.h"

#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Tables/TableTextEdit.h"

#include <QPainter>

namespace bv {

namespace {

QBrush cellBrushOr(const QModelIndex& index, Qt::ItemDataRole role, const QBrush& fallback)
{
    const auto brush = index.data(role).value<QBrush>();
    // A cell that was never coloured, or was reset to an empty brush, ends up with the fallback.
    return brush.style() != Qt::NoBrush && brush.color().isValid() ? brush : fallback;
}

/// The background and the text.
std::pair<QBrush, QBrush> brushesOfCell(const QStyleOptionViewItem& cell, const QModelIndex& index)
{
    using enum ColorStyleValueEntry;
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    // Hovering is tested first, so it shows on selected cells as well. Both states cover the
    // cell's own colours.
    if (cell.state.testFlag(QStyle::State_MouseOver))
        return {style.getValue(WidgetHoverBackground).toBrush(), style.getValue(WidgetHoverForeground).toBrush()};
    if (cell.state.testFlag(QStyle::State_Selected))
        return {style.getValue(WidgetSelectionBackground).toBrush(),
                style.getValue(WidgetSelectionForeground).toBrush()};
    return {cellBrushOr(index, Qt::BackgroundRole, cell.palette.base()),
            cellBrushOr(index, Qt::ForegroundRole, cell.palette.text())};
}

} // namespace

TableItemDelegate::TableItemDelegate(Table* table) : QStyledItemDelegate(table), m_table(table)
{
    table->setItemDelegate(this);
}

TableItemDelegate::~TableItemDelegate()
{
    m_table->setItemDelegate(nullptr);
}

void TableItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // Fills in the text, icon and alignment from the model, which the drawing below relies on.
    initStyleOption(&cell, index);
    const auto [background, text] = brushesOfCell(cell, index);

    painter->save();
    painter->fillRect(cell.rect, background);
    painter->setPen(QPen(text, 1));
    painter->drawText(cell.rect.adjusted(4, 0, -4, 0), static_cast<int>(cell.displayAlignment), cell.text);
    // The icon takes a square as high as the cell at its left edge. It is painted after the text
    // and does not shift it.
    cell.icon.paint(painter, QRect(cell.rect.topLeft(), QSize(cell.rect.height(), cell.rect.height())));
    painter->restore();
}

QSize TableItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Leaves room around the content: 100 x 20 becomes 104 x 24.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(4, 4);
}

QWidget* TableItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new TableTextEdit(parent, m_table, index);
    editor->setContentsMargins(2, 2, 2, 2);
    return editor;
}

void TableItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* textEdit = dynamic_cast<TableTextEdit*>(editor);
    if (!textEdit)
        return;
    textEdit->setPlainText(index.data(Qt::EditRole).toString());
    // Fits the column as soon as editing starts. The row follows only for multiline cells.
    m_table->resizeColumnToContents(index.column());
    if (m_table->getMultilineCells())
        m_table->resizeRowToContents(index.row());
}

void TableItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace bv
