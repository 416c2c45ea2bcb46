#pragma once

#include "BVWidgets/Export.h"

#include <QStringList>

#include <map>

namespace bv {

/// The values chosen for each section of a header, and the section whose filter button is hovered or pressed.
///
/// Sections are counted by their logical index, with -1 for none. A section without values lets everything pass.
class BV_WIDGETS_EXPORT HeaderFilterState {
public:
    void setFilter(int section, const QStringList& values) { m_filters[section] = values; }
    QStringList getFilter(int section) const;
    bool isFilterActive(int section) const { return !getFilter(section).isEmpty(); }

    std::map<int, QStringList> getActiveFilters() const;
    bool hasActiveFilter() const { return !getActiveFilters().empty(); }

    void clear() { *this = {}; }

    int getHoveredIndex() const { return m_hoveredIndex; }
    void setHoveredIndex(int section) { m_hoveredIndex = section; }
    int getPressedIndex() const { return m_pressedIndex; }
    void setPressedIndex(int section) { m_pressedIndex = section; }

private:
    int m_hoveredIndex = -1;
    int m_pressedIndex = -1;
    std::map<int, QStringList> m_filters;
};

} // namespace bv
