#include "BVGui/Tables/TableIndexSchemata.h"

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

TableRange shift(const TableRange& range, int rows, int columns)
{
    return {range.getTopRow() + rows, range.getLeftColumn() + columns, range.getBottomRow() + rows,
            range.getRightColumn() + columns};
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
    return shift(range, 1 - countHeaderRows(mode), 1 - countHeaderColumns(mode));
}

TableRange TableIndexSchemata::userRangeToMatrixRange(const TableRange& range, Mode mode)
{
    return selectionRangeToMatrixRange(userRangeToSelectionRange(range), mode);
}

} // namespace bv
