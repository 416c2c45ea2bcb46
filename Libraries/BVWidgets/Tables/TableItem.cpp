/*
 * Compares cells as texts, so 10 sorts before 9 unless a hint such as 09 puts the 9 first.
 */
#include "BVWidgets/Tables/TableItem.h"

namespace bv {

namespace {

QString sortKeyOf(const QTableWidgetItem& item)
{
    const auto* hinted = dynamic_cast<const TableItem*>(&item);
    return hinted && !hinted->getSortHint().isEmpty() ? hinted->getSortHint() : item.text();
}

} // namespace

bool TableItem::operator<(const QTableWidgetItem& other) const
{
    return sortKeyOf(*this) < sortKeyOf(other);
}

} // namespace bv
