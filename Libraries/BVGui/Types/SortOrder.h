#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// The direction in which a column is sorted.
enum class SortOrder { Ascending, Descending };

/// Both conversions log what they do not know and fall back to `Ascending`.
BV_GUI_EXPORT std::string toString(SortOrder order);
BV_GUI_EXPORT SortOrder stringToSortOrder(std::string_view text);

constexpr SortOrder oppositeOrder(SortOrder order)
{
    return order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
}

} // namespace bv
