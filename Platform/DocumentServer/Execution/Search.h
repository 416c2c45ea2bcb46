#pragma once

#include "DocumentServer/Runtime/HeldMemory.h"
#include "DocumentServer/Storage/Collection.h"

namespace bv::docserver {

struct Query {
    Filter filter;
    /// Documents that it does not tell apart come in natural order, whichever index finds them.
    KeyPattern order{};
    bool reverseNaturalOrder = false;
    /// A name or key pattern, in a document of its own as the member "hint"; or empty.
    std::string hint{};
    /// How many documents will be taken at most, which bounds the memory for sorting. Zero for all.
    uint64_t maxResults = 0;
    /// The client allows a sort on disk, which this server does not have; only the message differs.
    bool allowsDiskUse = false;
};

/// What a sort or a group may hold in memory by itself; with the others of its account and of the server, it holds no
/// more than HeldMemory allows them together.
inline constexpr size_t maxSortBytes = 100 * 1024 * 1024;

/// The documents that match a query. It holds no snapshot, and so can pause for as long as a client likes.
class Search {
public:
    explicit Search(Query query) : m_query(std::move(query)) {}

    /// Visits further matches until the visitor returns false or none is left.
    void resume(const Collection& collection, const Collection::Visitor& visit);

private:
    void start(const Collection& collection);
    std::vector<Index> selectIndexes(const Collection& collection);
    static std::vector<Index> readyIndexes(const Collection& collection);
    void visitMatches(const Collection& collection, const Collection::Visitor& visit);
    void sortMatches(const Collection& collection);

    Query m_query;
    std::optional<int64_t> m_collectionId;
    /// The records to try and the next of them; without them the collection is scanned.
    std::optional<std::vector<RecordId>> m_candidates;
    size_t m_nextCandidate = 0;
    std::optional<RecordId> m_lastScanned;
    /// What the sort holds while it sorts, and then the order that it found.
    HeldMemory::Share m_memory{"sort"};
};

} // namespace bv::docserver
