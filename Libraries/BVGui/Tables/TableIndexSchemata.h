#pragma once

#include "BVGui/Tables/TableCfg.h"

namespace bv {

/// Converts ranges between the three ways of counting rows and columns:
/// - matrix indices count from 0 and include the header row or column;
/// - selection indices count the data cells from 0, as the table widget does;
/// - user indices count the data cells from 1.
///
/// The result is always a section. A bound that is not set (-1) is shifted like any other.
class BV_GUI_EXPORT TableIndexSchemata {
public:
    TableIndexSchemata() = delete;

    static TableRange selectionRangeToUserRange(const TableRange& range);
    static TableRange userRangeToSelectionRange(const TableRange& range);
    static TableRange selectionRangeToMatrixRange(const TableRange& range, TableCfg::TableHeaderMode mode);
    static TableRange matrixToUserRange(const TableRange& range, TableCfg::TableHeaderMode mode);
    static TableRange userRangeToMatrixRange(const TableRange& range, TableCfg::TableHeaderMode mode);
};

} // namespace bv
