#include "DocumentServer/Execution/Search.h"

#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Execution/Plan.h"
#include "DocumentServer/Runtime/Operation.h"

#include <algorithm>

namespace bv::docserver {

void Search::resume(const Collection& collection, const Collection::Visitor& visit)
{
    if (!m_collectionId)
        start(collection);
    if (m_collectionId != collection.getId())
        throw Error(codes::QueryPlanKilled, "The collection was dropped during the query");
    visitMatches(collection, visit);
}

void Search::start(const Collection& collection)
{
    m_collectionId = collection.getId();
    const bool allReady = std::ranges::all_of(collection.getIndexes(), &Index::isReady);
    const std::optional<Plan> plan =
        !m_query.hint.empty() ? Plan::choose(selectIndexes(collection), m_query.filter, m_query.order)
        : allReady            ? Plan::choose(collection.getIndexes(), m_query.filter, m_query.order)
                              : Plan::choose(readyIndexes(collection), m_query.filter, m_query.order);
    if (plan) {
        std::vector<RecordId>& records = m_candidates.emplace();
        for (const KeyRange& range : plan->ranges)
            collection.lookUp(range, records);
        if (!plan->isSorted) {
            std::ranges::sort(records);
            records.erase(std::unique(records.begin(), records.end()), records.end());
        }
        if (plan->isSorted ? plan->backwards : m_query.reverseNaturalOrder)
            std::ranges::reverse(records);
    }
    if (!m_query.order.getFields().empty() && !(plan && plan->isSorted))
        sortMatches(collection);
}

/// Those being built lack entries.
std::vector<Index> Search::readyIndexes(const Collection& collection)
{
    std::vector<Index> indexes;
    std::ranges::copy_if(collection.getIndexes(), std::back_inserter(indexes), &Index::isReady);
    return indexes;
}

/// The indexes that the hint allows.
std::vector<Index> Search::selectIndexes(const Collection& collection)
{
    const Value hint = Document(m_query.hint)["hint"];
    if (const Value direction = hint.getContent()["$natural"]) {
        m_query.reverseNaturalOrder |= direction.asInteger() < 0;
        return {};
    }
    for (const Index& index : readyIndexes(collection))
        if (hint.type == Type::String ? hint.asString() == index.name
                                      : keyOf(hint) == keyOf(Document(index.patternBytes).asValue()))
            return {index};
    throw Error(codes::BadValue, "hint provided does not correspond to an existing index");
}

void Search::visitMatches(const Collection& collection, const Collection::Visitor& visit)
{
    const Collection::Visitor test = [&](RecordId record, Document document) {
        Operation::checkForInterrupt();
        m_lastScanned = record;
        return !m_query.filter.matches(document) || visit(record, document);
    };
    if (!m_candidates) {
        collection.scan(m_lastScanned, m_query.reverseNaturalOrder, test);
        return;
    }
    while (m_nextCandidate < m_candidates->size() && collection.read((*m_candidates)[m_nextCandidate++], test)) {
    }
}

/// Sorts keys and record numbers only, and reads the documents again when they are asked for. What it holds at once is
/// bounded as in MongoDB, which sorts no more in memory either; an index that gives the order sorts anything.
void Search::sortMatches(const Collection& collection)
{
    using Entry = std::pair<std::string, RecordId>;
    const auto sizeOf = [](const Entry& entry) {
        return sizeof(Entry) + (entry.first.capacity() > std::string().capacity() ? entry.first.capacity() + 1 : 0);
    };
    std::vector<Entry> entries;
    size_t held = 0;
    const uint64_t wanted = m_query.maxResults;
    visitMatches(collection, [&](RecordId record, Document document) {
        held += sizeOf(entries.emplace_back(m_query.order.makeSortKey(document), record));
        if (wanted > 0 && entries.size() / 2 > wanted) {
            std::ranges::nth_element(entries, entries.begin() + wanted);
            entries.resize(wanted);
            held = 0;
            for (const Entry& entry : entries)
                held += sizeOf(entry);
        }
        if (held <= maxSortBytes)
            return true;
        Operation::noteHeldMemory(held);
        throw Error(codes::QueryExceededMemoryLimitNoDiskUseAllowed, "Sort exceeded memory limit of ",
                    std::to_string(maxSortBytes), " bytes, ",
                    m_query.allowsDiskUse ? "and this server does not sort on disk. Use an index that gives the order."
                                          : "but did not opt in to external sorting.");
    });
    Operation::noteHeldMemory(held + entries.capacity() * sizeof(Entry));
    std::ranges::sort(entries);

    m_candidates.emplace();
    m_nextCandidate = 0;
    for (const auto& [key, record] : entries)
        m_candidates->push_back(record);
}

} // namespace bv::docserver
