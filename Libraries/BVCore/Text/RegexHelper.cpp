#include "BVCore/Text/RegexHelper.h"

#include <regex>

namespace {

/// The default matcher recurses once per character and overflows the stack on long entries. The polynomial one does
/// not, but it refuses back-references.
std::regex compile(const std::string& pattern)
{
    try {
        return std::regex(pattern, std::regex::ECMAScript | std::regex_constants::__polynomial);
    } catch (const std::regex_error&) {
        return std::regex(pattern);
    }
}

template <typename Entries>
void keepMatches(Entries& entries, const std::string& pattern)
{
    const std::regex expression = compile(pattern);
    std::erase_if(entries, [&](const std::string& entry) { return !std::regex_match(entry, expression); });
}

} // namespace

void RegexHelper::applyRegexFilter(std::list<std::string>& entries, const std::string& pattern)
{
    keepMatches(entries, pattern);
}

void RegexHelper::applyRegexFilter(std::vector<std::string>& entries, const std::string& pattern)
{
    keepMatches(entries, pattern);
}
