/*
 * Holds a table as a header and a vector of rows, and stores it as one flat list of cells. The
 * setters keep each row as long as the header, whichever of rows and columns is set first. Reading
 * checks the stored sizes against the list and then cuts it into rows again.
 */
#include "BVModelEntities/ResultTables/EntityResultTableData.h"

#include "BVCore/Variable/TypeNames.h"

#include <stdexcept>

template <class T>
std::string EntityResultTableData<T>::typeWord()
{
    if constexpr (std::is_same_v<T, int32_t>)
        return bv::TypeNames::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return bv::TypeNames::Int64;
    else if constexpr (std::is_same_v<T, double>)
        return bv::TypeNames::Double;
    else
        return bv::TypeNames::String;
}

template <class T>
void EntityResultTableData<T>::setNumberOfColumns(size_t count)
{
    m_header.resize(count);
    for (std::vector<T>& row : m_rows)
        row.resize(count);
}

template <class T>
void EntityResultTableData<T>::setNumberOfRows(size_t count)
{
    m_rows.resize(count, std::vector<T>(m_header.size()));
}

template <class T>
void EntityResultTableData<T>::setRow(uint32_t row, std::vector<T> values)
{
    if (row >= m_rows.size())
        throw std::runtime_error("Row index out of range.");
    if (values.size() > m_header.size())
        throw std::runtime_error("Vector has too many entries for the set number of columns.");
    values.resize(m_header.size());
    m_rows[row] = std::move(values);
}

template <class T>
void EntityResultTableData<T>::addStorageData(bv::bson::Builder& storage)
{
    DataEntity::addStorageData(storage);
    bv::bson::ArrayBuilder cells;
    // Row by row: with 3 columns, the cell in row 1 and column 2 is number 1 * 3 + 2 = 5, counted
    // from 0.
    for (const std::vector<T>& row : m_rows) {
        for (const T& cell : row)
            cells.append(cell);
    }
    storage.append("NumberColums", static_cast<int32_t>(m_header.size()))
        .append("NumberRows", static_cast<int32_t>(m_rows.size()))
        .append("Header", m_header)
        .append("Data", cells);
}

template <class T>
void EntityResultTableData<T>::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    DataEntity::readSpecificDataFromDataBase(document, entityMap);
    // Widened to 64 bits, so that the product of the two 32-bit counts below cannot overflow.
    const int64_t columns = document["NumberColums"].getInt32();
    const int64_t rows = document["NumberRows"].getInt32();
    auto header = document["Header"].get<std::vector<std::string>>();
    auto cells = document["Data"].get<std::vector<T>>();
    // The header's size rules out a negative column count, but not a negative row count: -2 rows
    // of 0 columns would match an empty list of cells.
    if (rows < 0 || std::ssize(header) != columns || std::ssize(cells) != rows * columns)
        throw std::runtime_error("The stored table does not have the size that it states.");

    // The members change only after the check, so a rejected document leaves the former cells.
    m_header = std::move(header);
    m_rows.clear();
    // Counts rows instead of running to the end of the cells: with 0 columns the iterator never
    // advances, yet the empty rows must be made. Cells are moved out, not copied.
    for (auto first = std::make_move_iterator(cells.begin()); std::ssize(m_rows) < rows; first += columns)
        m_rows.emplace_back(first, first + columns);
}

template class EntityResultTableData<int32_t>;
template class EntityResultTableData<int64_t>;
template class EntityResultTableData<double>;
template class EntityResultTableData<std::string>;
