/*
 * Writes, reads and compares the range kinds, each with the bounds that its type has. The readers
 * leave out "Type", since the kind is already fixed by the class.
 */
#include "BVGui/Tables/TableRangeKinds.h"

#include "BVCore/Json/Json.h"

namespace bv {

void TableRangeCell::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Type", toString(getRangeType())).add("lC", m_leftColumn).add("tR", m_topRow);
}

void TableRangeCell::setFromJsonObject(const ConstJsonObject& object)
{
    // The setters fill both bounds of an axis, so the cell stays one row high and one column wide.
    setRow(json::getInt(object, "tR"));
    setColumn(json::getInt(object, "lC"));
}

bool TableRangeCell::isEqualTo(const TableRange& other) const
{
    return m_topRow == other.getTopRow() && m_leftColumn == other.getLeftColumn();
}

void TableRangeColumn::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Type", toString(getRangeType()))
        .add("lC", m_leftColumn)
        .add("rC", m_rightColumn);
}

// The assignment resets all bounds before "rC" is looked for. With "lC" 2 alone the range is
// column 2 to 2, and with "rC" 4 as well it is 2 to 4.
void TableRangeColumn::setFromJsonObject(const ConstJsonObject& object)
{
    *this = TableRangeColumn(json::getInt(object, "lC"));
    json::Reader(object).readIfPresent("rC", m_rightColumn);
}

void TableRangeRow::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Type", toString(getRangeType())).add("tR", m_topRow).add("bR", m_bottomRow);
}

// Works like the column reader: without "bR" the range is the single row "tR".
void TableRangeRow::setFromJsonObject(const ConstJsonObject& object)
{
    *this = TableRangeRow(json::getInt(object, "tR"));
    json::Reader(object).readIfPresent("bR", m_bottomRow);
}

void TableRangeSection::setFromJsonObject(const ConstJsonObject& object)
{
    readAllBounds(object);
}

void TableRangeTable::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Type", toString(getRangeType()));
}

void TableRangeTable::setFromJsonObject(const ConstJsonObject&)
{
    *this = TableRangeTable();
}

} // namespace bv
