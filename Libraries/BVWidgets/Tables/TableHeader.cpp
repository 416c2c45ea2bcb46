/*
 * Connects a table's header with its cells: the table's descriptions decide what each section
 * offers, and its cells supply the filter options. A change of filters runs through
 * filterHasChanged, which shows or hides every section of the other header. Column filters thus
 * act on rows and row filters on columns, so the two headers do not undo each other's work.
 */
#include "BVWidgets/Tables/TableHeader.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Tables/TableHeaderItemCfg.h"
#include "BVWidgets/Tables/Table.h"

#include <QSet>

#include <algorithm>

namespace bv {

TableHeader::TableHeader(Table* table, Qt::Orientation orientation) : HeaderBase(orientation, table), m_table(table)
{}

HeaderFilter::Features TableHeader::getFilterFeatures(int logicalIndex) const
{
    const TableHeaderItemCfg* config = getItemCfg(logicalIndex);
    HeaderFilter::Features features;
    // Sorting is switched for the whole orientation, filtering for each section by its
    // description.
    features.set(HeaderFilter::Sort,
                 isHorizontal() ? m_table->getFilterColumnSortingEnabled() : m_table->getFilterRowSortingEnabled());
    features.set(HeaderFilter::Filter,
                 config && config->getFilterBehavior() != TableHeaderItemCfg::FilterBehavior::None);
    return features;
}

QString TableHeader::getFilterTitle(int logicalIndex) const
{
    const TableHeaderItemCfg* config = getItemCfg(logicalIndex);
    return config ? QString::fromStdString(config->getText()) : QString();
}

QStringList TableHeader::getFilterOptions(int logicalIndex) const
{
    const TableHeaderItemCfg* config = getItemCfg(logicalIndex);
    if (config && config->getFilterBehavior() == TableHeaderItemCfg::FilterBehavior::Text)
        return getFilterOptionsFromText(logicalIndex);
    return {};
}

void TableHeader::sortOrderChangeRequest(int logicalIndex, Qt::SortOrder sortOrder)
{
    if (!isHorizontal()) {
        BV_LOG_WARNING("Row sorting not implemented");
        return;
    }
    // Cells are compared with TableItem's operator. The new row order ends up in createConfig, so
    // it counts as a change even though no text was edited.
    m_table->sortByColumn(logicalIndex, sortOrder);
    m_table->setContentChanged(true);
}

void TableHeader::dropFilter(int logicalIndex)
{
    // Without this test, every section without a filter would cost a pass over the whole other
    // header.
    if (getFilterState().isFilterActive(logicalIndex)) {
        addActiveFilter(logicalIndex, {});
        refilter();
    }
}

// A section must pass every filter, but matching one value of each is enough. With {a, b} on
// column 0 and {x} on column 2, a row with b and x is shown and one with b and y is hidden.
// Without filters, everything passes.
void TableHeader::filterHasChanged(const HeaderFilterState& filterState)
{
    std::map<int, QSet<QString>> filters;
    for (const auto& [section, values] : filterState.getActiveFilters())
        filters[section] = QSet<QString>(values.begin(), values.end());

    QHeaderView* other = getOtherHeader();
    for (int index = 0; index < other->count(); ++index) {
        const bool passes = std::ranges::all_of(filters, [&](const auto& filter) {
            const QVariant value = getCellValue(filter.first, index);
            // A cell without data fails, even if the filter lists the empty text.
            return value.isValid() && filter.second.contains(value.toString());
        });
        other->setSectionHidden(index, !passes);
        // A section of size 0 would remain invisible although it is no longer hidden.
        if (passes && other->sectionSize(index) == 0)
            other->resizeSection(index, other->defaultSectionSize());
    }
    HeaderBase::filterHasChanged(filterState);
}

QStringList TableHeader::getFilterOptionsFromText(int logicalIndex) const
{
    QStringList texts;
    for (int index = 0, count = getOtherHeader()->count(); index < count; ++index) {
        if (const QVariant value = getCellValue(logicalIndex, index); value.isValid())
            texts.append(value.toString());
    }
    // The order is that of texts, so 10 comes before 9.
    texts.removeDuplicates();
    texts.sort();
    return texts;
}

const TableHeaderItemCfg* TableHeader::getItemCfg(int logicalIndex) const
{
    return isHorizontal() ? m_table->getHorizontalHeaderItemCfg(logicalIndex)
                          : m_table->getVerticalHeaderItemCfg(logicalIndex);
}

QHeaderView* TableHeader::getOtherHeader() const
{
    return isHorizontal() ? m_table->verticalHeader() : m_table->horizontalHeader();
}

QVariant TableHeader::getCellValue(int logicalIndex, int otherIndex) const
{
    const QAbstractItemModel* cells = m_table->model();
    // The model wants the row first, so the two indexes swap places with the orientation. The
    // value is the displayed one.
    return (isHorizontal() ? cells->index(otherIndex, logicalIndex) : cells->index(logicalIndex, otherIndex)).data();
}

} // namespace bv
