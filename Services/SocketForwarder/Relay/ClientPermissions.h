#pragma once

#include "BVCommunication/Records/ServiceInitData.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace bv::relay {

/// Who may be the relay's client, and what it may send. The relay sends with the back end's certificate, which opens
/// every route of every service, so nothing is allowed until the session says so. Any thread may use this.
class ClientPermissions {
public:
    /// From the relay's own record.
    void setSession(ServiceInitData session);

    /// Replaces the addresses to which the client may send anything but the actions of a service's life cycle.
    void setReceivers(std::vector<std::string> receivers);

    bool admits(std::string_view offeredSecret) const;

    /// What to send for the client's message, or nothing when it is refused.
    std::optional<std::string> permit(const std::string& receiver, std::string message) const;

private:
    std::optional<std::string> permitForSessionService(const std::string& message) const;

    mutable std::mutex m_mutex;
    ServiceInitData m_session;
    std::vector<std::string> m_receivers;
};

} // namespace bv::relay
