#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Views/TableView.h"

#include <set>

// The buttons that insert and remove rows and columns of the current table.

namespace bv::viewer {

namespace {

/// The rows of a table, or its columns.
struct TableDirection {
    int (QTableWidgetSelectionRange::*first)() const;
    int (QTableWidgetSelectionRange::*last)() const;
    int (QTableWidget::*count)() const;
    void (QTableWidget::*insert)(int);
    void (QTableWidget::*remove)(int);
    QTableWidgetItem* (QTableWidget::*header)(int) const;
    void (QTableWidget::*setHeader)(int, QTableWidgetItem*);
};

const TableDirection tableRows{&QTableWidgetSelectionRange::topRow,
                               &QTableWidgetSelectionRange::bottomRow,
                               &QTableWidget::rowCount,
                               &QTableWidget::insertRow,
                               &QTableWidget::removeRow,
                               &QTableWidget::verticalHeaderItem,
                               &QTableWidget::setVerticalHeaderItem};

const TableDirection tableColumns{&QTableWidgetSelectionRange::leftColumn,
                                  &QTableWidgetSelectionRange::rightColumn,
                                  &QTableWidget::columnCount,
                                  &QTableWidget::insertColumn,
                                  &QTableWidget::removeColumn,
                                  &QTableWidget::horizontalHeaderItem,
                                  &QTableWidget::setHorizontalHeaderItem};

enum class Side { Before, After };

Table* findCurrentTable(const char* function)
{
    const auto* const view = dynamic_cast<TableView*>(FrontendAPI::client().getCurrentView());
    if (!view)
        BV_LOG_AS(function, ERROR_LOG, "Current view is not a table");
    return view ? view->getTable() : nullptr;
}

std::set<int> getSelectedSections(const Table& table, const TableDirection& direction)
{
    std::set<int> sections;
    for (const QTableWidgetSelectionRange& range : table.selectedRanges()) {
        for (int section = (range.*direction.first)(); section <= (range.*direction.last)(); ++section)
            sections.insert(section);
    }
    return sections;
}

/// Beside the selection or, without one, at that end of the table.
void insertSection(const char* function, const TableDirection& direction, Side side)
{
    Table* const table = findCurrentTable(function);
    if (!table)
        return;

    const std::set<int> selected = getSelectedSections(*table, direction);
    const int first = selected.empty() ? 0 : *selected.begin();
    const int last = selected.empty() ? (table->*direction.count)() - 1 : *selected.rbegin();
    const bool hasHeader = (table->*direction.header)(side == Side::Before ? first : last);
    const int position = side == Side::Before ? first : last + 1;

    (table->*direction.insert)(position);
    if (hasHeader)
        (table->*direction.setHeader)(position, new QTableWidgetItem);
    table->setContentChanged(true);
}

void removeSelectedSections(const char* function, const TableDirection& direction)
{
    Table* const table = findCurrentTable(function);
    if (!table)
        return;

    const std::set<int> selected = getSelectedSections(*table, direction);
    for (auto section = selected.rbegin(); section != selected.rend(); ++section)
        (table->*direction.remove)(*section);
    if (!selected.empty())
        table->setContentChanged(true);
}

} // namespace

void Model::addTableRowBefore()
{
    insertSection("Model::addTableRowBefore", tableRows, Side::Before);
}

void Model::addTableRowAfter()
{
    insertSection("Model::addTableRowAfter", tableRows, Side::After);
}

void Model::addTableColumnBefore()
{
    insertSection("Model::addTableColumnBefore", tableColumns, Side::Before);
}

void Model::addTableColumnAfter()
{
    insertSection("Model::addTableColumnAfter", tableColumns, Side::After);
}

void Model::removeTableRow()
{
    removeSelectedSections("Model::removeTableRow", tableRows);
}

void Model::removeTableColumn()
{
    removeSelectedSections("Model::removeTableColumn", tableColumns);
}

} // namespace bv::viewer
