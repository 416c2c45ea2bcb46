/*
 * Decides whether a write or a change of roles leaves an account within its storage limit. The
 * constructor fixes the owners, the orphan state and the limit, so a bound keeps one view of the
 * directory, while the sizes are counted afresh in the caller's transaction. A caller either asks
 * for the room before it writes, or writes first and has the result checked before it commits.
 */
#include "DocumentServer/Commands/StorageBound.h"

#include "DocumentServer/Storage/Collection.h"

#include <algorithm>
#include <limits>

namespace bv::docserver {

StorageBound::StorageBound(const Request& request) : StorageBound(request, request.getNamespace())
{}

StorageBound::StorageBound(const Request& request, const Namespace& collection)
    : m_directory(request.session.backend.access.getStorageOwners()), m_owners(m_directory->findOwners(collection)),
      m_isOrphan(m_directory->isOrphan(collection)), m_limit(request.session.backend.accountStorageBytes)
{}

namespace {

int64_t countBytes(Sqlite& connection, const std::vector<Namespace>& collections)
{
    int64_t bytes = 0;
    for (const Namespace& collection : collections)
        bytes += Collection::countBytes(connection, collection);
    return bytes;
}

} // namespace

int64_t StorageBound::findRoom(Sqlite& connection) const
{
    // An orphan has no owner whose total could limit it, so the loop below would leave its room
    // unlimited.
    if (m_isOrphan)
        return 0;
    int64_t room = std::numeric_limits<int64_t>::max();
    for (const std::string& owner : m_owners) {
        // The fullest owner decides. With a limit of 100 MiB and owners who hold 40 and 90 MiB,
        // the room is 10 MiB.
        room = std::min(room, m_limit - countBytes(connection, m_directory->getCollections(owner)));
    }
    return room;
}

Error StorageBound::makeRefusal() const
{
    if (m_isOrphan)
        return Error(codes::OutOfDiskSpace,
                     "No account owns this collection any more, so it counts toward no account's bound of ",
                     accountStorageSetting,
                     " and takes no more room until an administrator gives it to an account. Reading and deleting "
                     "stay allowed.");
    return Error(codes::OutOfDiskSpace,
                 "The documents and indexes of the account that owns this collection would exceed the ",
                 std::to_string(m_limit >> 20), " MiB that ", accountStorageSetting,
                 " allows one account. Deleting documents or projects makes room; reading and deleting stay allowed.");
}

void StorageBound::check(Sqlite& connection, int64_t growth) const
{
    if (growth > 0 && growth > findRoom(connection))
        throw makeRefusal();
}

void StorageBound::checkWritten(Sqlite& connection, int64_t growth) const
{
    // The growth is already part of the count here, so only a negative room means too much. An
    // orphan's room is 0, never negative, and has to be tested by itself.
    if (growth > 0 && (m_isOrphan || findRoom(connection) < 0))
        throw makeRefusal();
}

void StorageBound::checkHandOver(const Request& request, Sqlite& connection, const StorageOwners& before,
                                 const StorageOwners& after)
{
    const int64_t limit = request.session.backend.accountStorageBytes;
    for (const auto& [account, gained] : after.findGains(before)) {
        // Gaining only empty collections is allowed even to an account that is already beyond the
        // limit.
        if (countBytes(connection, gained) == 0)
            continue;
        if (countBytes(connection, after.getCollections(account)) > limit)
            throw Error(codes::OutOfDiskSpace, "The collections that this change gives the account \"", account,
                        "\" would take its documents and indexes beyond the ", std::to_string(limit >> 20),
                        " MiB that ", accountStorageSetting, " allows one account. Nothing was changed.");
    }
}

} // namespace bv::docserver
