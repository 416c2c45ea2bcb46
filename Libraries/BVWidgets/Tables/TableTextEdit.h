#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"

namespace bv {

class Table;

/// The editor of a table's cell.
///
/// Return moves on downwards, Tab to the right, and Ctrl with an arrow key in that direction and around the table.
/// With Ctrl or Shift, Return and Tab insert their character instead.
class BV_WIDGETS_EXPORT TableTextEdit : public PlainTextEdit {
    Q_OBJECT

public:
    TableTextEdit(QWidget* parent, Table* table, const QModelIndex& index);

    const QModelIndex& getModelIndex() const { return m_index; }
    void setModelIndex(const QModelIndex& index) { m_index = index; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Commits the text, and goes on with the first of the cells that exists. A point's x is the column.
    void leaveFor(std::initializer_list<QPoint> cells);
    void insertCharacter(QChar character);

    Table* m_table;
    QModelIndex m_index;
};

} // namespace bv
