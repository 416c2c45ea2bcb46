/*
 * Implements the matrix's JSON form, the checked step from a position to the flat vector of
 * values, and the view of a table as headers with their data. Merging puts this table at the head
 * of a list and leaves the joining to GenericDataStructMatrixMerger.
 */
#include "BVCore/DataStructures/GenericDataStructMatrix.h"

#include "BVCore/DataStructures/GenericDataStructMatrixMerger.h"
#include "BVCore/Json/Json.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {
namespace {

const GenericDataStruct::Registrar<GenericDataStructMatrix>
    genericDataStructMatrixRegistrar(GenericDataStructMatrix::className());

constexpr char columnsKey[] = "numberOfColumns";
constexpr char rowsKey[] = "numberOfRows";

} // namespace

// One factor is widened before multiplying, or 70000 by 70000 entries would wrap around in 32
// bits.
GenericDataStructMatrix::GenericDataStructMatrix(uint32_t rows, uint32_t columns, const Variable& fill)
    : m_rows(rows), m_columns(columns), m_values(size_t{rows} * columns, fill)
{}

GenericDataStructMatrix::GenericDataStructMatrix(const MatrixEntryPointer& size, const Variable& fill)
    : GenericDataStructMatrix(size.getRow(), size.getColumn(), fill)
{}

void GenericDataStructMatrix::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    // The base class writes the class name, without which fromJson could not choose the factory.
    GenericDataStruct::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add(columnsKey, m_columns).add(rowsKey, m_rows);
    writeValues(m_values, object, allocator);
}

void GenericDataStructMatrix::setFromJsonObject(const ConstJsonObject& object)
{
    // Everything is read into locals first and the members are assigned last, so an exception
    // leaves the matrix as it was.
    const uint32_t columns = json::getUInt(object, columnsKey);
    const uint32_t rows = json::getUInt(object, rowsKey);
    const size_t count = size_t{rows} * columns;
    std::vector<Variable> values = readValues(object);
    if (values.size() < count)
        throw DeserializationException("A matrix of " + std::to_string(count) + " entries has only " +
                                       std::to_string(values.size()) + " values");

    // Surplus values are dropped: 2 rows of 3 columns keep the first 6 of 8 values.
    values.resize(count);
    m_rows = rows;
    m_columns = columns;
    m_values = std::move(values);
}

size_t GenericDataStructMatrix::getIndex(const MatrixEntryPointer& position) const
{
    // With 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9.
    const size_t index = size_t{position.getRow()} * m_columns + position.getColumn();
    // The column needs its own check, since column 4 of row 0 would otherwise reach row 1. The
    // last check matters after setValues, which may leave fewer values than rows times columns.
    if (position.getRow() >= m_rows || position.getColumn() >= m_columns || index >= m_values.size())
        throw OutOfBoundsException("The matrix has no entry in row " + std::to_string(position.getRow()) +
                                   " and column " + std::to_string(position.getColumn()));
    return index;
}

std::vector<GenericDataStructMatrix::TableColumn>
GenericDataStructMatrix::toTableColumns(const GenericDataStructMatrix& table, bool headerInRow)
{
    std::vector<TableColumn> columns;
    uint32_t index = 0;
    // The index counts along with the headers, so each is paired with its own data. A table of 3
    // rows and 2 columns with its header in the row gives 2 columns of 2 values.
    for (auto header = table.createHeaderIterator(headerInRow); !header.isDone(); header.advance()) {
        std::vector<Variable> data;
        for (auto entry = table.createDataColumnIterator(index++, headerInRow); !entry.isDone(); entry.advance())
            data.push_back(entry.getValue());
        columns.emplace_back(header.getValue(), std::move(data));
    }
    return columns;
}

GenericDataStructMatrix GenericDataStructMatrix::tableMerge(const GenericDataStructMatrix& other,
                                                            bool headerInRow) const
{
    return tableMerge(std::list{other}, headerInRow);
}

GenericDataStructMatrix GenericDataStructMatrix::tableMerge(std::list<GenericDataStructMatrix> others,
                                                            bool headerInRow) const
{
    // The list is a copy, so the caller's stays unchanged. Being first, this table also determines
    // the leading columns of the result.
    others.push_front(*this);
    return GenericDataStructMatrixMerger::tableMerge(others, headerInRow);
}

} // namespace bv
