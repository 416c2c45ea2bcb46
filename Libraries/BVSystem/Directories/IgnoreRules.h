#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// Path patterns, one per line, of which the last that matches decides whether a path is ignored.
///
/// A pattern matches a run of path elements anywhere in the path. "*" and "?" are wildcards within an element, and
/// the element "**" stands for any number of elements. A leading "!" negates the rule, a leading "/" ties it to the
/// first element, a trailing "/" limits it to directories, and "#" starts a comment line. There are no escapes.
class BV_SYSTEM_EXPORT IgnoreRules {
public:
    struct Rule {
        enum class Kind : uint8_t { Literal, Glob, DoubleStar };

        Kind kind = Kind::Literal;
        bool negated = false;
        bool directoryOnly = false;
        bool anchored = false;
        std::vector<std::string> segments;
    };

    static IgnoreRules parseFromText(std::string_view text);
    /// Throws FileReadException.
    static IgnoreRules parseFromFile(const std::filesystem::path& file);
    /// Appends the line's rule, if it holds one.
    static void parseRuleFromLine(IgnoreRules& rules, std::string_view line);

    void addRule(const std::string& line) { parseRuleFromLine(*this, line); }
    void addRule(Rule&& rule) { m_rules.push_back(std::move(rule)); }

    const std::vector<Rule>& getRules() const { return m_rules; }
    bool isEmpty() const { return m_rules.empty(); }

    /// True when the path is ignored. The file system is not asked.
    bool matches(const std::filesystem::path& path, bool isDirectory) const;

    /// The pattern alone, without regard to `negated` and `directoryOnly`.
    static bool matchRule(const Rule& rule, const std::vector<std::string_view>& path);
    static bool matchFrom(size_t start, const Rule& rule, const std::vector<std::string_view>& path);
    static bool matchGlobSegment(std::string_view pattern, std::string_view text);

private:
    std::vector<Rule> m_rules;
};

} // namespace bv
