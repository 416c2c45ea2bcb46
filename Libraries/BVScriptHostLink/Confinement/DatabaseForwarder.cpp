/*
 * Lets a script runner reach the database through a local socket, while certificate, key and
 * encryption are handled on this side of it. One thread accepts local connections and starts a
 * worker for each, up to MaxConnections; the worker opens its own TLS connection and copies bytes
 * both ways until one side ends. m_mutex guards the lists of connections, workers and ended
 * threads. A worker removes its own connection and notes its end, and the acceptor or the
 * destructor joins it.
 */
#include "BVScriptHostLink/Confinement/DatabaseForwarder.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Network/Sockets.h"
#include "BVSystem/Text/NumberText.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace bv::scripthost {
namespace {

/// The database driver's limit for a new connection is far longer; a forwarder that waits longer only holds it up.
constexpr int ConnectSeconds = 20;

std::string openSslError()
{
    const unsigned long code = ERR_get_error();
    if (code == 0)
        return "unknown TLS error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

bool isNumericAddress(const std::string& host)
{
    // Sixteen bytes hold either kind of address; only whether the text parses matters, not the
    // result.
    unsigned char bytes[16];
    return inet_pton(AF_INET, host.c_str(), bytes) == 1 || inet_pton(AF_INET6, host.c_str(), bytes) == 1;
}

} // namespace

/// The TLS settings of every forwarded connection, as the database driver of this service would make them.
struct DatabaseForwarder::Tls {
    SSL_CTX* context = nullptr;

    Tls()
    {
        context = SSL_CTX_new(TLS_client_method());
        if (!context)
            throw std::runtime_error("No TLS context: " + openSslError());
        const std::string keyFile = DataStorageAPI::ConnectionAPI::findCertificateKeyFile();
        // One PEM file supplies both the certificate chain and the private key.
        if (SSL_CTX_use_certificate_chain_file(context, keyFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            // The message is fetched before the context is freed, and the context is freed by hand
            // because a constructor that throws does not run its own destructor.
            const std::string error = openSslError();
            SSL_CTX_free(context);
            throw std::runtime_error("The database certificate " + keyFile + " cannot be used: " + error);
        }
        const std::string authority = OperatingSystem::getEnvironmentVariableString("BRAVINE_CA_CERT");
        // A named authority file takes the place of the system's default authorities.
        const bool trusted = authority.empty()
                                 ? SSL_CTX_set_default_verify_paths(context) == 1
                                 : SSL_CTX_load_verify_locations(context, authority.c_str(), nullptr) == 1;
        if (!trusted) {
            const std::string error = openSslError();
            SSL_CTX_free(context);
            throw std::runtime_error("The database's authority cannot be read: " + error);
        }
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
        // A record without data, such as a session ticket, must not keep a blocking read waiting for data while the
        // runner's next request waits on the other side.
        SSL_CTX_clear_mode(context, SSL_MODE_AUTO_RETRY);
    }

    ~Tls() { SSL_CTX_free(context); }
};

struct DatabaseForwarder::Connection {
    net::LocalConnection local;
    net::LocalConnection remote;
};

DatabaseForwarder::DatabaseForwarder(const std::string& address)
    : m_address(address), m_tls(std::make_unique<Tls>()), m_folder("bravine-database"),
      m_server(m_folder.getPath() / "database.sock")
{
    const std::string hostAndPort = address.substr(address.starts_with("tls@") ? 4 : 0);
    // The last colon is the one before the port, since an IPv6 host has colons of its own. For
    // example, tls@db:5000 gives the host db and the port 5000; brackets around a host are taken
    // off below.
    const size_t colon = hostAndPort.rfind(':');
    const std::optional<uint16_t> port =
        colon == std::string::npos ? std::nullopt : NumberText::parse<uint16_t>(hostAndPort.substr(colon + 1));
    if (!port)
        throw std::runtime_error("The database address \"" + address + "\" has no port");
    m_host = hostAndPort.substr(0, colon);
    if (m_host.size() > 2 && m_host.front() == '[' && m_host.back() == ']')
        m_host = m_host.substr(1, m_host.size() - 2);
    m_port = *port;
    // Started last, because the thread reads m_host and m_port, and a throw after this point would
    // destroy a joinable std::thread and end the process.
    m_acceptor = std::thread([this] { acceptConnections(); });
}

DatabaseForwarder::~DatabaseForwarder()
{
    // The flag is set before the interrupt so that the woken acceptor sees it. Once the acceptor
    // is joined, no worker can be added.
    m_stopping = true;
    m_server.interrupt();
    m_acceptor.join();
    std::list<std::thread> workers;
    {
        const std::lock_guard lock(m_mutex);
        for (const std::shared_ptr<Connection>& connection : m_connections) {
            connection->local.shutdown();
            connection->remote.shutdown();
        }
        workers = std::move(m_workers);
    }
    // The lock is released by now: each worker needs it for its last steps, and joining under it
    // would deadlock.
    for (std::thread& worker : workers)
        worker.join();
}

void DatabaseForwarder::reapWorkers()
{
    std::list<std::thread> ended;
    {
        const std::lock_guard lock(m_mutex);
        // A thread notes its end only once it is listed, and an identity is not used again before its thread is joined.
        for (const std::thread::id id : std::exchange(m_ended, {}))
            if (const auto found = std::ranges::find(m_workers, id, &std::thread::get_id); found != m_workers.end())
                ended.splice(ended.end(), m_workers, found);
    }
    for (std::thread& worker : ended)
        worker.join();
}

void DatabaseForwarder::acceptConnections()
{
    while (!m_stopping) {
        // The wait is limited so that ended workers are joined even while nobody connects.
        std::optional<net::LocalConnection> accepted = m_server.accept(std::chrono::minutes(1));
        reapWorkers();
        if (!accepted || m_stopping)
            continue;
        const std::lock_guard lock(m_mutex);
        if (m_connections.size() >= MaxConnections) {
            BV_LOG_WARNING("The script runner has " << MaxConnections
                                                    << " database connections open; one more is closed");
            continue;
        }
        // The worker and m_connections share the connection, so the destructor can shut down its
        // sockets while forward is using them.
        auto connection = std::make_shared<Connection>(Connection{std::move(*accepted), {}});
        m_connections.push_back(connection);
        m_workers.emplace_back([this, connection] {
            forward(connection);
            connection->local.shutdown();
            const std::lock_guard lock(m_mutex);
            m_connections.remove(connection);
            m_ended.push_back(std::this_thread::get_id());
        });
    }
}

void DatabaseForwarder::forward(const std::shared_ptr<Connection>& connection) const
{
    try {
        connection->remote = net::LocalConnection(net::connectTcp(m_host, m_port, ConnectSeconds));
    } catch (const std::exception& error) {
        BV_LOG_ERROR("The database cannot be reached for the script runner: " << error.what());
        return;
    }
    const int remote = connection->remote.getDescriptor();
    // Freeing the TLS object leaves the socket open, as SSL_set_fd does not take over its
    // ownership; it belongs to the connection.
    const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(m_tls->context), SSL_free);
    if (!tls || SSL_set_fd(tls.get(), remote) != 1)
        return;
    X509_VERIFY_PARAM* const check = SSL_get0_param(tls.get());
    // An address is matched against the certificate's IP entries. Only a name is also sent to the
    // server, because the server name extension does not allow addresses.
    if (isNumericAddress(m_host)) {
        X509_VERIFY_PARAM_set1_ip_asc(check, m_host.c_str());
    } else {
        SSL_set_tlsext_host_name(tls.get(), m_host.c_str());
        X509_VERIFY_PARAM_set1_host(check, m_host.c_str(), 0);
    }
    if (SSL_connect(tls.get()) != 1) {
        BV_LOG_ERROR("The database refused the script runner's connection: " << openSslError());
        return;
    }

    char buffer[65536];
    for (;;) {
        bool fromRunner = false;
        // Bytes already decrypted do not show up as input on the socket, so waiting for it now
        // could stall with data in hand.
        bool fromDatabase = SSL_pending(tls.get()) > 0;
        if (!fromDatabase) {
            std::tie(fromRunner, fromDatabase) = net::waitForInput(connection->local.getDescriptor(), remote);
            if (!fromRunner && !fromDatabase)
                break;
        }
        if (fromRunner) {
            const size_t received = connection->local.readSome(buffer, sizeof buffer);
            if (received == 0 || SSL_write(tls.get(), buffer, static_cast<int>(received)) <= 0)
                break;
        }
        if (fromDatabase) {
            const int received = SSL_read(tls.get(), buffer, sizeof buffer);
            if (received <= 0) {
                // This is where the cleared auto-retry mode shows: the record held no data for the
                // runner, so the loop waits on both sides again.
                if (SSL_get_error(tls.get(), received) == SSL_ERROR_WANT_READ)
                    continue;
                break;
            }
            if (!connection->local.writeAll(std::string_view(buffer, static_cast<size_t>(received))))
                break;
        }
    }
    SSL_shutdown(tls.get());
}

} // namespace bv::scripthost
