/*
 * Starts the service and turns incoming messages into replies. initialize stores the addresses and
 * the password, sets up the database and then starts the hourly removal of old sessions.
 * dispatchAction parses a message, takes the request lock and passes the action to handleAction,
 * whose handlers use the shared client. Two handlers that concern the service itself, not accounts
 * or projects, are here as well.
 */
#include "CredentialService/Service/ServiceBase.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Credentials/UserCredentials.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "CredentialService/Accounts/MongoSessionFunctions.h"

namespace bv::credentials {

ServiceBase& ServiceBase::instance()
{
    static auto& service = *new ServiceBase;
    return service;
}

void ServiceBase::initialize(const std::string& serviceURL, const std::string& databaseURL, const std::string& password)
{
    constexpr std::string_view tlsPrefix = "tls@";
    m_serviceURL = serviceURL;
    // Drops a leading "tls@", so "tls@host:1" becomes "host:1"; an address without it is kept
    // whole.
    m_databaseURL = databaseURL.substr(databaseURL.starts_with(tlsPrefix) ? tlsPrefix.size() : 0);
    m_databasePassword = password;
    // A password that was passed in is already scrambled, while the setting holds plain text.
    // Encrypting only the latter leaves the member scrambled in both cases.
    if (password.empty())
        m_databasePassword =
            UserCredentials::encryptString(OperatingSystem::getEnvironmentVariableString("BRAVINE_ADMIN_PASSWORD"));

    BV_LOG_INFO("Starting Credential Service");
    BV_LOG_DETAILED("Service address : " << m_serviceURL);
    BV_LOG_DETAILED("Database address: " << m_databaseURL);

    // Must come before the housekeeping, whose client() throws as long as m_client is empty.
    initializeDatabase();
    m_sessionHousekeeping.emplace("ServiceBase::sessionHousekeeping", [this] {
        // The housekeeping uses the same database client as the requests, so it queues for the
        // lock like a usual one.
        const RequestLock::Holder lock(m_requestLock);
        MongoSessionFunctions::removeOldSessions(client());
        return scaledPeriod(std::chrono::hours(1));
    });
}

std::string ServiceBase::dispatchAction(std::string_view message, MessageType type, std::string sender)
{
    try {
        // Declared outside the handler call because the Request gets only a view of its members.
        // Messages without a usable action get a plain text, not the JSON error object.
        JsonDocument document;
        document.parse(message);
        if (!document.IsObject())
            return "ERROR: Received message is not an JSON object";
        if (!json::exists(document, keys::Action))
            return "ERROR: Received JSON Object does not contain the action member";
        if (!json::isString(document, keys::Action))
            return "ERROR: Received JSON Object's action member is not a string";

        const std::string action = json::getString(document, keys::Action);
        // Answered before the lock is taken, so a long request cannot delay it. The reply is the
        // action's own name.
        if (action == actions::Ping)
            return action;

        // Anyone may register accounts without number, and each takes several writes: they wait for everybody else.
        const RequestLock::Holder lock(m_requestLock, action == actions::credentials::Register
                                                          ? RequestLock::Precedence::Yielding
                                                          : RequestLock::Precedence::Usual);
        const LogFlag flag = messageTypeToLogFlag(type);
        BV_LOG(flag, "Dispatchig action: \"" << action << "\"");
        const std::string reply = handleAction(action, {document.getConstObject(), std::move(sender)}, type);
        BV_LOG(flag, ".. Completed: Dispatchig action: \"" << action << "\": Returning: \"" << reply << "\"");
        return reply;
    } catch (const std::exception&) {
        // Must be called inside the catch block, where the exception is still current. The Holder
        // ended when the try block was left, so other requests can already proceed.
        const std::string reason = describeCurrentException();
        BV_LOG_ERROR(reason);
        return JsonDocument().add(keys::credentials::Error, 1).add(keys::login::ErrorDescription, reason).toJson();
    } catch (...) {
        return "ERROR: Unknown error";
    }
}

std::string ServiceBase::handleSetLogFlags(const Request& request)
{
    LogDispatcher::instance().setLogFlags(logFlagsFromJsonArray(json::getArray(request.members, keys::logger::Flags)));
    return "OK";
}

std::string ServiceBase::handleGetSystemInformation(const Request& request)
{
    constexpr int timeoutSeconds = 30;
    const std::string url = request.getText(keys::service::Url);
    const std::string question = JsonDocument().add(keys::Action, actions::service::GetSystemInformation).toJson();

    std::string answer;
    // The other service's answer is passed on unchanged.
    if (msg::send(m_serviceURL, url, MessageType::Execute, question, answer, timeoutSeconds, msg::LogRequest))
        return answer;
    BV_LOG_ERROR("Failed to retrieve information. Reason: Failed to send http request to HSS (URL = \"" << url
                                                                                                        << "\")");
    // A failed send is only logged, so the client gets an empty reply, not an error object.
    return {};
}

} // namespace bv::credentials
