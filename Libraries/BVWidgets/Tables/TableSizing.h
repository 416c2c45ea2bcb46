#pragma once

#include <QTimer>
#include <vector>

class QTableWidget;

namespace bv {

/// Fits a table's columns and rows to their content, and keeps their sizes while it is hidden.
///
/// The work is spread over turns of the event loop, so that a large table does not block the window. Sizes that a
/// header manages itself are left alone.
class TableSizing {
public:
    explicit TableSizing(QTableWidget& table);

    /// Drops the work in progress.
    void suspend() { m_timer.stop(); }

    /// Starts fitting now, or when the table is next shown.
    void contentReplaced();

    void tableShown();
    void tableHidden();

private:
    enum class Task { Fit, Restore };

    void start(Task task, int columns, int rows);
    void startFitting();
    void workForOneTurn();
    void sizeColumn(int column);
    void sizeRow(int row);

    QTableWidget& m_table;
    QTimer m_timer;
    bool m_resizeRequired = false;
    std::vector<int> m_savedWidths;
    std::vector<int> m_savedHeights;

    Task m_task = Task::Fit;
    int m_columns = 0;
    int m_rows = 0;
    int m_next = 0; ///< Counts through the columns, and then on through the rows.
};

} // namespace bv
