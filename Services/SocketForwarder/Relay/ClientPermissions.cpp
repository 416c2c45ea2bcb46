#include "SocketForwarder/Relay/ClientPermissions.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"

#include <algorithm>
#include <set>

namespace bv::relay {
namespace {

/// Of members with one name, a receiver reads only the last, and so must every check here.
void keepLastOfRepeatedMembers(JsonValue& value)
{
    if (value.IsArray()) {
        for (JsonValue& element : value.GetArray())
            keepLastOfRepeatedMembers(element);
        return;
    }
    if (!value.IsObject())
        return;
    std::set<std::string, std::less<>> later;
    for (rapidjson::SizeType index = value.MemberCount(); index-- > 0;) {
        const auto member = value.MemberBegin() + index;
        if (later.emplace(member->name.GetString(), member->name.GetStringLength()).second)
            keepLastOfRepeatedMembers(member->value);
        else
            value.EraseMember(member);
    }
}

/// The request as its receiver will read it, or nothing for a text that is no JSON object, which no service takes.
std::optional<JsonDocument> readAsReceived(const std::string& message)
{
    JsonDocument request;
    if (!request.fromJson(message) || !request.IsObject())
        return std::nullopt;
    keepLastOfRepeatedMembers(request);
    return request;
}

/// With these a client could end the shelf, which all sessions share, or name any address as a service's peer and so
/// have it called with the back end's certificate.
bool isReservedForBackEnd(const JsonDocument& request)
{
    using namespace actions::lifecycle;
    constexpr std::string_view reserved[] = {Initialize,
                                             Run,
                                             ServiceConnected,
                                             ServiceDisconnected,
                                             PreShutdown,
                                             Shutdown,
                                             ShutdownRequested,
                                             EmergencyShutdown,
                                             actions::hub::NewShelfService};
    return json::isString(request, keys::Action) &&
           std::ranges::count(reserved, json::getString(request, keys::Action)) > 0;
}

} // namespace

void ClientPermissions::setSession(ServiceInitData session)
{
    const std::lock_guard lock(m_mutex);
    m_session = std::move(session);
}

void ClientPermissions::setReceivers(std::vector<std::string> receivers)
{
    const std::lock_guard lock(m_mutex);
    m_receivers = std::move(receivers);
}

bool ClientPermissions::admits(std::string_view offeredSecret) const
{
    const std::lock_guard lock(m_mutex);
    return matchesSessionSecret(offeredSecret, m_session.getSessionSecret());
}

std::optional<std::string> ClientPermissions::permit(const std::string& receiver, std::string message) const
{
    const std::lock_guard lock(m_mutex);
    if (receiver == m_session.getSessionServiceURL())
        return permitForSessionService(message);
    if (std::ranges::find(m_receivers, receiver) == m_receivers.end())
        return std::nullopt;
    // What is sent on is what was checked.
    const std::optional<JsonDocument> request = readAsReceived(message);
    if (!request || isReservedForBackEnd(*request))
        return std::nullopt;
    return request->toJson();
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
