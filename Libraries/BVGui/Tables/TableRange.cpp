/*
 * Names the range types, carries a range to and from JSON, and tests whether a cell lies in it.
 * Writing and testing ask getRangeType() for the type instead of reading the member, so a derived
 * kind with a fixed type is treated as that kind.
 */
#include "BVGui/Tables/TableRange.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto typeNames = makeEnumNames<TableRangeType>("Unknown table range type", TableRangeType::Section,
                                                         {
                                                             {TableRangeType::Table, "Table"},
                                                             {TableRangeType::Section, "Section"},
                                                             {TableRangeType::Column, "Column"},
                                                             {TableRangeType::Row, "Row"},
                                                             {TableRangeType::Cell, "Cell"},
                                                         });

} // namespace

std::string toString(TableRangeType type)
{
    return typeNames.toText(type);
}

TableRangeType stringToTableRangeType(std::string_view text)
{
    // Looks the text up directly so that the log entry can quote it.
    if (const auto type = typeNames.texts.findValue(text))
        return *type;
    BV_LOG_ERROR("Unknown table range type (\"" << text << "\")");
    return typeNames.fallback;
}

// The index goes only to the axis that the type has, and the delegated constructor uses it for
// both bounds. Row with index 3 gives rows 3 to 3 and columns -1 to -1.
TableRange::TableRange(TableRangeType type, int index)
    : TableRange(type, type == TableRangeType::Row ? index : -1, type == TableRangeType::Column ? index : -1)
{}

void TableRange::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Type", toString(getRangeType()))
        .add("lC", m_leftColumn)
        .add("tR", m_topRow)
        .add("rC", m_rightColumn)
        .add("bR", m_bottomRow);
}

void TableRange::setFromJsonObject(const ConstJsonObject& object)
{
    // A missing "Type" means a section and logs nothing, unlike an unknown name.
    m_rangeType = json::exists(object, "Type") ? stringToTableRangeType(json::getString(object, "Type"))
                                               : TableRangeType::Section;
    readAllBounds(object);
}

void TableRange::readAllBounds(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("tR", m_topRow)
        .read("bR", m_bottomRow)
        .read("lC", m_leftColumn)
        .read("rC", m_rightColumn);
}

// An unset or reversed pair of bounds holds no cell: with rows -1 to -1, row 0 fails the upper
// bound. Column and row ranges leave the other axis at -1, so each tests its own axis only.
bool TableRange::isInRange(int row, int column) const
{
    const bool inRows = m_topRow <= row && row <= m_bottomRow;
    const bool inColumns = m_leftColumn <= column && column <= m_rightColumn;
    switch (getRangeType()) {
    case TableRangeType::Table: return true;
    case TableRangeType::Section: return inRows && inColumns;
    case TableRangeType::Column: return inColumns;
    case TableRangeType::Row: return inRows;
    case TableRangeType::Cell: return row == m_topRow && column == m_leftColumn;
    }
    // Reached only when the type holds a number outside the enumeration.
    BV_LOG_ERROR("Unknown table range type (" << static_cast<int>(getRangeType()) << ")");
    return false;
}

} // namespace bv
