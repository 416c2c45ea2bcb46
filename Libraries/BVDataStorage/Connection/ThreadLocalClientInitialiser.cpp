/*
 * Keeps one client under a reader-writer lock: setUri replaces it exclusively, getClient returns
 * it by value under a shared lock.
 */
#include "BVDataStorage/Connection/ThreadLocalClientInitialiser.h"

#include <mutex>

namespace DataStorageAPI {

void ThreadLocalClientInitialiser::setUri(const std::string& uri)
{
    const std::unique_lock lock(m_mutex);
    if (m_client && uri == m_uri)
        return;

    // Emptied first: if the new client cannot be made, getClient throws.
    m_client.reset();
    m_client.emplace(uri);
    m_uri = uri;
}

bv::mongo::Client ThreadLocalClientInitialiser::getClient() const
{
    const std::shared_lock lock(m_mutex);
    if (!m_client)
        throw bv::mongo::Exception("Failed to establish connection with MongoDB.");
    return *m_client;
}

} // namespace DataStorageAPI
