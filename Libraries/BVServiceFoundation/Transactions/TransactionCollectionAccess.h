#pragma once

#include "BVDataStorage/DataLake/DataLakeAPI.h"
#include "BVServiceFoundation/Transactions/TransactionEntry.h"

namespace bv {

/// A project's log of which entities were derived from which. Errors of the database are thrown.
class BV_SERVICE_FOUNDATION_EXPORT TransactionCollectionAccess {
public:
    /// The side of an entry on which an entity is sought.
    enum class EdgeDirection : int32_t { To, From, Both };

    explicit TransactionCollectionAccess(const std::string& projectCollection)
        : m_partition(projectCollection, ".transactions")
    {}

    /// The entry is in the database when this returns.
    void log(const TransactionEntry& entry) const;

    /// The entries, of any type, that name this very version of the entity, oldest first.
    std::list<TransactionEntry> searchEntry(TransactionType type, const EntityIdentifier& entity,
                                            EdgeDirection direction) const;

private:
    DataStorageAPI::DataLakeAPI m_partition;
};

} // namespace bv
