/*
 * Converts ranges between matrix, selection and user indices by adding one fixed offset to the row
 * bounds and one to the column bounds. Each public method only chooses the two offsets, and the
 * header mode decides whether a header row or column counts towards them.
 */
#include "BVGui/Tables/TableIndexSchemata.h"

#include <algorithm>
#include <climits>

namespace bv {

namespace {

using Mode = TableCfg::TableHeaderMode;

int countHeaderRows(Mode mode)
{
    return mode == Mode::FirstRow ? 1 : 0;
}

int countHeaderColumns(Mode mode)
{
    return mode == Mode::FirstColumn ? 1 : 0;
}

/// Stops at the limits of int, so that a range "to the very end" does not wrap around into an empty one.
int shiftBound(int bound, int offset)
{
    // The bound is widened before the sum because overflow of int is undefined. INT_MAX shifted by
    // 1 is clamped back to INT_MAX.
    return static_cast<int>(std::clamp<int64_t>(int64_t{bound} + offset, INT_MIN, INT_MAX));
}

TableRange shift(const TableRange& range, int rows, int columns)
{
    return {shiftBound(range.getTopRow(), rows), shiftBound(range.getLeftColumn(), columns),
            shiftBound(range.getBottomRow(), rows), shiftBound(range.getRightColumn(), columns)};
}

} // namespace

TableRange TableIndexSchemata::selectionRangeToUserRange(const TableRange& range)
{
    return shift(range, 1, 1);
}

TableRange TableIndexSchemata::userRangeToSelectionRange(const TableRange& range)
{
    return shift(range, -1, -1);
}

TableRange TableIndexSchemata::selectionRangeToMatrixRange(const TableRange& range, Mode mode)
{
    return shift(range, countHeaderRows(mode), countHeaderColumns(mode));
}

TableRange TableIndexSchemata::matrixToUserRange(const TableRange& range, Mode mode)
{
    // With FirstRow the offsets are 0 and 1: matrix row 1 is the first data row and so user row 1,
    // while matrix column 0 becomes user column 1.
    return shift(range, 1 - countHeaderRows(mode), 1 - countHeaderColumns(mode));
}

TableRange TableIndexSchemata::userRangeToMatrixRange(const TableRange& range, Mode mode)
{
    return selectionRangeToMatrixRange(userRangeToSelectionRange(range), mode);
}

} // namespace bv
