/*
 * Turns a query document into a tree of conditions and tests values against it. Parsing reduces
 * equality, lists and regular expressions to OneOf, and comparisons to ranges of order keys, so
 * that matching mostly compares byte strings. Negations and conditions on array elements wrap a
 * child filter. An "$or" may also get an index from keys to alternatives, which spares testing
 * them one by one. matches walks the tree, and each condition follows its own path from the value
 * it is given.
 */
#include "DocumentServer/Query/Filter.h"

#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Runtime/Error.h"

#include <algorithm>

namespace bv::docserver {

namespace {

using Kind = Filter::Kind;

// Makes a filter with exactly one child, which is what matches relies on when it uses children[0]
// for Not and AnyElement.
Filter wrap(Kind kind, Filter child, const FieldPath& path = {})
{
    Filter filter{.kind = kind, .path = path};
    filter.children.push_back(std::move(child));
    return filter;
}

Pattern toPattern(const Value& regex)
{
    // The value holds two terminated strings in a row. For "ab", 0, "i", 0 the expression is "ab"
    // and the options start at offset 3, just after its terminator.
    const std::string_view expression = regex.bytes.data();
    return {expression, expression.data() + expression.size() + 1};
}

void addAlternative(Filter& oneOf, const Value& value)
{
    if (value.type == Type::Regex)
        oneOf.patterns.push_back(toPattern(value));
    else
        oneOf.keys.push_back(keyOf(value));
}

Filter parseEquality(const FieldPath& path, const Value& operand)
{
    // Unlike addAlternative, this compares a regular expression as a value: "$eq" finds stored
    // expressions equal to it, not texts that it matches.
    return {.kind = Kind::OneOf, .path = path, .keys = {keyOf(operand)}};
}

Filter parseList(const FieldPath& path, const Value& operand)
{
    Filter filter{.kind = Kind::OneOf, .path = path};
    for (const Member& element : operand.asArray()) {
        if (element.value.type == Type::Document && element.value.asDocument().holdsOperators())
            throw Error(codes::BadValue, "Operators cannot be nested under $in or $nin");
        addAlternative(filter, element.value);
    }
    // isOneOf searches the keys by halves and takes the lowest and highest rank from their ends,
    // so they must be sorted. Dropping duplicates also keeps groupByKey from listing an
    // alternative twice under one key. An empty list leaves no keys and matches nothing.
    std::ranges::sort(filter.keys);
    filter.keys.erase(std::unique(filter.keys.begin(), filter.keys.end()), filter.keys.end());
    return filter;
}

Filter parseRange(const FieldPath& path, std::string_view name, const Value& operand)
{
    if (operand.type == Type::MinKey || operand.type == Type::MaxKey || operand.type == Type::Regex)
        refuse("use of a regular expression, MinKey or MaxKey with", name);

    const std::string key = keyOf(operand);
    // A key begins with the rank of its type, so the range starts as everything of the operand's
    // rank, and one end is then narrowed. For "$gt" 5 it runs from just past the key of 5 to the
    // next rank, for "$lte" 5 from the start of the rank to just past that key. A number is thus
    // never compared with a string.
    KeyRange range{{key[0]}, {static_cast<char>(key[0] + 1)}};
    if (name.starts_with("$gt"))
        range.low = name == "$gt" ? key + afterKey : key;
    else
        range.high = name == "$lte" ? key + afterKey : key;
    return {.kind = Kind::InRange, .path = path, .range = std::move(range)};
}

Filter parseRegex(const FieldPath& path, const Value& expression, const Value& options)
{
    if (expression.type == Type::Regex && !options)
        return {.kind = Kind::OneOf, .path = path, .patterns = {toPattern(expression)}};
    const Pattern pattern(expression.asString(), options ? options.asString() : "");
    return {.kind = Kind::OneOf, .path = path, .patterns = {pattern}};
}

Filter parseOperator(const FieldPath& path, const Member& member, Document siblings)
{
    const auto& [name, operand] = member;
    if (name == "$eq")
        return parseEquality(path, operand);
    // The negation covers the whole path, not single values: {a: {$ne: 1}} rejects a = [1, 2]
    // because one element equals 1. With a regular expression, "$ne" falls through to the refusal
    // at the end.
    if (name == "$ne" && operand.type != Type::Regex)
        return wrap(Kind::Not, parseEquality(path, operand));
    if (name == "$in")
        return parseList(path, operand);
    if (name == "$nin")
        return wrap(Kind::Not, parseList(path, operand));
    if (isListed("$lt $lte $gt $gte", name))
        return parseRange(path, name, operand);
    if (name == "$regex")
        return parseRegex(path, operand, siblings["$options"]);
    if (name == "$elemMatch")
        return wrap(Kind::AnyElement, Filter::parseElementCondition(operand.asDocument().asValue()), path);
    if (name == "$exists") {
        Filter exists{.kind = Kind::Exists, .path = path};
        return operand.asFlag() ? exists : wrap(Kind::Not, exists);
    }
    refuse("query operator", name);
}

void addFieldConditions(Filter& all, const FieldPath& path, const Value& condition)
{
    // A condition without operators is a value to equal or an expression to match, even when it is
    // a document.
    if (condition.type != Type::Document || !condition.asDocument().holdsOperators()) {
        addAlternative(all.children.emplace_back(Filter{.kind = Kind::OneOf, .path = path}), condition);
        return;
    }
    const Document operators = condition.asDocument();
    for (const Member& member : operators)
        if (member.name != "$options" || !operators["$regex"])
            all.children.push_back(parseOperator(path, member, operators));
}

/// The children of an "Or" by the keys they ask for at the path, or nothing if one of them asks for none.
std::multimap<std::string, size_t> groupByKey(const std::vector<Filter>& alternatives, const FieldPath& path)
{
    std::multimap<std::string, size_t> groups;
    for (size_t index = 0; index < alternatives.size(); ++index) {
        const std::vector<Filter>& conditions = alternatives[index].children;
        // Conditions of an alternative must all hold, so one OneOf at this path is enough to know
        // which keys the alternative needs. Patterns rule it out, as they cannot be looked up by
        // key.
        const auto found = std::ranges::find_if(conditions, [&](const Filter& condition) {
            return condition.kind == Kind::OneOf && condition.patterns.empty() &&
                   condition.path.getText() == path.getText();
        });
        if (found == conditions.end())
            return {};
        // For {a: 1} or {a: {$in: [2, 3]}} the groups are 1 to index 0, and 2 and 3 to index 1. An
        // empty list adds no entry, which fits an alternative that cannot match.
        for (const std::string& key : found->keys)
            groups.emplace(key, index);
    }
    return groups;
}

/// Of the paths that all alternatives ask for, takes the one that tells them apart best.
void chooseSelector(Filter& any)
{
    constexpr size_t maxPathsTried = 4;
    // A path must occur in every alternative to serve, so looking at those of the first one
    // suffices. listOfQueries has made sure that there is a first.
    const std::vector<Filter>& conditions = any.children.front().children;
    // Starting at 1 means that a path with a single key is not chosen, since it would tell nothing
    // apart.
    size_t mostKeys = 1;
    for (size_t index = 0; index < std::min(conditions.size(), maxPathsTried); ++index) {
        auto groups = groupByKey(any.children, conditions[index].path);
        size_t keyCount = 0;
        // Jumping to the upper bound counts distinct keys rather than entries.
        for (auto group = groups.begin(); group != groups.end(); group = groups.upper_bound(group->first))
            ++keyCount;
        if (keyCount > mostKeys) {
            mostKeys = keyCount;
            any.path = conditions[index].path;
            any.childrenByKey = std::move(groups);
        }
    }
}

Document listOfQueries(const Member& member)
{
    if (member.value.type != Type::Array || member.value.asArray().isEmpty())
        throw Error(codes::BadValue, member.name, " must be a nonempty array");
    return member.value.asArray();
}

void addConditions(Filter& all, Document query)
{
    for (const Member& member : query) {
        if (member.name == "$and") {
            // The conditions join the surrounding filter directly instead of forming a child, so
            // groupByKey can see equalities inside an "$and" too.
            for (const Member& element : listOfQueries(member))
                addConditions(all, element.value.asDocument());
        } else if (member.name == "$or") {
            Filter any{.kind = Kind::Or};
            for (const Member& element : listOfQueries(member))
                any.children.push_back(Filter::parse(element.value.asDocument()));
            chooseSelector(any);
            all.children.push_back(std::move(any));
        } else if (member.name.starts_with('$')) {
            refuse("query operator", member.name);
        } else {
            addFieldConditions(all, FieldPath(member.name), member.value);
        }
    }
}

bool matchesAlternative(const Filter& any, const Value& start)
{
    // No path was found that tells the alternatives apart, so they are tried in turn.
    if (any.childrenByKey.empty())
        return std::ranges::any_of(any.children, [&](const Filter& child) { return child.matches(start); });

    // The path is followed just as for OneOf, so no matching alternative is missed. A shared key
    // merely makes an alternative a candidate: for {a: 1, b: 2}, a = 1 finds it, and the full test
    // from the start still has to check b.
    return any.path.anyValueOrElement(start, [&](const Value& value) {
        const auto [first, last] = any.childrenByKey.equal_range(keyOf(value));
        return std::any_of(first, last, [&](const auto& entry) { return any.children[entry.second].matches(start); });
    });
}

bool isOneOf(const Filter& filter, const Value& value)
{
    // Comparing the ranks first spares making the key of a large array or binary value.
    const auto rank = static_cast<char>(rankOf(value));
    const std::vector<std::string>& keys = filter.keys;
    // The keys are sorted, so a rank outside those of the first and last key cannot be among them.
    // The patterns are tried in any case.
    if (!keys.empty() && rank >= keys.front()[0] && rank <= keys.back()[0] &&
        std::binary_search(keys.begin(), keys.end(), keyOf(value)))
        return true;
    return std::ranges::any_of(filter.patterns, [&](const Pattern& pattern) { return pattern.matches(value); });
}

bool isInRange(const KeyRange& range, const Value& value)
{
    // The low end always begins with the operand's rank, so a value of another type is turned away
    // before its key is made.
    if (static_cast<char>(rankOf(value)) != range.low[0])
        return false;
    const std::string key = keyOf(value);
    return key >= range.low && key < range.high;
}

bool hasMatchingElement(const Filter& condition, const Value& value)
{
    // A value that is not an array has no elements and never matches, whatever the condition.
    if (value.type == Type::Array)
        for (const Member& element : value.getContent())
            if (condition.matches(element.value))
                return true;
    return false;
}

} // namespace

Filter Filter::parse(Document query)
{
    Filter all;
    addConditions(all, query);
    return all;
}

Filter Filter::parseElementCondition(const Value& condition)
{
    Filter all;
    const Document members = condition.getContent();
    // {a: 1} or {$or: [...]} asks about members of the element, while {$gt: 1, $lt: 5} asks about
    // the element itself. The first name is read only if there are operators, so an empty document
    // is not a problem.
    const bool isQuery = !members.holdsOperators() || isListed("$and $or", members.begin()->name);
    if (condition.type == Type::Document && isQuery) {
        // Without this, a condition that holds for absent members, such as {a: {$ne: 1}}, would
        // also accept an element like 5.
        all.children.push_back({.kind = Kind::IsContainer});
        addConditions(all, members);
    } else {
        // The empty path leads to the element itself. If that is an array, anyValueOrElement then
        // tests it as a whole and not its elements.
        addFieldConditions(all, {}, condition);
    }
    return all;
}

bool Filter::matches(const Value& start) const
{
    switch (kind) {
    // Without children this is true, so a filter with no conditions matches every value.
    case Kind::And: return std::ranges::all_of(children, [&](const Filter& child) { return child.matches(start); });
    case Kind::Or: return matchesAlternative(*this, start);
    case Kind::Not: return !children[0].matches(start);
    case Kind::OneOf: return path.anyValueOrElement(start, [&](const Value& value) { return isOneOf(*this, value); });
    case Kind::InRange:
        return path.anyValueOrElement(start, [&](const Value& value) { return isInRange(range, value); });
    // The test gets a missing value where a member is absent, and that converts to false. An array
    // is tested as a whole, so an empty one exists.
    case Kind::Exists: return path.anyValue(start, [](const Value& value) { return static_cast<bool>(value); });
    case Kind::AnyElement:
        // The child is tested against single elements, so its paths start at the element and all
        // its conditions must hold for the same one.
        return path.anyValue(start, [&](const Value& value) { return hasMatchingElement(children[0], value); });
    case Kind::IsContainer: break;
    }
    return start.isContainer();
}

} // namespace bv::docserver
