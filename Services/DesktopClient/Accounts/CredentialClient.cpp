#include "DesktopClient/Accounts/CredentialClient.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReplyText.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVSystem/Processes/EndProcess.h"
#include "DesktopClient/Accounts/Credentials.h"
#include "DesktopClient/Accounts/SignOn.h"

#include <mutex>

namespace {

std::mutex renewedHandlerMutex;
std::function<void(const std::string&)>& renewedHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

} // namespace

CredentialClient::CredentialClient(LoginData login, bool throwOnFailure)
    : m_login(std::move(login)), m_throwOnFailure(throwOnFailure)
{}

void CredentialClient::setTokenRenewedHandler(std::function<void(const std::string& token)> handler)
{
    std::lock_guard lock(renewedHandlerMutex);
    renewedHandler() = std::move(handler);
}

std::string CredentialClient::send(const std::string& origin, bv::JsonDocument request, Proof proof)
{
    if (proof == Proof::Checked) {
        const std::string tokenBefore = m_login.sessionToken;
        if (!bv::Authentication::ensureValidToken(m_login))
            fail(origin, "Failed to validate/refresh sso token", "SSO Validation Error",
                 "Failed to validate/refresh sso token", {});
        if (m_login.sessionToken != tokenBefore) {
            std::lock_guard lock(renewedHandlerMutex);
            if (renewedHandler())
                renewedHandler()(m_login.sessionToken);
        }
    }
    if (proof != Proof::None)
        bv::Authentication::addCredentials(m_login, request);
    return transfer(origin, request);
}

std::string CredentialClient::sendWithTrailingMembers(const std::string& origin, bv::JsonDocument request,
                                                      const std::function<void(bv::JsonDocument&)>& trailing)
{
    bv::Authentication::addCredentials(m_login, request);
    trailing(request);
    return transfer(origin, request);
}

std::string CredentialClient::transfer(const std::string& origin, const bv::JsonDocument& request)
{
    std::string reply;
    if (!bv::msg::send({}, m_login.authorizationUrl, bv::MessageType::ExecuteOneWayTls, request.toJson(), reply,
                       bv::msg::DefaultTimeout, bv::msg::LogRequest))
        fail(origin, "Failed to send request to authorization service", networkErrorTitle(), networkErrorText(),
             networkErrorDetail(m_login.authorizationUrl));
    return reply;
}

void CredentialClient::fail(const std::string& origin, const std::string& logText, const std::string& title,
                            const std::string& message, const std::string& detail) const
{
    BV_LOG_AS(origin, bv::ERROR_LOG, logText);
    if (m_throwOnFailure)
        throw CredentialServiceUnreachable(detail.empty() ? message : message + " " + detail);
    try {
        // The window interface shows the prompt on the main thread and returns when it was closed.
        bv::WindowAPI::showErrorPrompt(title, message, detail);
    } catch (const std::exception& error) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "The failure could not be shown: " << error.what());
    }
    bv::endProcess(bv::AppExitCode::SendFailed);
}

bool isReplySuccessful(const std::string& reply)
{
    try {
        bv::JsonDocument document;
        if (!document.fromJson(reply) || !document.IsObject())
            return false;
        return bv::json::getBool(document.getConstObject(), bv::keys::credentials::Successful, false);
    } catch (...) {
        return false;
    }
}

std::string readRefusal(const std::string& reply)
{
    if (reply.starts_with('{')) {
        bv::JsonDocument document;
        if (document.fromJson(reply) && document.IsObject() && bv::json::exists(document, bv::keys::credentials::Error))
            return bv::json::isString(document, bv::keys::login::ErrorDescription)
                       ? bv::describeReply(bv::json::getString(document, bv::keys::login::ErrorDescription))
                       : std::string();
    }
    if (!bv::isRefusalReply(reply))
        return {};
    std::string reason = bv::describeReply(reply);
    constexpr std::string_view errorPrefix = "ERROR: ";
    if (reason.starts_with(errorPrefix))
        reason.erase(0, errorPrefix.size());
    return reason;
}

std::string asReturnMessage(const std::string& reply)
{
    if (!reply.starts_with('{'))
        return reply;
    bv::JsonDocument document;
    if (!document.fromJson(reply) || !document.IsObject() || !bv::json::exists(document, bv::keys::credentials::Error))
        return reply;
    return bv::ReturnMessage::failed(readRefusal(reply)).toJson();
}

std::string describeRefusal(const std::string& notDone, const std::string& reply)
{
    const std::string reason = readRefusal(reply);
    return reason.empty() ? notDone : notDone + "\n\n" + reason;
}

std::list<std::pair<std::string, std::string>> readRecordTexts(const std::string& reply, const char* arrayKey,
                                                               const char* firstKey, const char* secondKey)
{
    std::list<std::pair<std::string, std::string>> records;
    bv::JsonDocument document;
    document.parse(reply);
    if (!document.IsObject() || !bv::json::isArray(document, arrayKey))
        return records;
    for (const bv::JsonValue& entry : document[arrayKey].GetArray()) {
        bv::JsonDocument record;
        if (!entry.IsString() || !record.fromJson(entry.GetString()) || !bv::json::isString(record, firstKey))
            continue;
        records.emplace_back(record[firstKey].GetString(),
                             secondKey && bv::json::isString(record, secondKey) ? record[secondKey].GetString() : "");
    }
    return records;
}
