/*
 * Defines one class for each range type on top of a shared template that fixes the type and
 * supplies cloning. Each class adds the constructors, JSON methods and comparison that suit its
 * bounds, and inherits the rest from TableRange. Bounds that a kind does not use stay at -1 when
 * it is constructed.
 */
#pragma once

#include "BVGui/Tables/TableRange.h"

namespace bv {

/// A range whose type is fixed, and that writes, reads and compares only the bounds of that type.
template <typename Kind, TableRangeType Type>
class BV_GUI_EXPORT TableRangeKind : public TableRange {
public:
    // Returns the template argument and not the stored member, so setRangeType() does not change
    // the kind.
    TableRangeType getRangeType() const override { return Type; }
    std::unique_ptr<TableRange> clone() const override
    {
        // The cast is valid only if Kind is the class that derives from this template. A class
        // derived further from Kind must override clone() itself, or the copy is cut down to Kind.
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }

protected:
    TableRangeKind() : TableRange(Type) {}
    TableRangeKind(int topRow, int leftColumn, int bottomRow, int rightColumn)
        : TableRange(Type, topRow, leftColumn, bottomRow, rightColumn)
    {}
};

class BV_GUI_EXPORT TableRangeCell : public TableRangeKind<TableRangeCell, TableRangeType::Cell> {
public:
    TableRangeCell() = default;
    TableRangeCell(int row, int column) : TableRangeKind(row, column, row, column) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    // Compares the top left corner only and ignores the type. operator== checks the type first.
    bool isEqualTo(const TableRange& other) const override;

    int getRow() const { return m_topRow; }
    // Sets both bounds so that top and bottom row stay equal.
    void setRow(int row) { m_topRow = m_bottomRow = row; }
    int getColumn() const { return m_leftColumn; }
    void setColumn(int column) { m_leftColumn = m_rightColumn = column; }
};

class BV_GUI_EXPORT TableRangeColumn : public TableRangeKind<TableRangeColumn, TableRangeType::Column> {
public:
    TableRangeColumn() = default;
    explicit TableRangeColumn(int column) : TableRangeColumn(column, column) {}
    // Takes the first and the last column, both inclusive. The rows stay unset, as a column range
    // covers every row.
    TableRangeColumn(int first, int last) : TableRangeKind(-1, first, -1, last) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    bool isEqualTo(const TableRange& other) const override { return hasSameColumns(other); }

    // The first column, also when the range spans several.
    int getColumn() const { return m_leftColumn; }
    // Narrows the range to one column: after setColumn(5), columns 2 to 4 become 5 to 5.
    void setColumn(int column) { m_leftColumn = m_rightColumn = column; }
};

class BV_GUI_EXPORT TableRangeRow : public TableRangeKind<TableRangeRow, TableRangeType::Row> {
public:
    TableRangeRow() = default;
    explicit TableRangeRow(int row) : TableRangeRow(row, row) {}
    // The mirror image of the column range: rows are set and columns stay at -1.
    TableRangeRow(int first, int last) : TableRangeKind(first, -1, last, -1) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    bool isEqualTo(const TableRange& other) const override { return hasSameRows(other); }

    int getRow() const { return m_topRow; }
    void setRow(int row) { m_topRow = m_bottomRow = row; }
};

// Uses all four bounds, so the writing and the comparison of TableRange fit unchanged.
class BV_GUI_EXPORT TableRangeSection : public TableRangeKind<TableRangeSection, TableRangeType::Section> {
public:
    TableRangeSection() = default;
    TableRangeSection(int topRow, int leftColumn, int bottomRow, int rightColumn)
        : TableRangeKind(topRow, leftColumn, bottomRow, rightColumn)
    {}

    void setFromJsonObject(const ConstJsonObject& object) override;
};

class BV_GUI_EXPORT TableRangeTable : public TableRangeKind<TableRangeTable, TableRangeType::Table> {
public:
    TableRangeTable() = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;
    // A whole table has no bounds that could differ, so equality rests on the type check in
    // operator==.
    bool isEqualTo(const TableRange&) const override { return true; }
};

} // namespace bv
