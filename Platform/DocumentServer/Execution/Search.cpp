#include "DocumentServer/Execution/Search.h"

#include "DocumentServer/Bson/OrderKey.h"
#include "DocumentServer/Execution/Plan.h"
#include "DocumentServer/Runtime/Operation.h"

#include <algorithm>
#include <string_view>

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

namespace {

/// Sort keys one after another in blocks of a mebibyte, rather than in a block of the allocator's each, which would
/// cost another 40 bytes a key and be scattered among what the connection's thread keeps.
class KeyStore {
public:
    std::string_view add(std::string_view key)
    {
        constexpr size_t blockSize = 1024 * 1024;
        if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < key.size()) {
            m_blocks.emplace_back().reserve(std::max(blockSize, key.size()));
            m_bytes += m_blocks.back().capacity();
        }
        std::string& block = m_blocks.back();
        block += key;
        return std::string_view(block).substr(block.size() - key.size());
    }

    /// What the blocks take.
    size_t getBytes() const { return m_bytes; }

private:
    std::vector<std::string> m_blocks;
    size_t m_bytes = 0;
};

} // namespace

/// Sorts keys and record numbers only, and reads the documents again when they are asked for. What they take is bounded
/// as in MongoDB, which sorts no more in memory either; an index that gives the order sorts anything.
void Search::sortMatches(const Collection& collection)
{
    struct Entry {
        std::string_view key;
        RecordId record;
        // Documents that the keys do not tell apart keep their natural order.
        auto operator<=>(const Entry&) const = default;
    };
    KeyStore keys;
    std::vector<Entry> entries;
    const auto getBytes = [&] { return keys.getBytes() + entries.capacity() * sizeof(Entry); };

    const uint64_t wanted = m_query.maxResults;
    visitMatches(collection, [&](RecordId record, Document document) {
        entries.push_back({keys.add(m_query.order.makeSortKey(document)), record});
        if (wanted > 0 && entries.size() / 2 > wanted) {
            std::ranges::nth_element(entries, entries.begin() + wanted);
            entries.resize(wanted);
            KeyStore kept;
            for (Entry& entry : entries)
                entry.key = kept.add(entry.key);
            keys = std::move(kept);
        }
        if (getBytes() <= maxSortBytes) {
            m_memory.resize(getBytes());
            return true;
        }
        Operation::noteHeldMemory(getBytes());
        throw Error(codes::QueryExceededMemoryLimitNoDiskUseAllowed, "Sort exceeded memory limit of ",
                    std::to_string(maxSortBytes), " bytes, ",
                    m_query.allowsDiskUse ? "and this server does not sort on disk. Use an index that gives the order."
                                          : "but did not opt in to external sorting.");
    });
    Operation::noteHeldMemory(getBytes());
    std::ranges::sort(entries);

    m_candidates.emplace();
    m_candidates->reserve(entries.size());
    m_nextCandidate = 0;
    for (const Entry& entry : entries)
        m_candidates->push_back(entry.record);
    // The keys go with this function, a moment later; the order stays with the cursor.
    m_memory.resize(m_candidates->capacity() * sizeof(RecordId));
}

} // namespace bv::docserver
