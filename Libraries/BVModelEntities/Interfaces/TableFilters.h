#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"

#include <list>
#include <string>

namespace bv {

/// The stored form of the filters of a table view: the JSON text of an array.
struct TableFilters {
    static constexpr char storageKey[] = "ActiveFilters";

    static std::string toText(const std::list<ValueComparisonDescription>& filters);
    /// Replaces the filters. False, and none are left, for a text that is neither empty nor an array.
    static bool fromText(const std::string& text, std::list<ValueComparisonDescription>& filters);
};

} // namespace bv
