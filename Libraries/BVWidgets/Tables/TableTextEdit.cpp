/*
 * Edits the text of one table cell and turns the navigation keys into moves between cells.
 * keyPressEvent maps a key to an ordered list of candidate cells, and leaveFor gives the focus to
 * the table before it opens the first candidate that the model has. Keys with no meaning for the
 * table go on to the base editor.
 */
#include "BVWidgets/Tables/TableTextEdit.h"

#include "BVWidgets/Tables/Table.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <Qt>

namespace bv {

TableTextEdit::TableTextEdit(QWidget* parent, Table* table, const QModelIndex& index)
    : PlainTextEdit(parent), m_table(table), m_index(index)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TableTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Qt reports Shift+Tab as Key_Backtab. Folding it into Key_Tab lets the test for inserted
    // characters see it together with Shift.
    const int key = event->key() == Qt::Key_Backtab ? Qt::Key_Tab : event->key();
    // The comparison is exact, so Ctrl+Shift with an arrow does not count as Ctrl and reaches the
    // base editor.
    const bool control = event->modifiers() == Qt::ControlModifier;
    const bool inserts = control || event->modifiers() == Qt::ShiftModifier;
    const int row = m_index.row();
    const int column = m_index.column();

    event->accept();
    if (inserts && (key == Qt::Key_Return || key == Qt::Key_Tab))
        insertCharacter(key == Qt::Key_Return ? '\n' : '\t');
    else if (key == Qt::Key_Return)
        leaveFor({{column, row + 1}});
    else if (key == Qt::Key_Tab)
        leaveFor({{column + 1, row}, {0, row + 1}});
    else if (key == Qt::Key_Escape)
        leaveFor({});
    else if (control && key == Qt::Key_Left)
        leaveFor({{column - 1, row}, {m_table->columnCount() - 1, row}});
    else if (control && key == Qt::Key_Right)
        leaveFor({{column + 1, row}, {0, row}});
    else if (control && key == Qt::Key_Up)
        leaveFor({{column, row - 1}, {column, m_table->rowCount() - 1}});
    else if (control && key == Qt::Key_Down)
        leaveFor({{column, row + 1}, {column, 0}});
    else
        PlainTextEdit::keyPressEvent(event);
}

void TableTextEdit::leaveFor(std::initializer_list<QPoint> cells)
{
    // Handing the focus to the table commits the text, and keeps Ctrl+S working when no cell follows.
    m_table->setFocus(Qt::OtherFocusReason);
    clearFocus();
    for (const QPoint& cell : cells) {
        // Candidates off the table are skipped. With 3 columns, Tab in column 2 of row 1 tries
        // column 3, which is missing, and then takes column 0 of row 2. In the last row both are
        // missing, and the focus stays with the table.
        if (!m_table->model()->hasIndex(cell.y(), cell.x()))
            continue;
        m_table->setCurrentCell(cell.y(), cell.x(), QItemSelectionModel::Current);
        if (auto* item = m_table->item(cell.y(), cell.x()))
            m_table->editItem(item);
        else if (QWidget* widget = m_table->cellWidget(cell.y(), cell.x()))
            widget->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void TableTextEdit::insertCharacter(QChar character)
{
    // insertPlainText also changes a read-only editor, so the check has to be made here.
    if (isReadOnly())
        return;
    insertPlainText(character);
    document()->setModified(true);
}

} // namespace bv
