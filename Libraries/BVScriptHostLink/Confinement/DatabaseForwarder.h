#pragma once

#include "BVScriptHostLink/Export.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Network/LocalSocket.h"

#include <atomic>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace bv::scripthost {

/// The database as a confined ScriptHost reaches it: a local socket that only it is given, from which each connection
/// goes on over TLS, with this service's client certificate, to the session's database server, and nowhere else.
///
/// The sandbox holds no certificate and no address. The database still asks every connection for a login, and the
/// runner has only the session's own. The database counts a connection with this certificate as one of the services',
/// which it never closes for lack of a login, so only a few are forwarded at once: a script's driver needs one or two.
class BV_SCRIPT_HOST_LINK_EXPORT DatabaseForwarder {
public:
    /// `address` is the database's "host:port", which may begin with "tls@". Listens at once; throws when it cannot,
    /// or when the client certificate is missing.
    explicit DatabaseForwarder(const std::string& address);
    /// Ends every forwarded connection.
    ~DatabaseForwarder();

    DatabaseForwarder(const DatabaseForwarder&) = delete;
    DatabaseForwarder& operator=(const DatabaseForwarder&) = delete;

    const std::filesystem::path& getSocketPath() const { return m_server.getPath(); }
    const std::string& getAddress() const { return m_address; }

    /// More connections of the runner are closed at once.
    static constexpr size_t MaxConnections = 16;

private:
    struct Tls;
    struct Connection;

    /// Joins the threads of connections that have ended.
    void reapWorkers();
    void acceptConnections();
    void forward(const std::shared_ptr<Connection>& connection) const;

    std::string m_address;
    std::string m_host;
    uint16_t m_port = 0;
    std::unique_ptr<Tls> m_tls;
    ScratchFolder m_folder;
    net::LocalServer m_server;
    std::atomic<bool> m_stopping = false;

    std::mutex m_mutex;
    std::list<std::shared_ptr<Connection>> m_connections;
    std::list<std::thread> m_workers;
    std::list<std::thread::id> m_ended;
    std::thread m_acceptor;
};

} // namespace bv::scripthost
