/*
 * Holds a table as cell texts with optional row and column headers, and converts it from and to a
 * matrix and JSON. Both ways in first size the grid through initialize() and then fill it, so the
 * header lists and the cell rows match the row and column counts. A header may be missing, which
 * is a null pointer and not an empty text. Numbers are kept as text too and are parsed again only
 * when the value bounds are asked for.
 */
#include "BVGui/Tables/TableCfg.h"

#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Variable/VariableToStringConverter.h"
#include "BVGui/Types/EnumNames.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

using Mode = TableCfg::TableHeaderMode;
using Header = ClonePtr<TableHeaderItemCfg>;

constexpr auto modeNames =
    makeEnumNames<Mode>("Unknown header mode", Mode::None,
                        {{Mode::None, "None"}, {Mode::FirstRow, "First row"}, {Mode::FirstColumn, "First column"}});

/// How many cells and headers a message may leave out. Without a limit, a few bytes could ask for any amount of memory.
constexpr int64_t maxOmittedEntries = 1 << 20;

// Floating-point values go through NumberText, the same helper that calculateDataValueBounds()
// uses to parse cells. A complex number becomes its real and imaginary parts with a comma between
// them. Other kinds are left to the general converter.
std::string toCellText(const Variable& value)
{
    if (value.isDouble())
        return NumberText::toText(value.getDouble());
    if (value.isFloat())
        return NumberText::toText(value.getFloat());
    if (value.isComplex())
        return NumberText::toText(value.getComplex().real()) + "," + NumberText::toText(value.getComplex().imag());
    return VariableToStringConverter()(value);
}

// Turns a missing header into an empty text.
std::string getText(const Header& header)
{
    return header ? header->getText() : std::string();
}

bool hasAny(const std::vector<Header>& headers)
{
    return std::ranges::any_of(headers, [](const Header& header) { return static_cast<bool>(header); });
}

// Serves the const and the non-const getters alike. Missing headers are skipped, so an empty text
// finds only a header that exists and is empty. With duplicate texts the first one wins, and null
// means that there is no match. The table still owns the result.
template <typename Headers>
auto* findByText(Headers& headers, std::string_view text)
{
    const auto found =
        std::ranges::find_if(headers, [text](const Header& header) { return header && header->getText() == text; });
    return found == headers.end() ? nullptr : found->get();
}

void readHeaders(const ConstJsonArray& array, std::vector<Header>& headers)
{
    // The shorter of the two lengths counts: surplus entries are ignored, and headers without an
    // entry stay missing.
    for (size_t index = 0; index < std::min<size_t>(array.Size(), headers.size()); ++index) {
        // An element that is no object, such as null, leaves its header missing, so positions are
        // kept.
        if (json::isObject(array, index))
            headers[index] = std::make_unique<TableHeaderItemCfg>(json::get<TableHeaderItemCfg>(array, index));
    }
}

// Counts what the message really contains, row by row, since rows may differ in length. A row that
// is no array adds nothing.
int64_t countCells(const ConstJsonArray& rows)
{
    int64_t count = 0;
    for (const JsonValue& row : rows)
        count += row.IsArray() ? row.Size() : 0;
    return count;
}

} // namespace

std::string TableCfg::toString(TableHeaderMode mode)
{
    return modeNames.toText(mode);
}

TableCfg::TableHeaderMode TableCfg::stringToHeaderMode(std::string_view text)
{
    return modeNames.toValue(text);
}

// Negative sizes count as zero, since they would turn into huge sizes in the vectors.
TableCfg::TableCfg(int rows, int columns, WidgetViewBase view) : WidgetViewBase(std::move(view))
{
    initialize(std::max(rows, 0), std::max(columns, 0));
}

TableCfg::TableCfg(const GenericDataStructMatrix& matrix, TableHeaderMode mode)
    : WidgetViewBase(ViewType::Table, entityViewFlags)
{
    const int rows = static_cast<int>(matrix.getNumberOfRows());
    const int columns = static_cast<int>(matrix.getNumberOfColumns());
    // At most one of the two offsets is 1, as there is a single mode. An empty matrix has no row
    // or column to give away, so the sizes below cannot become negative.
    const int firstRow = mode == Mode::FirstRow && rows > 0 ? 1 : 0;
    const int firstColumn = mode == Mode::FirstColumn && columns > 0 ? 1 : 0;
    initialize(rows - firstRow, columns - firstColumn);

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            std::string text = toCellText(matrix.getValue(MatrixEntryPointer(row, column)));
            // The header calls need no offset: in a header row firstColumn is 0, and in a header
            // column firstRow is 0. A 4 x 3 matrix in FirstRow mode gives 3 x 3 cells, and its
            // entry (1, 0) lands in cell (0, 0).
            if (row < firstRow)
                setColumnHeaderText(column, std::move(text));
            else if (column < firstColumn)
                setRowHeader(row, std::move(text));
            else
                setCellText(row - firstRow, column - firstColumn, std::move(text));
        }
    }
}

TableCfg& TableCfg::operator=(TableCfg&& other) noexcept
{
    if (this == &other)
        return *this;
    m_rowHeaders = std::move(other.m_rowHeaders);
    m_columnHeaders = std::move(other.m_columnHeaders);
    m_cells = std::move(other.m_cells);
    m_rowSorting = other.m_rowSorting;
    m_columnSorting = other.m_columnSorting;
    m_readOnly = other.m_readOnly;
    m_rangePriority = std::move(other.m_rangePriority);
    m_coloredRanges = std::move(other.m_coloredRanges);
    return *this;
}

void TableCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    // The types are written as texts. The call needs the bv:: prefix, because the toString() of
    // this class hides the free functions.
    std::vector<std::string> priority;
    for (const TableRangeType type : m_rangePriority)
        priority.push_back(bv::toString(type));

    WidgetViewBase::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Rows", getRowCount())
        .add("Columns", getColumnCount())
        .add("ColumnSorting", m_columnSorting)
        .add("RowSorting", m_rowSorting)
        .add("ReadOnly", m_readOnly)
        .add("RowHeader", m_rowHeaders)
        .add("ColumnHeader", m_columnHeaders)
        .add("Data", m_cells)
        .add("RangePriority", priority)
        .add("ColoredRanges", m_coloredRanges);
}

void TableCfg::setFromJsonObject(const ConstJsonObject& object)
{
    WidgetViewBase::setFromJsonObject(object);
    // Must come before the reading below. It drops the old grid and ranges and restores the
    // default priority, which then holds if the optional keys are absent.
    clear();
    json::Reader(object)
        .read("RowSorting", m_rowSorting)
        .read("ColumnSorting", m_columnSorting)
        .read("ReadOnly", m_readOnly)
        .readIfPresent("ColoredRanges", m_coloredRanges);
    readGrid(object);

    if (json::exists(object, "RangePriority")) {
        // The stored list replaces the default instead of adding to it. A list that is present but
        // empty leaves no priorities.
        m_rangePriority.clear();
        for (const std::string& text : json::getStringVector(object, "RangePriority"))
            m_rangePriority.push_back(stringToTableRangeType(text));
    }
}

// Expects a cleared table, since it returns without touching the grid when the size is refused.
// The table is then empty, but the settings read by setFromJsonObject() stay.
void TableCfg::readGrid(const ConstJsonObject& object)
{
    const int rows = json::getInt(object, "Rows");
    const int columns = json::getInt(object, "Columns");
    const ConstJsonArray rowHeaders = json::getArray(object, "RowHeader");
    const ConstJsonArray columnHeaders = json::getArray(object, "ColumnHeader");
    const ConstJsonArray data = json::getArray(object, "Data");

    // Counts cells and both header lists in 64 bits, because the product of two ints can overflow
    // an int. A 3 x 2 table states 6 + 3 + 2 = 11 entries.
    const int64_t stated = int64_t{rows} * columns + rows + columns;
    const int64_t supplied = countCells(data) + rowHeaders.Size() + columnHeaders.Size();
    // The limit applies to the gap and not to the size, so a large table that brings its data is
    // accepted. With no data at all, 1000 x 1000 states 1002000 entries and passes the limit of
    // 1048576, while 1100 x 1000 states 1102100 and is refused.
    if (rows < 0 || columns < 0 || stated - supplied > maxOmittedEntries) {
        BV_LOG_ERROR("Invalid table size (" << rows << " x " << columns << ")");
        return;
    }

    initialize(rows, columns);
    readHeaders(rowHeaders, m_rowHeaders);
    readHeaders(columnHeaders, m_columnHeaders);
    // Neither sign nor range can go wrong in the conversion of rows, as negative sizes have been
    // refused above. Cells that the message leaves out stay empty, and surplus ones are ignored.
    for (size_t row = 0; row < std::min<size_t>(data.Size(), rows); ++row) {
        const ConstJsonArray cells = json::getArray(data, row);
        for (size_t column = 0; column < std::min<size_t>(cells.Size(), columns); ++column)
            m_cells[row][column] = json::getString(cells, column);
    }
}

// Adds a header row or column only if at least one such header exists. A 3 x 2 table with column
// headers alone becomes a 4 x 2 matrix, whose row 0 holds the headers.
GenericDataStructMatrix TableCfg::createMatrix() const
{
    const int firstRow = hasAny(m_columnHeaders) ? 1 : 0;
    const int firstColumn = hasAny(m_rowHeaders) ? 1 : 0;
    const int rows = getRowCount() + firstRow;
    const int columns = getColumnCount() + firstColumn;
    if (rows == 0 || columns == 0)
        return {};

    // Filled with empty strings up front, since nothing is written to the corner (0, 0) when there
    // are both kinds of headers.
    GenericDataStructMatrix matrix(rows, columns, std::string());
    for (int column = 0; firstRow && column < getColumnCount(); ++column)
        matrix.setValue(MatrixEntryPointer(0, firstColumn + column), getText(m_columnHeaders[column]));
    for (int row = 0; row < getRowCount(); ++row) {
        if (firstColumn)
            matrix.setValue(MatrixEntryPointer(firstRow + row, 0), getText(m_rowHeaders[row]));
        for (int column = 0; column < getColumnCount(); ++column)
            matrix.setValue(MatrixEntryPointer(firstRow + row, firstColumn + column), m_cells[row][column]);
    }
    return matrix;
}

bool TableCfg::calculateDataValueBounds(double& min, double& max) const
{
    return calculateDataValueBounds(TableRange(TableRangeType::Table), min, max);
}

// Scans the cells inside the range and skips those that do not parse or are not finite. The cells
// "3", "abc" and "-1.5" give -1.5 and 3. If no cell counts, the result is false and both outputs
// keep their values.
bool TableCfg::calculateDataValueBounds(const TableRange& range, double& min, double& max) const
{
    bool found = false;
    for (int row = 0; row < getRowCount(); ++row) {
        for (int column = 0; column < getColumnCount(); ++column) {
            if (!range.isInRange(row, column))
                continue;
            const std::optional<double> value = NumberText::parse<double>(m_cells[row][column]);
            if (!value || !std::isfinite(*value))
                continue;
            // The first number replaces whatever the caller passed in, so the outputs need no
            // initial value.
            min = found ? std::min(min, *value) : *value;
            max = found ? std::max(max, *value) : *value;
            found = true;
        }
    }
    return found;
}

// Leaves the sorting flags and the read-only flag as they are.
void TableCfg::clear()
{
    m_rowHeaders.clear();
    m_columnHeaders.clear();
    m_cells.clear();
    m_rangePriority = getDefaultRangePriority();
    m_coloredRanges.clear();
}

const TableHeaderItemCfg* TableCfg::getRowHeaderByText(std::string_view text) const
{
    return findByText(m_rowHeaders, text);
}

TableHeaderItemCfg* TableCfg::getRowHeaderByText(std::string_view text)
{
    return findByText(m_rowHeaders, text);
}

// Builds a new header item, whereas setColumnHeaderText() changes the text of an existing one and
// so keeps its filter behaviour.
void TableCfg::setRowHeader(int row, std::string text)
{
    setRowHeader(row, std::make_unique<TableHeaderItemCfg>(std::move(text)));
}

const TableHeaderItemCfg* TableCfg::getColumnHeaderByText(std::string_view text) const
{
    return findByText(m_columnHeaders, text);
}

TableHeaderItemCfg* TableCfg::getColumnHeaderByText(std::string_view text)
{
    return findByText(m_columnHeaders, text);
}

void TableCfg::setColumnHeaderText(int column, std::string text)
{
    getOrCreateColumnHeaderItem(column).setText(std::move(text));
}

void TableCfg::setColumnHeaderFilterBehavior(int column, TableHeaderItemCfg::FilterBehavior behavior)
{
    getOrCreateColumnHeaderItem(column).setFilterBehavior(behavior);
}

std::vector<TableRangeType> TableCfg::getDefaultRangePriority()
{
    return {TableRangeType::Cell, TableRangeType::Row, TableRangeType::Column, TableRangeType::Section,
            TableRangeType::Table};
}

// Discards the old headers and cells. The new headers are all missing and the cells empty. Sizes
// must not be negative, which the callers ensure.
void TableCfg::initialize(int rows, int columns)
{
    m_rowHeaders = Headers(rows);
    m_columnHeaders = Headers(columns);
    m_cells.assign(rows, Row(columns));
}

TableHeaderItemCfg& TableCfg::getOrCreateColumnHeaderItem(int column)
{
    // at() throws std::out_of_range for a bad column. A negative one is caught too, since it
    // becomes a huge unsigned index.
    Header& header = m_columnHeaders.at(column);
    if (!header)
        header = std::make_unique<TableHeaderItemCfg>();
    return *header;
}

} // namespace bv
