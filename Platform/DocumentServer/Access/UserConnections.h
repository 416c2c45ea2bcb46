#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace bv::docserver {

/// Counts the logged-in connections of each user against one bound. Each connection holds a thread, so without it one
/// account's clients could take every thread and slow every other user's logins. Any thread may use this.
class UserConnections {
public:
    explicit UserConnections(size_t perUser) : m_perUser(perUser) {}

    size_t getPerUser() const { return m_perUser; }

    /// Takes a place of the user's, unless he holds all.
    bool enter(const std::string& user);
    void leave(const std::string& user);

private:
    const size_t m_perUser;
    std::mutex m_mutex;
    std::unordered_map<std::string, size_t> m_counts;
};

/// The place of one connection among its user's, given back when the connection ends or logs in as another user.
class ConnectionPlace {
public:
    explicit ConnectionPlace(UserConnections& connections) : m_connections(connections) {}
    ~ConnectionPlace() { release(); }

    ConnectionPlace(const ConnectionPlace&) = delete;
    ConnectionPlace& operator=(const ConnectionPlace&) = delete;

    /// Throws Error, naming the bound and its setting, when the user holds all his places; the connection then holds
    /// none.
    void take(const std::string& user);
    void release();

private:
    UserConnections& m_connections;
    std::optional<std::string> m_user;
};

} // namespace bv::docserver
