#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Tables/ColoredTableRange.h"
#include "BVGui/Tables/TableHeaderItemCfg.h"
#include "BVGui/Views/WidgetViewBase.h"

#include <vector>

namespace bv {

class GenericDataStructMatrix;

/// A table view: cell texts, optional headers, and coloured ranges.
///
/// Rows and columns count the data cells from 0. An index outside the table throws std::out_of_range.
class BV_GUI_EXPORT TableCfg : public WidgetViewBase {
public:
    /// Where a matrix has its headers.
    enum class TableHeaderMode : int32_t { None, FirstRow, FirstColumn };

    using Row = std::vector<std::string>;

    static constexpr ViewFlags defaultViewFlags{ViewIsCloseable, ViewIsPinnable, ViewIsCentral, NameAsTitle};

    static std::string toString(TableHeaderMode mode);
    static TableHeaderMode stringToHeaderMode(std::string_view text);

    TableCfg() : TableCfg(0, 0) {}
    TableCfg(int rows, int columns, WidgetViewBase view = WidgetViewBase(ViewType::Table, defaultViewFlags));

    /// Real numbers are written so that they read back equal.
    TableCfg(const GenericDataStructMatrix& matrix, TableHeaderMode mode);

    TableCfg(const TableCfg&) = default;
    TableCfg(TableCfg&&) = default;
    TableCfg& operator=(const TableCfg&) = default;

    /// Takes the content only. Unlike a copy assignment it keeps the view's name, title and flags.
    TableCfg& operator=(TableCfg&& other) noexcept;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Entries beyond the stated size are dropped. A size that is negative, or vastly larger than the data that come
    /// with it, is logged and gives an empty table.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// A matrix of strings, with a header row and a header column where the table has such headers.
    GenericDataStructMatrix createMatrix() const;

    /// The least and the greatest of the cells that hold a number and nothing else. False, with both arguments
    /// untouched, when there is no such cell.
    bool calculateDataValueBounds(double& min, double& max) const;
    bool calculateDataValueBounds(const TableRange& range, double& min, double& max) const;

    /// Keeps the view's settings, and the sorting and read-only switches.
    void clear();

    int getRowCount() const { return static_cast<int>(m_rowHeaders.size()); }
    int getColumnCount() const { return static_cast<int>(m_columnHeaders.size()); }

    const std::vector<Row>& getRows() const { return m_cells; }
    const Row& getRow(int row) const { return m_cells.at(row); }
    const std::string& getCellText(int row, int column) const { return m_cells.at(row).at(column); }
    void setCellText(int row, int column, std::string text) { m_cells.at(row).at(column) = std::move(text); }

    /// Null stands for no header.
    const TableHeaderItemCfg* getRowHeader(int row) const { return m_rowHeaders.at(row).get(); }
    TableHeaderItemCfg* getRowHeader(int row) { return m_rowHeaders.at(row).get(); }
    const TableHeaderItemCfg* getRowHeaderByText(std::string_view text) const;
    TableHeaderItemCfg* getRowHeaderByText(std::string_view text);
    void setRowHeader(int row, std::unique_ptr<TableHeaderItemCfg> item) { m_rowHeaders.at(row) = std::move(item); }
    void setRowHeader(int row, std::string text);

    const TableHeaderItemCfg* getColumnHeader(int column) const { return m_columnHeaders.at(column).get(); }
    TableHeaderItemCfg* getColumnHeader(int column) { return m_columnHeaders.at(column).get(); }
    const TableHeaderItemCfg* getColumnHeaderByText(std::string_view text) const;
    TableHeaderItemCfg* getColumnHeaderByText(std::string_view text);
    void setColumnHeader(int column, std::unique_ptr<TableHeaderItemCfg> item)
    {
        m_columnHeaders.at(column) = std::move(item);
    }

    /// Both create the header if the column has none.
    void setColumnHeaderText(int column, std::string text);
    void setColumnHeaderFilterBehavior(int column, TableHeaderItemCfg::FilterBehavior behavior);

    bool getRowSortingEnabled() const { return m_rowSorting; }
    void setRowSortingEnabled(bool rowSorting) { m_rowSorting = rowSorting; }
    bool getColumnSortingEnabled() const { return m_columnSorting; }
    void setColumnSortingEnabled(bool columnSorting) { m_columnSorting = columnSorting; }
    bool getReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// The order in which the types of coloured range are asked for a cell's colour.
    const std::vector<TableRangeType>& getRangePriority() const { return m_rangePriority; }
    void setRangePriority(std::vector<TableRangeType> rangePriority) { m_rangePriority = std::move(rangePriority); }

    const std::vector<ColoredTableRange>& getColoredRanges() const { return m_coloredRanges; }
    void setColoredRanges(std::vector<ColoredTableRange> coloredRanges) { m_coloredRanges = std::move(coloredRanges); }
    void addColoredRange(ColoredTableRange range) { m_coloredRanges.push_back(std::move(range)); }

private:
    using Headers = std::vector<ClonePtr<TableHeaderItemCfg>>;

    static std::vector<TableRangeType> getDefaultRangePriority();

    void initialize(int rows, int columns);
    void readGrid(const ConstJsonObject& object);
    TableHeaderItemCfg& getOrCreateColumnHeaderItem(int column);

    Headers m_rowHeaders;
    Headers m_columnHeaders;
    std::vector<Row> m_cells;
    bool m_rowSorting = false;
    bool m_columnSorting = false;
    bool m_readOnly = false;
    std::vector<TableRangeType> m_rangePriority = getDefaultRangePriority();
    std::vector<ColoredTableRange> m_coloredRanges;
};

} // namespace bv
