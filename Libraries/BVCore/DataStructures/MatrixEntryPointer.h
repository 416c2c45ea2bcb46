/*
 * Provides plain row and column arithmetic for addressing matrix entries. Positions know no
 * matrix, so whoever uses one has to check it against the matrix's size.
 */
#pragma once

#include <cstdint>

namespace bv {

// The column comes first here, but the row comes first in MatrixEntryPointer. As a step, {1, 0}
// goes one column to the right; as a position, it is row 1, column 0.
struct MatrixEntryPointerStep {
    uint32_t column = 0;
    uint32_t row = 0;
};

/// A position in a matrix, counted from 0, or the size of one. Moves wrap around and are checked against no matrix.
class MatrixEntryPointer {
public:
    MatrixEntryPointer() = default;
    MatrixEntryPointer(uint32_t row, uint32_t column) : m_row(row), m_column(column) {}

    uint32_t getRow() const { return m_row; }
    uint32_t getColumn() const { return m_column; }
    void setRow(uint32_t row) { m_row = row; }
    void setColumn(uint32_t column) { m_column = column; }

    void moveRow(uint32_t rows = 1) { m_row += rows; }
    void moveColumn(uint32_t columns = 1) { m_column += columns; }
    // One step back from row 0 gives 4294967295, which a check against the number of rows then
    // rejects.
    void moveRowBack(uint32_t rows = 1) { m_row -= rows; }
    void moveColumnBack(uint32_t columns = 1) { m_column -= columns; }
    void move(uint32_t rows, uint32_t columns) { *this = {m_row + rows, m_column + columns}; }
    void moveBack(uint32_t rows, uint32_t columns) { *this = {m_row - rows, m_column - columns}; }
    void move(const MatrixEntryPointerStep& step) { move(step.row, step.column); }
    void moveBack(const MatrixEntryPointerStep& step) { moveBack(step.row, step.column); }

    bool operator==(const MatrixEntryPointer&) const = default;

private:
    uint32_t m_row = 0;
    uint32_t m_column = 0;
};

} // namespace bv
