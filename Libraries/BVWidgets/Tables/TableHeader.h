#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Headers/HeaderBase.h"

namespace bv {

class Table;
class TableHeaderItemCfg;

/// The header of a Table. Filters on columns hide rows, and filters on rows hide columns.
class BV_WIDGETS_EXPORT TableHeader : public HeaderBase {
public:
    TableHeader(Table* table, Qt::Orientation orientation);

    HeaderFilter::Features getFilterFeatures(int logicalIndex) const override;
    QString getFilterTitle(int logicalIndex) const override;
    QStringList getFilterOptions(int logicalIndex) const override;

    /// Only columns can be sorted by.
    void sortOrderChangeRequest(int logicalIndex, Qt::SortOrder sortOrder) override;

    /// Ends the section's filter, if it has one, and shows what only that filter was hiding.
    void dropFilter(int logicalIndex);

    /// Hides and shows by the present filters, also when there is none.
    void refilter() { filterHasChanged(getFilterState()); }

protected:
    void filterHasChanged(const HeaderFilterState& filterState) override;

    /// The distinct texts of the section's cells, hidden ones included, in order.
    QStringList getFilterOptionsFromText(int logicalIndex) const;

private:
    bool isHorizontal() const { return orientation() == Qt::Horizontal; }
    const TableHeaderItemCfg* getItemCfg(int logicalIndex) const;
    QHeaderView* getOtherHeader() const;
    QVariant getCellValue(int logicalIndex, int otherIndex) const;

    Table* m_table;
};

} // namespace bv
