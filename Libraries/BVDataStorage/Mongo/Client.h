#pragma once

#include "BVDataStorage/Mongo/Exception.h"

#include <functional>
#include <memory>
#include <string>

struct _mongoc_client_t;

namespace bv::mongo {

class Database;

/// Access to one server under one login. Copies share their connections, which close with the last copy.
///
/// A client and the Database, Collection and Bucket handles made from it can be used from any thread at once: each
/// thread gets a connection of its own with its first operation, and keeps it until it ends. Operations throw
/// mongo::Exception.
class BV_DATA_STORAGE_EXPORT Client {
public:
    using LogReceiver = std::function<void(std::string_view level, std::string_view domain, std::string_view message)>;

    /// Throws when the URI is not valid. Nothing is sent before the first operation.
    explicit Client(const std::string& uri);

    /// A client whose threads all use one connection, so the caller must let only one of them work at a time. It spares
    /// short-lived threads a handshake and a login each.
    static Client withOneConnection(const std::string& uri);

    /// Needs "BVDataStorage/Mongo/Database.h".
    Database getDatabase(std::string name) const;

    /// Routes the driver's own log lines, of every client and thread, to the receiver.
    static void setLogReceiver(LogReceiver receiver);

private:
    friend class Bucket;
    friend class Collection;
    friend class Database;

    class Connections;

    /// The calling thread's.
    std::shared_ptr<_mongoc_client_t> getConnection() const;

    std::shared_ptr<Connections> m_connections;
};

} // namespace bv::mongo
