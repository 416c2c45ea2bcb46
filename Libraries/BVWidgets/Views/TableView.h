#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Views/WidgetView.h"

namespace bv {

class Table;

/// The view of a table, which counts as modified when the table does.
class BV_WIDGETS_EXPORT TableView : public WidgetView {
    Q_OBJECT

public:
    explicit TableView(QWidget* parent = nullptr) : TableView(nullptr, parent) {}

    /// Takes the table over, or creates one.
    TableView(Table* table, QWidget* parent);

    QWidget* getViewWidget() override;
    Table* getTable() const { return m_table; }

private:
    Table* m_table;
};

} // namespace bv
