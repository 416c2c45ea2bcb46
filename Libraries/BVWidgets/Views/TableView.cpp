/*
 * Docks a table inside a plain container and passes its modified state on to the view.
 */
#include "BVWidgets/Views/TableView.h"

#include "BVWidgets/Tables/Table.h"

#include <QVBoxLayout>

namespace bv {

TableView::TableView(Table* table, QWidget* parent)
    : WidgetView(WidgetViewBase::ViewType::Table, parent), m_table(table ? table : new Table)
{
    // The container is the docked content and becomes the table's parent, so the table is deleted
    // with it.
    auto* container = new QWidget;
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins({});
    layout->addWidget(m_table);
    addWidgetToDock(container);
    connect(m_table, &Table::modifiedChanged, this, &WidgetView::setViewContentModified);
}

QWidget* TableView::getViewWidget()
{
    // The table and not the container, so that the focus goes to the table.
    return m_table;
}

} // namespace bv
