#pragma once

#include "DocumentServer/Storage/Collection.h"

namespace bv::docserver {

/// Ranges of index entries that lead to every document a filter matches, and possibly to others.
struct Plan {
    std::vector<KeyRange> ranges;
    /// Whether the entries lead to each document once, and in the wanted order or, if `backwards`, its reverse.
    bool isSorted = false;
    bool backwards = false;

    /// Nothing when no index helps, so that all documents must be read.
    static std::optional<Plan> choose(const std::vector<Index>& indexes, const Filter& filter, const KeyPattern& order);
};

} // namespace bv::docserver
