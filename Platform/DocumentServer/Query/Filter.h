#pragma once

#include "DocumentServer/Query/FieldPath.h"
#include "DocumentServer/Query/Pattern.h"

#include <map>

namespace bv::docserver {

/// The order keys from `low` up to, but without, `high`.
struct KeyRange {
    std::string low;
    std::string high;
};

/// Appended to a key, gives a bound above that key and all that is joined to it, and below every greater key.
inline constexpr char afterKey = '\xFF';

/// A query as a tree of conditions. It keeps no reference to the document from which it was parsed.
struct Filter {
    enum class Kind {
        And,
        Or,
        Not,
        OneOf,       ///< The value has one of `keys` or matches one of `patterns`.
        InRange,     ///< The value's key lies in `range`.
        Exists,      ///< The path leads to a value.
        AnyElement,  ///< The value is an array with an element that meets the child.
        IsContainer, ///< The value has members that further conditions can ask for.
    };

    Kind kind = Kind::And;
    std::vector<Filter> children{};
    FieldPath path{};
    std::vector<std::string> keys{}; ///< Sorted, without repeats.
    std::vector<Pattern> patterns{};
    KeyRange range{};

    /// For an "Or" whose children all ask for certain values at `path`: the children by those values' keys. A
    /// document is then tested against a few of thousands of alternatives.
    std::multimap<std::string, size_t> childrenByKey{};

    /// Refuses operators that it does not know.
    static Filter parse(Document query);
    /// The condition on an array's element that "$pull" takes: a value, operators, or a query on its members.
    static Filter parseElementCondition(const Value& condition);

    bool matches(const Value& value) const;
    bool matches(Document document) const { return matches(document.asValue()); }
    bool matchesEverything() const { return kind == Kind::And && children.empty(); }
};

} // namespace bv::docserver
