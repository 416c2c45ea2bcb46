#include "DocumentServer/Commands/StorageBound.h"

#include "DocumentServer/Storage/Collection.h"

#include <algorithm>
#include <limits>

namespace bv::docserver {

StorageBound::StorageBound(const Request& request) : StorageBound(request, request.getNamespace())
{}

StorageBound::StorageBound(const Request& request, const Namespace& collection)
    : m_directory(request.session.backend.access.getStorageOwners()), m_owners(m_directory->findOwners(collection)),
      m_limit(request.session.backend.accountStorageBytes)
{}

int64_t StorageBound::findRoom(Sqlite& connection) const
{
    int64_t room = std::numeric_limits<int64_t>::max();
    for (const std::string& owner : m_owners) {
        int64_t used = 0;
        for (const Namespace& collection : m_directory->getCollections(owner))
            used += Collection::countBytes(connection, collection);
        room = std::min(room, m_limit - used);
    }
    return room;
}

Error StorageBound::makeRefusal() const
{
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
    if (growth > 0 && findRoom(connection) < 0)
        throw makeRefusal();
}

} // namespace bv::docserver
