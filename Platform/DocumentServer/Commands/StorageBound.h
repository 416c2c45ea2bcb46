#pragma once

#include "DocumentServer/Commands/Request.h"
#include "DocumentServer/Runtime/Error.h"

namespace bv::docserver {

/// Holds the owners of a collection to the bound of what an account stores: its documents and their index entries, as
/// `Collection::countBytes` counts them. Reads and deletions are never refused, and a write that takes no more room
/// neither: an account beyond its bound, after the bound was lowered, still changes what it has. An orphan, which no
/// account owns but accounts can write, has no room at all.
class StorageBound {
public:
    /// For the collection that the request names, with the owners that the directory knows now.
    explicit StorageBound(const Request& request);
    StorageBound(const Request& request, const Namespace& collection);

    /// How many bytes more the collection may take before one of its owners is beyond the bound, as the connection's
    /// transaction sees their collections. Negative for an owner beyond it.
    int64_t findRoom(Sqlite& connection) const;
    /// The refusal of a write that would need more room: OutOfDiskSpace, naming the setting.
    Error makeRefusal() const;
    /// Throws that refusal when `growth` more bytes do not fit.
    void check(Sqlite& connection, int64_t growth) const;
    /// Throws that refusal when a write in the connection's transaction, which added `growth` bytes, took an owner
    /// beyond the bound. The transaction must then be abandoned.
    void checkWritten(Sqlite& connection, int64_t growth) const;

    /// Throws when a change of the roles gives an account collections that hold something and take it beyond the
    /// bound: nobody makes another account's storage full by handing it his collections.
    static void checkHandOver(const Request& request, Sqlite& connection, const StorageOwners& before,
                              const StorageOwners& after);

private:
    std::shared_ptr<const StorageOwners> m_directory;
    std::vector<std::string> m_owners;
    bool m_isOrphan;
    int64_t m_limit;
};

} // namespace bv::docserver
