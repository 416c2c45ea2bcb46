/*
 * Shows a JSON document through two models: the view reads the filter model, which reads the tree
 * of nodes. Indexes from the view therefore belong to the filter and must pass through
 * `mapToSource` before `getNode` takes them. Expanding rows also widens the key column where
 * needed.
 */
#include "BVWidgets/JsonTree/JsonTreeWidget.h"

#include "BVWidgets/JsonTree/JsonTreeWidgetFilterModel.h"
#include "BVWidgets/JsonTree/JsonTreeWidgetModel.h"

#include <QHeaderView>
#include <algorithm>

namespace bv {

JsonTreeWidget::JsonTreeWidget(QWidget* parent)
    : QTreeView(parent), m_model(new JsonTreeWidgetModel(this)), m_filter(new JsonTreeWidgetFilterModel(this))
{
    m_filter->setSourceModel(m_model);
    setModel(m_filter);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeView::expanded, this, &JsonTreeWidget::slotItemExpanded);
    connect(this, &QTreeView::doubleClicked, this, &JsonTreeWidget::slotDoubleClicked);
}

void JsonTreeWidget::setFromJsonDocument(const JsonDocument& document)
{
    m_model->setFromJsonDocument(document);
    // The model reset has folded the rows; depth 0 opens the top bracket, so that its content
    // shows.
    expandToDepth(0);
    resizeColumnToContents(JsonTreeWidgetModel::KeyColumn);
}

JsonDocument JsonTreeWidget::toJsonDocument() const
{
    return {};
}

// Counts the steps from a selected cell up to the root: a top row gives 1, a row below it 2, and
// with both selected the result is 1.
int JsonTreeWidget::getSelectionDepth() const
{
    int shallowest = -1;
    for (QModelIndex index : selectionModel()->selectedIndexes()) {
        int depth = 0;
        for (; index.isValid(); index = index.parent())
            ++depth;
        shallowest = shallowest < 0 ? depth : std::min(shallowest, depth);
    }
    return shallowest;
}

uint64_t JsonTreeWidget::countItems() const
{
    return m_model->countItems();
}

void JsonTreeWidget::filterItems(const QString& filterText)
{
    // Keeps `expanded` from running `slotItemExpanded` for single rows; the column is widened once
    // at the end.
    const QSignalBlocker quiet(this);
    m_filter->setTextFilter(filterText);
    if (filterText.isEmpty())
        expandToDepth(std::max(0, getSelectionDepth()));
    else
        expandAll();
    expandHeader();
    scrollTo(currentIndex(), PositionAtCenter);
}

void JsonTreeWidget::slotItemExpanded(const QModelIndex& index)
{
    // One click opens a member through its bracket, down to its content.
    if (!m_model->getNode(m_filter->mapToSource(index))->isContainer()) {
        // The opening bracket's own `expanded` signal comes back to this slot, where `isContainer`
        // ends the chain.
        for (int row = 0; row < m_filter->rowCount(index); ++row)
            expand(m_filter->index(row, JsonTreeWidgetModel::KeyColumn, index));
    }
    expandHeader();
}

void JsonTreeWidget::slotDoubleClicked(const QModelIndex& index)
{
    Q_EMIT nodeDoubleClicked(index.column(), m_model->getNode(m_filter->mapToSource(index)));
}

void JsonTreeWidget::expandHeader()
{
    constexpr int column = JsonTreeWidgetModel::KeyColumn;
    setColumnWidth(column, std::max(columnWidth(column), sizeHintForColumn(column)));
}

} // namespace bv
