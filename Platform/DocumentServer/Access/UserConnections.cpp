/*
 * Counts each user's places under one mutex and ties a connection's place to the life of a
 * `ConnectionPlace`. `m_user` is set while a place is held, which pairs each successful `enter`
 * with one `leave`.
 */
#include "DocumentServer/Access/UserConnections.h"

#include "DocumentServer/Runtime/Error.h"

#include <utility>

namespace bv::docserver {

bool UserConnections::enter(const std::string& user)
{
    const std::lock_guard lock(m_mutex);
    size_t& count = m_counts[user];
    if (count >= m_perUser) {
        // With a bound of zero the lookup above has just created this entry, and each name tried
        // would leave one behind.
        if (count == 0)
            m_counts.erase(user);
        return false;
    }
    ++count;
    return true;
}

void UserConnections::leave(const std::string& user)
{
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_counts.find(user); found != m_counts.end() && --found->second == 0)
        m_counts.erase(found);
}

void ConnectionPlace::take(const std::string& user)
{
    // A repeated login keeps its place instead of competing for it again.
    if (m_user == user)
        return;
    release();
    if (!m_connections.enter(user))
        throw Error(codes::AuthenticationFailed, "The user ", user, " already holds ",
                    std::to_string(m_connections.getPerUser()),
                    " logged-in connections, as many as net.maxConnectionsPerUser allows; close some of them first");
    m_user = user;
}

void ConnectionPlace::release()
{
    if (m_user)
        m_connections.leave(*std::exchange(m_user, std::nullopt));
}

} // namespace bv::docserver
