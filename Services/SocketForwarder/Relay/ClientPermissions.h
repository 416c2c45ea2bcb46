#pragma once

#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCore/Json/JsonDocument.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bv::relay {

/// Who may be the relay's client, and what it may send. The relay sends with the back end's certificate, which opens
/// every route of every service, so nothing is allowed until the session says so. Each receiver gets only what the
/// client sends a service of its kind in normal use (clientRequests), and the callbacks that it has itself named in
/// what it sent the client: a callback that one service names opens nothing at another. Any thread may use this.
class ClientPermissions {
public:
    /// From the relay's own record.
    void setSession(ServiceInitData session);

    /// Replaces the services that the client may address, by address, each with its name.
    void setReceivers(std::map<std::string, std::string> receivers);

    /// Takes note of the callback actions that a service's message to the client names, for the client's answers to
    /// that service. A callback belongs to the service that the object naming it, or the nearest one around it, names
    /// as its sender: by its address (Sender.URL) or by its name. A callback that names no sender is not taken.
    void noteMessageToClient(const std::string& message);

    bool admits(std::string_view offeredSecret) const;

    /// The message's action, for the log; empty when it has none.
    static std::string actionOf(const std::string& message);

    /// What to send for the client's message, read once, or nothing when it is refused.
    std::optional<JsonDocument> permit(const std::string& receiver, const std::string& message) const;

private:
    std::optional<JsonDocument> permitForSessionService(const std::string& message) const;

    using Callbacks = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;

    bool isCallbackOf(const std::string& receiver, const std::string& action) const;

    mutable std::mutex m_mutex;
    ServiceInitData m_session;
    struct Receiver {
        std::string name;
        clientRequests::Kind kind;
    };
    std::map<std::string, Receiver> m_receivers;
    /// By the address of the service that named them, and by its name.
    Callbacks m_callbacksByUrl;
    Callbacks m_callbacksByName;
};

} // namespace bv::relay
