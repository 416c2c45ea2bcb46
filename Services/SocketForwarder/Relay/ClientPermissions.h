#pragma once

#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCommunication/Records/ServiceInitData.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bv::relay {

/// Who may be the relay's client, and what it may send. The relay sends with the back end's certificate, which opens
/// every route of every service, so nothing is allowed until the session says so. Each receiver gets only what the
/// client sends a service of its kind in normal use (clientRequests), and the callbacks that the session's services
/// have named in what they sent the client. Any thread may use this.
class ClientPermissions {
public:
    /// From the relay's own record.
    void setSession(ServiceInitData session);

    /// Replaces the services that the client may address, by address, each with the kind of service that it is.
    void setReceivers(std::map<std::string, clientRequests::Kind> receivers);

    /// Takes note of the callback actions that a service's message to the client names, for the client's answers.
    void noteMessageToClient(const std::string& message);

    bool admits(std::string_view offeredSecret) const;

    /// The message's action, for the log; empty when it has none.
    static std::string actionOf(const std::string& message);

    /// What to send for the client's message, or nothing when it is refused.
    std::optional<std::string> permit(const std::string& receiver, std::string message) const;

private:
    std::optional<std::string> permitForSessionService(const std::string& message) const;

    mutable std::mutex m_mutex;
    ServiceInitData m_session;
    std::map<std::string, clientRequests::Kind> m_receivers;
    std::set<std::string, std::less<>> m_callbacks;
};

} // namespace bv::relay
