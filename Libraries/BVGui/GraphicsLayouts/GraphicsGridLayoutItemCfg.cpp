/*
 * Keeps a grid of item cells with a stretch factor for each row and column, and stores it as JSON.
 * clearAndResize() sizes the cells and both stretch vectors together, and the row and column
 * counts are taken from the lengths of the stretch vectors. Index checks therefore protect cell
 * access only while these lengths agree. Reading sizes the grid first, then fills in the factors
 * and last the cells.
 */
#include "BVGui/GraphicsLayouts/GraphicsGridLayoutItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

#include <algorithm>
#include <source_location>

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsGridLayoutItemCfg>
    gridLayoutRegistrar(GraphicsGridLayoutItemCfg::className());

constexpr const char* rowOutOfRange = "Row index out of range";
constexpr const char* columnOutOfRange = "Column index out of range";

// The default argument is evaluated at the call, so the log names the method that was given the
// bad index, not this helper.
bool checkIndex(int index, int count, const char* complaint,
                std::source_location caller = std::source_location::current())
{
    const bool valid = index >= 0 && index < count;
    if (!valid)
        BV_LOG_AS(qualifiedFunctionName(caller.function_name()), ERROR_LOG, complaint);
    return valid;
}

/// Keeps one factor for each row or column, however many the member lists.
void readStretch(const ConstJsonObject& object, const char* key, std::vector<int>& factors)
{
    const size_t count = factors.size();
    factors = json::getIntVector(object, key);
    // Extra factors are cut off and absent ones become 0: with three rows, [1, 2] turns into [1,
    // 2, 0] and [1, 2, 3, 4] into [1, 2, 3].
    factors.resize(count);
}

} // namespace

void GraphicsGridLayoutItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Rows", getRowCount())
        .add("Columns", getColumnCount())
        .add("RowStretch", m_rowStretch)
        .add("ColumnStretch", m_columnStretch)
        .add("Items", m_items);
}

void GraphicsGridLayoutItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    const int rowCount = json::getInt(object, "Rows");
    // Has to come before the factors and cells: readStretch() takes its count from the resized
    // vectors, and the cells are checked against the new size.
    clearAndResize(rowCount, json::getInt(object, "Columns"));
    readStretch(object, "RowStretch", m_rowStretch);
    readStretch(object, "ColumnStretch", m_columnStretch);

    const ConstJsonArray rows = json::getArray(object, "Items");
    // On a mismatch the grid keeps its new size and factors, with all cells empty.
    if (rows.Size() != m_items.size()) {
        BV_LOG_ERROR("Item array size mismatch");
        return;
    }
    for (size_t row = 0; row < rows.Size(); ++row) {
        const ConstJsonArray cells = json::getArray(rows, row);
        // Rows before the faulty one stay filled; this row and those after it stay empty.
        if (cells.Size() != m_items[row].size()) {
            BV_LOG_ERROR("Item column array size mismatch");
            return;
        }
        for (size_t column = 0; column < cells.Size(); ++column) {
            // An element that is not an object, such as null for a free cell, leaves the cell
            // empty. So does an item of an unknown kind.
            if (json::isObject(cells, column))
                m_items[row][column] = GraphicsItemCfgFactory::create(json::getObject(cells, column));
        }
    }
}

void GraphicsGridLayoutItemCfg::addChildItem(std::unique_ptr<GraphicsItemCfg> item)
{
    // Takes the first empty cell, so a gap in an early row is filled before later rows. When the
    // grid is full, the item is destroyed on return.
    for (Row& row : m_items) {
        for (ClonePtr<GraphicsItemCfg>& cell : row) {
            if (!cell) {
                cell = std::move(item);
                return;
            }
        }
    }
    BV_LOG_ERROR("No more free space to add the item");
}

void GraphicsGridLayoutItemCfg::addChildItem(int row, int column, std::unique_ptr<GraphicsItemCfg> item)
{
    // The row is checked first, so a call with two bad indices logs the row alone. A refused item
    // is destroyed.
    if (!checkIndex(row, getRowCount(), rowOutOfRange) || !checkIndex(column, getColumnCount(), columnOutOfRange))
        return;
    if (m_items[row][column])
        BV_LOG_ERROR("At the given index another item was placed before. Deleting old item");
    // Null is accepted here and empties the cell.
    m_items[row][column] = std::move(item);
}

void GraphicsGridLayoutItemCfg::setRowStretch(int row, int stretch)
{
    if (checkIndex(row, getRowCount(), rowOutOfRange))
        m_rowStretch[row] = stretch;
}

void GraphicsGridLayoutItemCfg::setColumnStretch(int column, int stretch)
{
    if (checkIndex(column, getColumnCount(), columnOutOfRange))
        m_columnStretch[column] = stretch;
}

void GraphicsGridLayoutItemCfg::clearAndResize(int rows, int columns)
{
    // Dividing the limit avoids the overflow that rows * columns could cause. 256 x 256 passes, as
    // 65536 / 256 is 256; 3 x 30000 fails, as 65536 / 30000 is 2. Counting 0 as 1 prevents a
    // division by zero and also limits a grid with no rows or no columns: 0 x 70000 is refused.
    if (rows < 0 || columns < 0 || std::max(rows, 1) > maxCellCount / std::max(columns, 1)) {
        BV_LOG_ERROR("Invalid grid size " << rows << " x " << columns);
        rows = columns = 0;
    }
    // Replaces every cell, so no item from before survives a resize, even to the same size.
    m_items.assign(rows, Row(columns));
    m_rowStretch.resize(rows);
    m_columnStretch.resize(columns);
}

} // namespace bv
