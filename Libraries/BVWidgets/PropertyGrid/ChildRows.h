#pragma once

#include <QTreeWidgetItem>
#include <list>

namespace bv {

/// The direct children of that class, in their order.
template <typename Row>
std::list<Row*> getChildRows(const QTreeWidgetItem& parent)
{
    std::list<Row*> rows;
    for (int index = 0; index < parent.childCount(); ++index) {
        if (auto* row = dynamic_cast<Row*>(parent.child(index)))
            rows.push_back(row);
    }
    return rows;
}

/// The first row of that class that matches, depth first, or null.
template <typename Row, typename Predicate>
Row* findChildRow(const QTreeWidgetItem& parent, bool recursive, const Predicate& matches)
{
    for (int index = 0; index < parent.childCount(); ++index) {
        if (auto* row = dynamic_cast<Row*>(parent.child(index)); row && matches(*row))
            return row;
        if (Row* below = recursive ? findChildRow<Row>(*parent.child(index), true, matches) : nullptr)
            return below;
    }
    return nullptr;
}

} // namespace bv
