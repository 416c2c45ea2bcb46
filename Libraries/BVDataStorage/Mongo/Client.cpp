#include "BVDataStorage/Mongo/Client.h"

#include "BVDataStorage/Mongo/Database.h"
#include "BVDataStorage/Mongo/Native.h"
#include "BVSystem/Machine/Heap.h"

#include <atomic>
#include <list>
#include <mutex>

namespace bv::mongo {

namespace {

/// The driver is never cleaned up, because detached threads may hold connections until the process is gone.
void initialiseDriver()
{
    static std::once_flag once;
    std::call_once(once, [] {
        keepLargeBuffersForReuse();
        mongoc_init();
    });
}

} // namespace

/// Owns one connection per thread. The lock is taken only when a thread opens or gives up its connection.
class Client::Connections : public std::enable_shared_from_this<Connections> {
public:
    using Connection = std::shared_ptr<mongoc_client_t>;

    explicit Connections(const std::string& uri)
    {
        initialiseDriver();
        bson_error_t error{};
        m_uri.reset(mongoc_uri_new_with_error(uri.c_str(), &error));
        if (!m_uri)
            throwError(error);
    }

    void shareOne() { m_shared = open(); }

    Connection getForThisThread()
    {
        if (m_shared)
            return m_shared;

        thread_local std::list<Claim> claims;
        claims.remove_if([](const Claim& claim) { return claim.owner.expired(); });
        for (const Claim& claim : claims) {
            if (claim.owner.lock().get() == this)
                return claim.connection.lock();
        }

        const Connection connection = open();
        claims.emplace_back(weak_from_this(), connection);
        return connection;
    }

private:
    /// A thread's note of its connection, which closes the connection when the thread ends.
    struct Claim {
        ~Claim()
        {
            if (const auto connections = owner.lock())
                connections->close(connection.lock());
        }

        std::weak_ptr<Connections> owner;
        std::weak_ptr<mongoc_client_t> connection;
    };

    Connection open()
    {
        bson_error_t error{};
        const Connection connection(mongoc_client_new_from_uri_with_error(m_uri.get(), &error), mongoc_client_destroy);
        if (!connection)
            throwError(error);
        mongoc_client_set_error_api(connection.get(), MONGOC_ERROR_API_VERSION_2);

        const std::lock_guard lock(m_mutex);
        return m_open.emplace_back(connection);
    }

    void close(const Connection& connection)
    {
        const std::lock_guard lock(m_mutex);
        m_open.remove(connection);
    }

    Handle<mongoc_uri_t, mongoc_uri_destroy> m_uri;
    std::mutex m_mutex;
    std::list<Connection> m_open;
    Connection m_shared;
};

Client::Client(const std::string& uri) : m_connections(std::make_shared<Connections>(uri))
{}

Client Client::withOneConnection(const std::string& uri)
{
    Client client(uri);
    client.m_connections->shareOne();
    return client;
}

Database Client::getDatabase(std::string name) const
{
    return Database(*this, std::move(name));
}

void Client::setLogReceiver(LogReceiver receiver)
{
    initialiseDriver();

    // The driver calls and replaces its handler under one lock, so the former receiver is idle once it is replaced.
    static std::atomic<LogReceiver*> current;
    auto* next = new LogReceiver(std::move(receiver));
    mongoc_log_set_handler(
        [](mongoc_log_level_t level, const char* domain, const char* message, void* target) {
            (*static_cast<LogReceiver*>(target))(mongoc_log_level_str(level), domain, message);
        },
        next);
    delete current.exchange(next);
}

std::shared_ptr<mongoc_client_t> Client::getConnection() const
{
    return m_connections->getForThisThread();
}

} // namespace bv::mongo
