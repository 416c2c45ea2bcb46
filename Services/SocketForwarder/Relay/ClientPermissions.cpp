/*
 * Decides which messages of the relay's client may go to which service. The session, the list of
 * receivers and the callbacks found in messages to the client are stored under one mutex, and each
 * request from the client is judged against them. A request passes as a callback that its receiver
 * has named, or as an action that the receiver's kind allows; the session service has stricter
 * rules of its own. What passes is returned as a parsed document, so that the caller sends exactly
 * what was judged.
 */
#include "SocketForwarder/Relay/ClientPermissions.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Lifecycle.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCommunication/Sending/ReceivedRequest.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Service/BasicServiceInformation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace bv::relay {
namespace {

/// A prompt may name the service that it comes from by its name alone.
constexpr char SenderName[] = "Sender";

/// Who named a callback: the address or the name of a service.
struct Namer {
    std::string url;
    std::string name;
};

/// A dialog, a file choice or a table names the action with which the client answers, and the service that it answers;
/// callbacks may lie deep inside, and belong to the sender that their object, or the nearest around it, names.
void collectCallbacks(const JsonValue& value, const Namer& outer, std::vector<std::pair<Namer, std::string>>& callbacks,
                      int depth = 0)
{
    // Bounds the recursion on deeply nested messages. The outermost value has depth 0, so a
    // callback in an object below depth 16 is not noted, and the client's answer is not admitted
    // on its account.
    if (depth > 16)
        return;
    if (value.IsArray()) {
        for (const JsonValue& element : value.GetArray())
            collectCallbacks(element, outer, callbacks, depth + 1);
        return;
    }
    if (!value.IsObject())
        return;
    // As the client finds the service to answer: by its address, else by its name.
    const auto text = [&value](const char* key) -> std::optional<std::string> {
        const auto found = value.FindMember(key);
        if (found == value.MemberEnd() || !found->value.IsString())
            return std::nullopt;
        return std::string(found->value.GetString(), found->value.GetStringLength());
    };
    // An object that names no sender inherits the one around it; one that does replaces it whole.
    // Inside an object with the address A, a nested object with only the name B files its
    // callbacks under the name B, not under A.
    Namer namer = outer;
    if (std::optional<std::string> url = text(keys::ui::SenderUrl))
        namer = {std::move(*url), {}};
    else if (std::optional<std::string> name = text(BasicServiceInformation::NameKey))
        namer = {{}, std::move(*name)};
    else if (std::optional<std::string> sender = text(SenderName))
        namer = {{}, std::move(*sender)};
    for (const auto& member : value.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        // Matches by the end of the member's name, so prefixed variants count too. Anything else
        // is searched further; a plain string or number there ends the recursion at once.
        if (member.value.IsString() && name.ends_with(keys::ui::CallbackAction))
            callbacks.emplace_back(namer, std::string(member.value.GetString(), member.value.GetStringLength()));
        else
            collectCallbacks(member.value, namer, callbacks, depth + 1);
    }
}

// A missing action and one that is not a string both come back empty, which permit refuses.
std::string actionIn(const JsonDocument& request)
{
    return json::isString(request, keys::Action) ? json::getString(request, keys::Action) : std::string();
}

} // namespace

void ClientPermissions::setSession(ServiceInitData session)
{
    const std::lock_guard lock(m_mutex);
    m_session = std::move(session);
}

void ClientPermissions::setReceivers(std::map<std::string, std::string> receivers)
{
    std::map<std::string, Receiver> known;
    for (auto& [url, name] : receivers) {
        // The kind is determined first, because the name is moved away in the next statement.
        const clientRequests::Kind kind = clientRequests::kindOf(name);
        known.emplace(url, Receiver{std::move(name), kind});
    }
    // The new map is complete before the lock is taken, so a concurrent permit sees either the old
    // list or the new one. Callbacks noted earlier are kept.
    const std::lock_guard lock(m_mutex);
    m_receivers = std::move(known);
}

void ClientPermissions::noteMessageToClient(const std::string& message)
{
    // A plain text search spares parsing the messages that cannot name a callback.
    if (message.find(keys::ui::CallbackAction) == std::string::npos)
        return;
    JsonDocument document;
    if (!document.fromJson(message))
        return;
    std::vector<std::pair<Namer, std::string>> found;
    collectCallbacks(document, Namer(), found);
    // Locked only now, so that parsing a large message does not hold up permit.
    const std::lock_guard lock(m_mutex);
    // The sets only grow: an action stays admitted once it is named, however often the client
    // answers with it, and naming it again changes nothing.
    for (auto& [namer, action] : found) {
        if (!namer.url.empty())
            m_callbacksByUrl[namer.url].insert(std::move(action));
        else if (!namer.name.empty())
            m_callbacksByName[namer.name].insert(std::move(action));
    }
}

// The caller must hold m_mutex, as permit does; locking it here again would deadlock. If a message
// names the service "N" with the callback "C", then "C" is stored under "N"; a request to address
// U finds U's name "N" in m_receivers, and through it "C".
bool ClientPermissions::isCallbackOf(const std::string& receiver, const std::string& action) const
{
    // Comes first, so that a service cannot open a reserved action to the client by naming it as a
    // callback.
    if (clientRequests::isReservedForServices(action))
        return false;
    const auto named = [&action](const Callbacks& callbacks, const std::string& key) {
        const auto found = callbacks.find(key);
        return found != callbacks.end() && found->second.contains(action);
    };
    const auto found = m_receivers.find(receiver);
    return named(m_callbacksByUrl, receiver) ||
           (found != m_receivers.end() && named(m_callbacksByName, found->second.name));
}

bool ClientPermissions::admits(std::string_view offeredSecret) const
{
    const std::lock_guard lock(m_mutex);
    return matchesSessionSecret(offeredSecret, m_session.getSessionSecret());
}

std::string ClientPermissions::actionOf(const std::string& message)
{
    const std::optional<JsonDocument> request = msg::readAsReceived(message);
    return request ? actionIn(*request) : std::string();
}

std::optional<JsonDocument> ClientPermissions::permit(const std::string& receiver, const std::string& message) const
{
    // Held to the end, because both helpers read the guarded members without locking.
    const std::lock_guard lock(m_mutex);
    // Checked before the list of receivers, so the session service's own rules apply even if that
    // list contains it.
    if (receiver == m_session.getSessionServiceURL())
        return permitForSessionService(message);
    const auto found = m_receivers.find(receiver);
    if (found == m_receivers.end())
        return std::nullopt;
    std::optional<JsonDocument> request = msg::readAsReceived(message);
    const std::string action = request ? actionIn(*request) : std::string();
    // Covers text that cannot be read as well as a request without a usable action; the caller
    // gets the same empty result for both.
    if (action.empty())
        return std::nullopt;
    if (!isCallbackOf(receiver, action) && !clientRequests::mayClientSend(found->second.kind, action))
        return std::nullopt;
    // What is sent on is what was checked.
    return request;
}

/// The session service also serves other users' sessions. The request is written anew, so that no further or repeated
/// member can make it mean something else there.
std::optional<JsonDocument> ClientPermissions::permitForSessionService(const std::string& message) const
{
    JsonDocument request;
    request.parse(message);
    const std::string action = json::getString(request, keys::Action);
    // A ping needs nothing from the client, so other members are dropped.
    if (action == actions::Ping)
        return makeRequest(action);

    const bool isForMembers = action == actions::session::CheckStartupCompleted ||
                              action == actions::session::ConfirmService || action == actions::session::ShowService;
    // Both identifiers must be those of this relay's session; a request that names another session
    // or service is refused.
    if (!isForMembers || json::getString(request, keys::session::ID) != m_session.getSessionID() ||
        json::getUInt(request, keys::service::ID) != m_session.getServiceID())
        return std::nullopt;

    // A request with the right identifiers and a further member "X" leaves here without "X": the
    // action has been compared with the known ones, and the identifiers come from the session's
    // record.
    JsonDocument written = makeRequest(action);
    written.add(keys::session::ID, m_session.getSessionID()).add(keys::service::ID, m_session.getServiceID());
    return written;
}

} // namespace bv::relay
