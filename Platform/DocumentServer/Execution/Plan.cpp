#include "DocumentServer/Execution/Plan.h"

#include "DocumentServer/Bson/OrderKey.h"

#include <algorithm>

namespace bv::docserver {

namespace {

using Kind = Filter::Kind;

/// A plan with a guess at how few documents it reads: two points for each fixed field and one for a range.
struct Candidate {
    Plan plan;
    int score = 0;
};

constexpr int uniqueMatchScore = 100;

/// An index holds the elements of an array, and so cannot find an array as a whole.
bool isIndexed(const std::string& key)
{
    return key[0] != static_cast<char>(Rank::Array);
}

/// The shortest list of values to which the conditions confine a field.
const std::vector<std::string>* findValues(const Filter& all, const FieldPath& path)
{
    const std::vector<std::string>* best = nullptr;
    for (const Filter& condition : all.children)
        if (condition.kind == Kind::OneOf && condition.path.getText() == path.getText() && condition.patterns.empty() &&
            std::ranges::all_of(condition.keys, isIndexed) && (!best || condition.keys.size() < best->size()))
            best = &condition.keys;
    return best;
}

std::optional<KeyRange> findRange(const Filter& all, const FieldPath& path, bool isMultikey)
{
    std::optional<KeyRange> range;
    for (const Filter& condition : all.children) {
        if (condition.kind != Kind::InRange || condition.path.getText() != path.getText() ||
            !isIndexed(condition.range.low))
            continue;
        // Different elements of an array may meet the two ends, so only one of them can be used there.
        if (!range)
            range = condition.range;
        else if (!isMultikey)
            range = {std::max(range->low, condition.range.low), std::min(range->high, condition.range.high)};
    }
    return range;
}

/// Whether the index's remaining fields give the order. It must be unique, as equal keys keep their natural order.
bool givesOrder(const Index& index, size_t fixedFields, const KeyPattern& order)
{
    const auto& fields = index.pattern.getFields();
    const auto& wanted = order.getFields();
    return index.isUnique && !index.isMultikey && !wanted.empty() &&
           std::equal(fields.begin() + fixedFields, fields.end(), wanted.begin(), wanted.end(),
                      [&](const KeyPattern::Field& field, const KeyPattern::Field& sortField) {
                          return field.path.getText() == sortField.path.getText() &&
                                 sortField.descending == wanted[0].descending;
                      });
}

size_t totalSize(const std::vector<std::string>& keys)
{
    size_t size = 0;
    for (const std::string& key : keys)
        size += key.size();
    return size;
}

/// Whether joining each prefix with each value would cost more than leaving the field to the filter.
bool hasTooManyCombinations(const std::vector<std::string>& prefixes, const std::vector<std::string>& values)
{
    constexpr size_t maxCombinations = 10'000;
    return prefixes.size() * values.size() > std::max({maxCombinations, prefixes.size(), values.size()}) ||
           totalSize(prefixes) * values.size() + totalSize(values) * prefixes.size() > 2 * maxDocumentSize;
}

Candidate planIndex(const Index& index, const Filter& all, const KeyPattern& order)
{
    const auto& fields = index.pattern.getFields();

    std::vector<std::string> prefixes{index.getPrefix()};
    size_t fixedFields = 0;
    for (; fixedFields < fields.size(); ++fixedFields) {
        const std::vector<std::string>* values = findValues(all, fields[fixedFields].path);
        if (!values || hasTooManyCombinations(prefixes, *values))
            break;
        std::vector<std::string> longer;
        for (const std::string& prefix : prefixes)
            for (const std::string& value : *values)
                longer.push_back(prefix + value);
        prefixes = std::move(longer);
    }

    const bool allFixed = fixedFields == fields.size();
    auto range = allFixed ? std::nullopt : findRange(all, fields[fixedFields].path, index.isMultikey);
    if (range && hasTooManyCombinations(prefixes, {range->low + range->high}))
        range.reset();
    const KeyRange tail = range.value_or(KeyRange{"", {afterKey}});

    Candidate candidate;
    for (const std::string& prefix : prefixes)
        candidate.plan.ranges.push_back({prefix + tail.low, prefix + tail.high});
    candidate.score =
        allFixed && index.isUnique ? uniqueMatchScore : 2 * static_cast<int>(fixedFields) + (range ? 1 : 0);
    candidate.plan.isSorted = prefixes.size() == 1 && givesOrder(index, fixedFields, order);
    candidate.plan.backwards = candidate.plan.isSorted && order.getFields()[0].descending;
    return candidate;
}

Candidate planConjunction(const std::vector<Index>& indexes, const Filter& all, const KeyPattern& order);

/// An "Or" is as good as its worst alternative.
Candidate planAlternatives(const std::vector<Index>& indexes, const Filter& any)
{
    Candidate result{.plan = {}, .score = uniqueMatchScore};
    for (const Filter& alternative : any.children) {
        Candidate candidate = planConjunction(indexes, alternative, {});
        if (candidate.score == 0)
            return {};
        result.score = std::min(result.score, candidate.score);
        std::ranges::move(candidate.plan.ranges, std::back_inserter(result.plan.ranges));
    }
    return result;
}

Candidate planConjunction(const std::vector<Index>& indexes, const Filter& all, const KeyPattern& order)
{
    Candidate best;
    const auto consider = [&](Candidate candidate) {
        if (std::pair(candidate.score, candidate.plan.isSorted) > std::pair(best.score, best.plan.isSorted))
            best = std::move(candidate);
    };
    for (const Index& index : indexes)
        consider(planIndex(index, all, order));
    for (const Filter& condition : all.children)
        if (condition.kind == Kind::Or)
            consider(planAlternatives(indexes, condition));
    return best;
}

} // namespace

std::optional<Plan> Plan::choose(const std::vector<Index>& indexes, const Filter& filter, const KeyPattern& order)
{
    Candidate best = planConjunction(indexes, filter, order);
    if (best.score == 0 && !best.plan.isSorted)
        return std::nullopt;
    return std::move(best.plan);
}

} // namespace bv::docserver
