#pragma once

#include "BVDataStorage/Mongo/Client.h"

#include <optional>
#include <shared_mutex>

namespace DataStorageAPI {

/// The login of the process, and the client from which each thread takes its own connection.
class ThreadLocalClientInitialiser {
public:
    /// Another URI than before gives a new client, so that no thread goes on under the former login. Handles that
    /// were taken before keep theirs.
    void setUri(const std::string& uri);

    /// Throws when no URI has been set.
    bv::mongo::Client getClient() const;

private:
    mutable std::shared_mutex m_mutex;
    std::string m_uri;
    std::optional<bv::mongo::Client> m_client;
};

} // namespace DataStorageAPI
