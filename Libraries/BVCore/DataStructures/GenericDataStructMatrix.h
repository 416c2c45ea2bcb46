#pragma once

#include "BVCore/DataStructures/GenericDataStruct.h"
#include "BVCore/DataStructures/MatrixEntryIterator.h"

#include <list>

namespace bv {

/// A matrix of variables, stored row by row, and the system's table.
///
/// With `headerInRow`, the header is the first row, each header entry owns the column below it, and entries are walked
/// row by row. Without, all of that is transposed.
class BV_CORE_EXPORT GenericDataStructMatrix : public GenericDataStruct {
public:
    using Iterator = MatrixEntryIterator<GenericDataStructMatrix>;
    using ConstIterator = MatrixEntryIterator<const GenericDataStructMatrix>;

    /// A header entry and the data that it owns.
    using TableColumn = std::pair<Variable, std::vector<Variable>>;

    GenericDataStructMatrix() = default;
    GenericDataStructMatrix(uint32_t rows, uint32_t columns, const Variable& fill = {});
    explicit GenericDataStructMatrix(const MatrixEntryPointer& size, const Variable& fill = {});

    static std::string className() { return "GenericDataStructMatrix"; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws DeserializationException when the object has fewer values than its size says.
    void setFromJsonObject(const ConstJsonObject& object) override;

    size_t getNumberOfEntries() const override { return m_values.size(); }
    std::string getClassName() const override { return className(); }

    uint32_t getNumberOfRows() const { return m_rows; }
    uint32_t getNumberOfColumns() const { return m_columns; }

    /// These throw OutOfBoundsException for a position that has no entry.
    size_t getIndex(const MatrixEntryPointer& position) const;
    Variable& getValue(const MatrixEntryPointer& position) { return m_values[getIndex(position)]; }
    const Variable& getValue(const MatrixEntryPointer& position) const { return m_values[getIndex(position)]; }
    void setValue(const MatrixEntryPointer& position, Variable value) { getValue(position) = std::move(value); }

    const std::vector<Variable>& getValues() const { return m_values; }

    /// Replaces all entries. The numbers of rows and columns stay.
    void setValues(std::vector<Variable> values) { m_values = std::move(values); }
    void setValues(std::initializer_list<Variable> values) { m_values = values; }
    void setValues(const std::list<Variable>& values) { m_values.assign(values.begin(), values.end()); }
    void setValues(const Variable* values, size_t count) { m_values = std::vector(values, values + count); }

    Iterator createIterator(bool headerInRow) { return walk(*this, 0, all, 0, all, headerInRow); }
    ConstIterator createIterator(bool headerInRow) const { return walk(*this, 0, all, 0, all, headerInRow); }
    Iterator createHeaderIterator(bool headerInRow) { return walk(*this, 0, 1, 0, all, headerInRow); }
    ConstIterator createHeaderIterator(bool headerInRow) const { return walk(*this, 0, 1, 0, all, headerInRow); }
    Iterator createDataIterator(bool headerInRow) { return walk(*this, 1, all, 0, all, headerInRow); }
    ConstIterator createDataIterator(bool headerInRow) const { return walk(*this, 1, all, 0, all, headerInRow); }

    /// The data that the header entry of this index owns.
    Iterator createDataColumnIterator(uint32_t index, bool headerInRow)
    {
        return walk(*this, 1, all, index, index + 1, headerInRow);
    }
    ConstIterator createDataColumnIterator(uint32_t index, bool headerInRow) const
    {
        return walk(*this, 1, all, index, index + 1, headerInRow);
    }

    std::vector<TableColumn> toTableColumns(bool headerInRow) const { return toTableColumns(*this, headerInRow); }
    static std::vector<TableColumn> toTableColumns(const GenericDataStructMatrix& table, bool headerInRow);

    /// This table followed by the others; see GenericDataStructMatrixMerger.
    GenericDataStructMatrix tableMerge(const GenericDataStructMatrix& other, bool headerInRow) const;
    GenericDataStructMatrix tableMerge(std::list<GenericDataStructMatrix> others, bool headerInRow) const;

private:
    static constexpr uint32_t all = UINT32_MAX;

    /// Lines run along the header, which is line 0, and each has one field per header entry. Ends are exclusive.
    template <typename Matrix>
    static MatrixEntryIterator<Matrix> walk(Matrix& matrix, uint32_t firstLine, uint32_t endLine, uint32_t firstField,
                                            uint32_t endField, bool headerInRow)
    {
        if (headerInRow)
            return {matrix, {firstLine, firstField}, {endLine, endField}, true};
        return {matrix, {firstField, firstLine}, {endField, endLine}, false};
    }

    uint32_t m_rows = 0;
    uint32_t m_columns = 0;
    std::vector<Variable> m_values;
};

} // namespace bv
