#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace bv {

enum class TableRangeType : int32_t { Table, Section, Column, Row, Cell };

/// Both conversions log what they do not know and fall back to `Section`.
BV_GUI_EXPORT std::string toString(TableRangeType type);
BV_GUI_EXPORT TableRangeType stringToTableRangeType(std::string_view text);

/// A rectangular part of a table. Bounds are inclusive, and -1 when not set. TableIndexSchemata converts between the
/// ways of counting them.
class BV_GUI_EXPORT TableRange : public Serializable {
public:
    TableRange() = default;
    explicit TableRange(TableRangeType type) : m_rangeType(type) {}

    /// The index is the row of a row range or the column of a column range. Other types ignore it.
    TableRange(TableRangeType type, int index);
    TableRange(TableRangeType type, int row, int column) : TableRange(type, row, column, row, column) {}
    TableRange(int topRow, int leftColumn, int bottomRow, int rightColumn)
        : TableRange(TableRangeType::Section, topRow, leftColumn, bottomRow, rightColumn)
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    bool operator==(const TableRange& other) const
    {
        return getRangeType() == other.getRangeType() && isEqualTo(other);
    }

    virtual TableRangeType getRangeType() const { return m_rangeType; }
    void setRangeType(TableRangeType type) { m_rangeType = type; }

    /// Looks only at the bounds that the type has.
    bool isInRange(int row, int column) const;

    virtual std::unique_ptr<TableRange> clone() const { return std::make_unique<TableRange>(*this); }

    /// Compares bounds, not types.
    virtual bool isEqualTo(const TableRange& other) const { return hasSameRows(other) && hasSameColumns(other); }

    int getTopRow() const { return m_topRow; }
    void setTopRow(int topRow) { m_topRow = topRow; }
    int getBottomRow() const { return m_bottomRow; }
    void setBottomRow(int bottomRow) { m_bottomRow = bottomRow; }
    int getLeftColumn() const { return m_leftColumn; }
    void setLeftColumn(int leftColumn) { m_leftColumn = leftColumn; }
    int getRightColumn() const { return m_rightColumn; }
    void setRightColumn(int rightColumn) { m_rightColumn = rightColumn; }

protected:
    TableRange(TableRangeType type, int topRow, int leftColumn, int bottomRow, int rightColumn)
        : m_rangeType(type), m_topRow(topRow), m_bottomRow(bottomRow), m_leftColumn(leftColumn),
          m_rightColumn(rightColumn)
    {}

    bool hasSameRows(const TableRange& other) const
    {
        return m_topRow == other.m_topRow && m_bottomRow == other.m_bottomRow;
    }
    bool hasSameColumns(const TableRange& other) const
    {
        return m_leftColumn == other.m_leftColumn && m_rightColumn == other.m_rightColumn;
    }
    void readAllBounds(const ConstJsonObject& object);

    TableRangeType m_rangeType = TableRangeType::Section;
    int m_topRow = -1;
    int m_bottomRow = -1;
    int m_leftColumn = -1;
    int m_rightColumn = -1;
};

} // namespace bv
