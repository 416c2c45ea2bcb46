#pragma once

#include "BVCore/DataStructures/MatrixEntryPointer.h"

#include <algorithm>

namespace bv {

/// Walks a rectangle of a matrix, as far as the matrix has it. The entries are as constant as `Matrix` is.
///
///     for (auto entry = table.createDataIterator(true); !entry.isDone(); entry.advance())
///         use(entry.getPosition(), entry.getValue());
template <typename Matrix>
class MatrixEntryIterator {
public:
    /// Both coordinates of `end` are exclusive.
    MatrixEntryIterator(Matrix& matrix, MatrixEntryPointer first, MatrixEntryPointer end, bool rowByRow)
        : m_matrix(&matrix), m_position(first), m_first(first),
          m_end(std::min(end.getRow(), matrix.getNumberOfRows()),
                std::min(end.getColumn(), matrix.getNumberOfColumns())),
          m_rowByRow(rowByRow)
    {}

    bool isDone() const { return m_position.getRow() >= m_end.getRow() || m_position.getColumn() >= m_end.getColumn(); }
    const MatrixEntryPointer& getPosition() const { return m_position; }
    auto& getValue() const { return m_matrix->getValue(m_position); }

    void advance()
    {
        if (isDone())
            return;
        m_position.move(m_rowByRow ? 0 : 1, m_rowByRow ? 1 : 0);
        if (!isDone())
            return;
        m_position = m_rowByRow ? MatrixEntryPointer(m_position.getRow() + 1, m_first.getColumn())
                                : MatrixEntryPointer(m_first.getRow(), m_position.getColumn() + 1);
    }

private:
    Matrix* m_matrix;
    MatrixEntryPointer m_position;
    MatrixEntryPointer m_first;
    MatrixEntryPointer m_end;
    bool m_rowByRow;
};

} // namespace bv
