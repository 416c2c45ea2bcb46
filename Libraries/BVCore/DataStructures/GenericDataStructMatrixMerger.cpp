#include "BVCore/DataStructures/GenericDataStructMatrixMerger.h"

namespace bv {
namespace {

using TableColumn = GenericDataStructMatrix::TableColumn;

/// Appends a table to merged columns that have `rows` values each, and returns how many they have then.
size_t appendTable(std::vector<TableColumn>& merged, size_t rows, const std::vector<TableColumn>& table)
{
    size_t newRows = rows + 1;
    for (const auto& [header, data] : table) {
        if (data.empty())
            continue;

        // A column that this table has continued already is passed over, so a repeated header gets its own.
        auto target = std::ranges::find_if(
            merged, [&](const TableColumn& column) { return column.second.size() == rows && column.first == header; });
        if (target == merged.end())
            target = merged.emplace(merged.end(), header, std::vector<Variable>(rows));
        target->second.insert(target->second.end(), data.begin(), data.end());
        newRows = std::max(newRows, target->second.size());
    }
    for (auto& [header, data] : merged)
        data.resize(newRows, "");
    return newRows;
}

} // namespace

GenericDataStructMatrix GenericDataStructMatrixMerger::tableMerge(const std::list<GenericDataStructMatrix>& tables,
                                                                  bool headerInRow)
{
    std::vector<TableColumn> columns;
    size_t rows = 0;
    for (const GenericDataStructMatrix& table : tables)
        rows = appendTable(columns, rows, table.toTableColumns(headerInRow));

    const auto at = [&](size_t line, size_t field) {
        return MatrixEntryPointer(static_cast<uint32_t>(headerInRow ? line : field),
                                  static_cast<uint32_t>(headerInRow ? field : line));
    };
    GenericDataStructMatrix result(at(rows + 1, columns.size()));
    for (size_t field = 0; field < columns.size(); ++field) {
        auto& [header, data] = columns[field];
        result.setValue(at(0, field), std::move(header));
        for (size_t row = 0; row < rows; ++row)
            result.setValue(at(row + 1, field), std::move(data[row]));
    }
    return result;
}

} // namespace bv
