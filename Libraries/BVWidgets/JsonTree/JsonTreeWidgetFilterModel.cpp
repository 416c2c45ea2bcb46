/*
 * Hides rows whose key and value both lack the filter text, each row being judged alone in
 * `filterAcceptsRow`. The two options set in the constructor then bring back the ancestors and
 * descendants of a match. An empty text lets all rows through.
 */
#include "BVWidgets/JsonTree/JsonTreeWidgetFilterModel.h"

#include "BVWidgets/JsonTree/JsonTreeWidgetModel.h"

#include <QObject>
#include <Qt>

namespace bv {

JsonTreeWidgetFilterModel::JsonTreeWidgetFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setRecursiveFilteringEnabled(true);
    setAutoAcceptChildRows(true);
}

void JsonTreeWidgetFilterModel::setTextFilter(const QString& text)
{
    m_text = text;
    invalidateRowsFilter();
}

// Matches against the displayed text, in which a member's key has its quotes and colon; the type
// is not searched.
bool JsonTreeWidgetFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto matches = [&](int column) {
        return sourceModel()
            ->index(sourceRow, column, sourceParent)
            .data()
            .toString()
            .contains(m_text, Qt::CaseInsensitive);
    };
    return m_text.isEmpty() || matches(JsonTreeWidgetModel::KeyColumn) || matches(JsonTreeWidgetModel::ValueColumn);
}

} // namespace bv
