/*
 * Looks up stored filters, treating an empty list like a missing entry.
 */
#include "BVWidgets/Headers/HeaderFilterState.h"

namespace bv {

QStringList HeaderFilterState::getFilter(int section) const
{
    const auto found = m_filters.find(section);
    return found == m_filters.end() ? QStringList() : found->second;
}

std::map<int, QStringList> HeaderFilterState::getActiveFilters() const
{
    std::map<int, QStringList> active = m_filters;
    // Works on a copy, so m_filters keeps its empty entries.
    std::erase_if(active, [](const auto& filter) { return filter.second.isEmpty(); });
    return active;
}

} // namespace bv
