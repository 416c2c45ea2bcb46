#pragma once

#include "BVCore/Export.h"

#include <list>
#include <string>
#include <vector>

/// Filters texts by regular expressions of the ECMAScript grammar.
class BV_CORE_EXPORT RegexHelper {
public:
    RegexHelper() = delete;

    /// Keeps the entries that the pattern matches as a whole. An invalid pattern throws std::regex_error.
    static void applyRegexFilter(std::list<std::string>& entries, const std::string& pattern);
    static void applyRegexFilter(std::vector<std::string>& entries, const std::string& pattern);
};
