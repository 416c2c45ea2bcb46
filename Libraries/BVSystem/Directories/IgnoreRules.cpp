/*
 * Parses ignore patterns into rules and tests paths against them. Each line becomes at most one
 * rule, split at "/" into segments, and rules keep the order of their lines because matches()
 * searches them from the back. A path is split the same way, then matchRule() tries the allowed
 * starting elements and matchFrom() compares from one of them, directly for literal rules and
 * through matchWildcards() for the others.
 */
#include "BVSystem/Directories/IgnoreRules.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"

#include <algorithm>
#include <span>

namespace bv {
namespace {

using Kind = IgnoreRules::Rule::Kind;

// Special only as a whole segment. Within a longer one, as in "a**", the stars act like a single
// "*".
constexpr std::string_view AnySegments = "**";

/// The pieces between the separators that are not empty.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t start = text.find_first_not_of(separator); start != std::string_view::npos;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        // After the last piece `end` is npos, so this search finds nothing and the loop stops.
        // "/a//b/" yields "a" and "b".
        start = text.find_first_not_of(separator, end);
    }
    return pieces;
}

std::string_view tidy(std::string_view line)
{
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    // On a blank line the search gives npos, and adding 1 wraps to 0, which leaves an empty line.
    return line.substr(0, line.find_last_not_of(" \t") + 1);
}

bool takePrefix(std::string_view& text, char prefix)
{
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

Kind classify(const std::vector<std::string>& segments)
{
    if (std::ranges::find(segments, AnySegments) != segments.end())
        return Kind::DoubleStar;
    const auto hasWildcard = [](const std::string& segment) {
        return segment.find_first_of("*?") != std::string::npos;
    };
    return std::ranges::any_of(segments, hasWildcard) ? Kind::Glob : Kind::Literal;
}

/// Whether the path begins with what the pattern describes.
bool matchWildcards(std::span<const std::string> pattern, std::span<const std::string_view> path)
{
    // Path elements may be left over, so the pattern "build" also matches "build/x.o".
    if (pattern.empty())
        return true;
    const std::span<const std::string> rest = pattern.subspan(1);
    if (pattern.front() != AnySegments)
        return !path.empty() && IgnoreRules::matchGlobSegment(pattern.front(), path.front()) &&
               matchWildcards(rest, path.subspan(1));

    for (size_t skipped = 0; skipped < path.size(); ++skipped) {
        if (matchWildcards(rest, path.subspan(skipped)))
            return true;
    }
    return rest.empty();
}

} // namespace

IgnoreRules IgnoreRules::parseFromText(std::string_view text)
{
    IgnoreRules rules;
    for (std::string_view line : split(text, '\n')) {
        // Removed here because tidy() strips only spaces and tabs, and a "\r" would become part of
        // the last segment.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        parseRuleFromLine(rules, line);
    }
    return rules;
}

IgnoreRules IgnoreRules::parseFromFile(const std::filesystem::path& file)
{
    try {
        return parseFromText(FileSystem::readFile(file));
    } catch (const FileOpenException&) {
        // Turned into the one type that the header promises; other exceptions pass through
        // unchanged.
        throw FileReadException("Failed to open file for reading. File: \"" + file.generic_string() + "\"");
    }
}

void IgnoreRules::parseRuleFromLine(IgnoreRules& rules, std::string_view line)
{
    line = tidy(line);
    if (line.starts_with('#'))
        return;

    Rule rule;
    // The order matters: "!/a" is negated and anchored, while "/!a" is an anchored rule for the
    // name "!a".
    rule.negated = takePrefix(line, '!');
    rule.anchored = takePrefix(line, '/');
    if (line.empty())
        return;
    // Read before split(), which drops the trailing separator.
    rule.directoryOnly = line.ends_with('/');
    for (const std::string_view segment : split(line, '/'))
        rule.segments.emplace_back(segment);
    rule.kind = classify(rule.segments);
    rules.addRule(std::move(rule));
}

bool IgnoreRules::matches(const std::filesystem::path& path, bool isDirectory) const
{
    const std::vector<std::string_view> segments = split(path.native(), '/');
    // Searching backwards makes the first hit the last matching rule. After "*.log" and
    // "!keep.log", a.log is ignored and keep.log is not.
    const auto decisive = std::find_if(m_rules.rbegin(), m_rules.rend(), [&](const Rule& rule) {
        return (isDirectory || !rule.directoryOnly) && matchRule(rule, segments);
    });
    return decisive != m_rules.rend() && !decisive->negated;
}

bool IgnoreRules::matchRule(const Rule& rule, const std::vector<std::string_view>& path)
{
    const size_t starts = rule.anchored ? 1 : path.size();
    for (size_t start = 0; start < starts; ++start) {
        if (matchFrom(start, rule, path))
            return true;
    }
    return false;
}

bool IgnoreRules::matchFrom(size_t start, const Rule& rule, const std::vector<std::string_view>& path)
{
    // Limited because subspan() past the end is undefined, and callers may pass any start.
    const std::span<const std::string_view> rest = std::span(path).subspan(std::min(start, path.size()));
    if (rule.kind != Kind::Literal)
        return matchWildcards(rule.segments, rest);
    // The length is checked first, as first() needs that many elements. Rule "a/b" at start 1 of
    // "x/a/b" passes with 1 + 2 <= 3.
    return start + rule.segments.size() <= path.size() &&
           std::ranges::equal(rule.segments, rest.first(rule.segments.size()));
}

bool IgnoreRules::matchGlobSegment(std::string_view pattern, std::string_view text)
{
    // On a mismatch the most recent star takes one more character. Earlier stars never need to.
    size_t star = std::string_view::npos;
    size_t starEnd = 0;
    size_t inPattern = 0;
    for (size_t inText = 0; inText < text.size();) {
        const bool patternGoesOn = inPattern < pattern.size();
        // Tested before the literal comparison, so that a "*" in the text cannot use up the
        // wildcard.
        if (patternGoesOn && pattern[inPattern] == '*') {
            star = inPattern++;
            starEnd = inText;
        } else if (patternGoesOn && (pattern[inPattern] == '?' || pattern[inPattern] == text[inText])) {
            ++inPattern;
            ++inText;
        } else if (star != std::string_view::npos) {
            // For "*ab" on "aab", "b" fails against the second "a"; the star then takes the first
            // "a", and "ab" is matched from index 1.
            inPattern = star + 1;
            inText = ++starEnd;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be stars.
    return pattern.find_first_not_of('*', inPattern) == std::string_view::npos;
}

} // namespace bv
