#include "SocketForwarder/Relay/ClientPermissions.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"

#include <algorithm>

namespace bv::relay {
namespace {

/// A dialog, a file choice or a table names the action with which the client answers; callbacks may lie deep inside.
void collectCallbacks(const JsonValue& value, std::set<std::string, std::less<>>& callbacks, int depth = 0)
{
    if (depth > 16)
        return;
    if (value.IsArray()) {
        for (const JsonValue& element : value.GetArray())
            collectCallbacks(element, callbacks, depth + 1);
        return;
    }
    if (!value.IsObject())
        return;
    for (const auto& member : value.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsString() && name.ends_with(keys::ui::CallbackAction))
            callbacks.emplace(member.value.GetString(), member.value.GetStringLength());
        else
            collectCallbacks(member.value, callbacks, depth + 1);
    }
}

} // namespace

void ClientPermissions::setSession(ServiceInitData session)
{
    const std::lock_guard lock(m_mutex);
    m_session = std::move(session);
}

void ClientPermissions::setReceivers(std::map<std::string, clientRequests::Kind> receivers)
{
    const std::lock_guard lock(m_mutex);
    m_receivers = std::move(receivers);
}

void ClientPermissions::noteMessageToClient(const std::string& message)
{
    if (message.find(keys::ui::CallbackAction) == std::string::npos)
        return;
    JsonDocument document;
    if (!document.fromJson(message))
        return;
    std::set<std::string, std::less<>> found;
    collectCallbacks(document, found);
    const std::lock_guard lock(m_mutex);
    m_callbacks.merge(found);
}

bool ClientPermissions::admits(std::string_view offeredSecret) const
{
    const std::lock_guard lock(m_mutex);
    return matchesSessionSecret(offeredSecret, m_session.getSessionSecret());
}

std::string ClientPermissions::actionOf(const std::string& message)
{
    JsonDocument request;
    return request.fromJson(message) && request.IsObject() && json::isString(request, keys::Action)
               ? json::getString(request, keys::Action)
               : std::string();
}

std::optional<std::string> ClientPermissions::permit(const std::string& receiver, std::string message) const
{
    const std::lock_guard lock(m_mutex);
    if (receiver == m_session.getSessionServiceURL())
        return permitForSessionService(message);
    const auto found = m_receivers.find(receiver);
    if (found == m_receivers.end())
        return std::nullopt;
    const std::string action = actionOf(message);
    if (action.empty())
        return std::nullopt;
    const bool isCallback = m_callbacks.contains(action) && !clientRequests::isReservedForServices(action);
    if (!isCallback && !clientRequests::mayClientSend(found->second, action))
        return std::nullopt;
    return message;
}

/// The session service also serves other users' sessions. The request is written anew, so that no further or repeated
/// member can make it mean something else there.
std::optional<std::string> ClientPermissions::permitForSessionService(const std::string& message) const
{
    JsonDocument request;
    request.parse(message);
    const std::string action = json::getString(request, keys::Action);
    if (action == actions::Ping)
        return makeRequest(action).toJson();

    const bool isForMembers = action == actions::session::CheckStartupCompleted ||
                              action == actions::session::ConfirmService || action == actions::session::ShowService;
    if (!isForMembers || json::getString(request, keys::session::ID) != m_session.getSessionID() ||
        json::getUInt(request, keys::service::ID) != m_session.getServiceID())
        return std::nullopt;

    return makeRequest(action)
        .add(keys::session::ID, m_session.getSessionID())
        .add(keys::service::ID, m_session.getServiceID())
        .toJson();
}

} // namespace bv::relay
