/*
 * Sizes sections one at a time, either fitting them to their content or restoring saved sizes.
 * Both tasks share one counter and one single-shot timer, which continues the work after each
 * short turn. Stopping the timer is therefore enough to drop a task, and start begins anew from
 * the first column.
 */
#include "BVWidgets/Tables/TableSizing.h"

#include "BVCore/Logging/Log.h"

#include <QDeadlineTimer>
#include <QHeaderView>
#include <QTableWidget>
#include <utility>

namespace bv {

namespace {

constexpr int c_sizingTurnMs = 10;

bool isSizedByUser(const QHeaderView& header)
{
    // One section in another mode makes the whole header count as managed by itself.
    for (int section = 0; section < header.count(); ++section) {
        if (header.sectionResizeMode(section) != QHeaderView::Interactive)
            return false;
    }
    return true;
}

std::vector<int> sectionSizesOf(const QHeaderView& header)
{
    std::vector<int> sizes(header.count());
    for (int section = 0; section < header.count(); ++section)
        sizes[section] = header.sectionSize(section);
    return sizes;
}

void restoreSectionSize(QHeaderView& header, int section, int size)
{
    // A section that a filter hides reports 0, but must come back with its former size.
    if (size > 0)
        header.resizeSection(section, size);
}

} // namespace

TableSizing::TableSizing(QTableWidget& table) : m_table(table)
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { workForOneTurn(); });
}

void TableSizing::contentReplaced()
{
    // A restore in progress reads the saved sizes by index, so it has to stop before they are
    // cleared.
    suspend();
    m_savedWidths.clear();
    m_savedHeights.clear();
    m_resizeRequired = !m_table.isVisible();
    if (!m_resizeRequired)
        startFitting();
}

void TableSizing::tableShown()
{
    // A pending fit takes precedence over saved sizes. These are used only if their numbers still
    // match the table, as sections may have come or gone while it was hidden.
    if (std::exchange(m_resizeRequired, false))
        startFitting();
    else if (m_savedWidths.empty() && m_savedHeights.empty())
        return;
    else if (std::ssize(m_savedWidths) != m_table.columnCount())
        BV_LOG_AS("bv::Table::showEvent", ERROR_LOG, "Column width buffer is invalid");
    else if (std::ssize(m_savedHeights) != m_table.rowCount())
        BV_LOG_AS("bv::Table::showEvent", ERROR_LOG, "Row height buffer is invalid");
    else
        start(Task::Restore, m_table.columnCount(), m_table.rowCount());
}

void TableSizing::tableHidden()
{
    // An interrupted fit is remembered and starts over on the next showing. This must be read
    // before suspend stops the timer.
    m_resizeRequired |= m_timer.isActive() && m_task == Task::Fit;
    suspend();
    const bool keep = isSizedByUser(*m_table.horizontalHeader()) && isSizedByUser(*m_table.verticalHeader());
    m_savedWidths = keep ? sectionSizesOf(*m_table.horizontalHeader()) : std::vector<int>();
    m_savedHeights = keep ? sectionSizesOf(*m_table.verticalHeader()) : std::vector<int>();
}

void TableSizing::start(Task task, int columns, int rows)
{
    m_task = task;
    m_columns = columns;
    m_rows = rows;
    m_next = 0;
    workForOneTurn();
}

void TableSizing::startFitting()
{
    // A count of 0 leaves out a header that manages its own sizes.
    start(Task::Fit, isSizedByUser(*m_table.horizontalHeader()) ? m_table.columnCount() : 0,
          isSizedByUser(*m_table.verticalHeader()) ? m_table.rowCount() : 0);
}

void TableSizing::workForOneTurn()
{
    const QSignalBlocker quiet(m_table);
    // With 3 columns and 2 rows, the counter value 4 stands for row 1. When time runs out, the
    // counter has not moved on, so the next turn begins with the section that was due.
    for (const QDeadlineTimer turn(c_sizingTurnMs); m_next < m_columns + m_rows; ++m_next) {
        if (turn.hasExpired()) {
            m_timer.start(0);
            return;
        }
        if (m_next < m_columns)
            sizeColumn(m_next);
        else
            sizeRow(m_next - m_columns);
    }
}

void TableSizing::sizeColumn(int column)
{
    if (m_task == Task::Restore)
        restoreSectionSize(*m_table.horizontalHeader(), column, m_savedWidths[column]);
    else if (column < m_table.columnCount())
        m_table.resizeColumnToContents(column);
}

void TableSizing::sizeRow(int row)
{
    if (m_task == Task::Restore)
        restoreSectionSize(*m_table.verticalHeader(), row, m_savedHeights[row]);
    else if (row < m_table.rowCount())
        m_table.resizeRowToContents(row);
}

} // namespace bv
