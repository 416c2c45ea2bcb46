/*
 * Receives log records, stamps them with the time, keeps them in a buffer and passes them to the
 * registered listeners. Each request goes to a handler chosen by its action and by who sent it,
 * and a std::runtime_error from a handler becomes a failure reply. One mutex guards both the
 * buffer and the listeners; work that may wait for another service is done outside it, because
 * that service may be logging here at the same time.
 */
#include "LoggerService/Application.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Service/ReturnMessage.h"

namespace bv::logger {

std::string Application::handle(const std::string& message, Sender sender)
{
    struct Route {
        std::string_view action;
        Sender allowed;
        std::string (Application::*handler)(const JsonDocument&);
    };
    // The first match wins, so the order of the two Log routes matters: the back end reaches
    // handleLog, while anyone else passes over it to handleClientLog.
    static constexpr Route routes[] = {
        {actions::logger::Log, Sender::BackEnd, &Application::handleLog},
        {actions::logger::Log, Sender::Anyone, &Application::handleClientLog},
        {actions::logger::GetUserLogs, Sender::Anyone, &Application::handleGetUserLogs},
        {actions::logger::RegisterListener, Sender::BackEnd, &Application::handleRegister},
        {actions::logger::RemoveListener, Sender::BackEnd, &Application::handleRemove},
        {actions::logger::SetGlobal, Sender::BackEnd, &Application::handleSetGlobalLogFlags},
    };

    JsonDocument request;
    request.parse(message);
    const std::string action = json::getString(request, keys::Action);
    // A ping is answered with the bare action name, not with a ReturnMessage.
    if (action == actions::Ping)
        return action;

    try {
        for (const Route& route : routes) {
            // A back-end action from another sender matches no route and gets the same reply as an
            // unknown one.
            if (route.action == action && (route.allowed == Sender::Anyone || sender == Sender::BackEnd))
                return (this->*route.handler)(request);
        }
    } catch (const std::runtime_error& error) {
        return ReturnMessage::failed(error.what()).toJson();
    }
    return ReturnMessage::failed("Unknown action received: \"" + action + "\"").toJson();
}

std::string Application::handleLog(const JsonDocument& request)
{
    keep(json::get<LogMessage>(request, keys::logger::LogMessage));
    return ReturnMessage::ok().toJson();
}

/// Whoever has no certificate may only log as the user whose login he proves, and only as a client: a record of his
/// then appears in no other user's log, and none of his can be taken for that of a service.
std::string Application::handleClientLog(const JsonDocument& request)
{
    auto record = json::get<LogMessage>(request, keys::logger::LogMessage);
    // Both setters replace whatever names the client wrote into the record. The login is checked
    // before anything is kept.
    record.setUserName(m_provenLogins.require(request));
    record.setServiceName(ClientServiceName);
    keep(std::move(record));
    return ReturnMessage::ok().toJson();
}

void Application::keep(LogMessage record)
{
    const std::scoped_lock lock(m_mutex);
    // Stamped under the lock, so that records enter the buffer in the order in which they got
    // their times.
    record.setCurrentTimeAsGlobalSystemTime();
    // A listener is marked lost only after its failed transfer has returned, and it sends nothing
    // more, so ending it under the lock waits for no transfer.
    std::erase_if(m_listeners, [](const auto& entry) { return entry.second->isLost(); });
    // Forwarding only queues a copy and wakes the listener's task; no request is sent while the
    // lock is held. The record is moved into the buffer last, since the listeners still read it.
    for (const auto& [url, listener] : m_listeners)
        listener->forward(record);
    m_records.add(std::move(record));
}

std::string Application::handleGetUserLogs(const JsonDocument& request)
{
    const std::string user = json::getString(request, keys::session::UserName);
    // Comes before the lock: the credential service may log here while it answers, and would wait
    // for a lock held by this request.
    verifyLogin(m_credentialServiceUrl, user, request);

    JsonDocument records(rapidjson::kArrayType);
    const std::scoped_lock lock(m_mutex);
    for (const LogMessage& record : m_records.getRecords()) {
        if (record.getUserName() == user)
            json::append(records, record, records.GetAllocator());
    }
    return ReturnMessage::toJson(ReturnMessage::Ok, records);
}

std::string Application::handleRegister(const JsonDocument& request)
{
    const std::string url = json::getString(request, keys::service::Url);
    // With its own address as a listener, the service would send each record to itself and forward
    // it again without end.
    if (url.empty() || url == m_url)
        throw std::runtime_error("Invalid listener URL \"" + url + "\"");

    // An earlier listener at that address waits for its last transfer, and so must end outside the lock.
    auto listener = std::make_unique<Listener>(url);
    const std::scoped_lock lock(m_mutex);
    // After the swap the local pointer holds any earlier listener. It is declared before the lock,
    // so it is destroyed after the lock is released.
    m_listeners[url].swap(listener);
    // Read under the same lock as the registration: a record is either in this reply or forwarded
    // later, not both and not neither.
    return JsonDocument::of(m_records.getRecords()).toJson();
}

std::string Application::handleRemove(const JsonDocument& request)
{
    std::unique_lock lock(m_mutex);
    const auto removed = m_listeners.extract(json::getString(request, keys::service::Url));
    // Locals end in reverse order, so without this the removed listener would end, and wait for
    // its last transfer, under the lock. An unknown address removes nothing and still gets an Ok.
    lock.unlock();
    return ReturnMessage::ok().toJson();
}

std::string Application::handleSetGlobalLogFlags(const JsonDocument& request)
{
    applyLogFlags(request, keys::logger::Flags);
    return ReturnMessage::ok().toJson();
}

} // namespace bv::logger
