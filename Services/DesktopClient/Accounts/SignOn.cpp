/*
 * Logs in by single sign-on and renews the session token, in rounds of JSON messages with the
 * credential service. Login and renewal share one loop, runExchange, and differ in the action they
 * name and in the handler that takes values from the last reply. ssoSequence wraps that loop,
 * turns exceptions into error texts and logs them. In its result an empty optional means success
 * and a text means failure, whereas ensureValidToken answers with a bool and renews only after a
 * reply that is not a success.
 */
#include "DesktopClient/Accounts/SignOn.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/SignOn/SingleSignOn_Client.h"
#include "DesktopClient/Accounts/CredentialClient.h"

namespace credentialKeys = bv::keys::credentials;
namespace loginKeys = bv::keys::login;

namespace {

bool sendToCredentialService(const LoginData& data, const bv::JsonDocument& request, std::string& reply)
{
    return bv::msg::send({}, data.authorizationUrl, bv::MessageType::ExecuteOneWayTls, request.toJson(), reply,
                         bv::msg::DefaultTimeout, bv::msg::LogRequest);
}

// In the first round the token and the exchange ID are empty and start is true. Later rounds send
// the ID back and answer the token of the reply before, with start false. The loop ends with
// success, a refusal, a failed sending, an unreadable reply or an empty token.
std::optional<std::string> runExchange(LoginData& data, const SignOnReplyHandler& handler, const std::string& action)
{
    // Declared outside the loop, so that one client object answers in every round of the exchange.
    bv::SingleSignOn_Client client;
    std::string serverToken;
    std::string exchangeId;
    bool start = true;
    for (;;) {
        bv::JsonDocument request;
        request.add("action", action)
            .add(loginKeys::AuthToken, client.generateToken(serverToken))
            .add("PROCESS.ID", exchangeId)
            .add(credentialKeys::SignOnStart, start);
        std::string replyText;
        if (!sendToCredentialService(data, request, replyText))
            return "Failed to connect to authorisation service";

        bv::JsonDocument reply;
        if (!reply.fromJson(replyText) || !reply.IsObject())
            return "The authorisation service's reply cannot be read";
        const bv::ConstJsonObject members = reply.getConstObject();
        if (bv::json::getBool(members, credentialKeys::Successful, false)) {
            handler(data, reply);
            return std::nullopt;
        }
        // Neither finished nor to be continued is a refusal. Its text may be empty, but the
        // optional still holds it, so callers see a failure.
        if (!bv::json::getBool(members, credentialKeys::SignOnContinue, false))
            return bv::json::getString(members, credentialKeys::LogMessage, std::string());

        exchangeId = bv::json::getString(members, "PROCESS.ID");
        serverToken = bv::json::getString(members, loginKeys::AuthToken);
        if (serverToken.empty())
            return "Received empty authentication token.";
        start = false;
    }
}

} // namespace

std::optional<std::string> ssoSequence(LoginData& data, const SignOnReplyHandler& handler, const std::string& action)
{
    std::optional<std::string> error;
    // Exceptions from the handler end up here as well, since runExchange calls it.
    try {
        error = runExchange(data, handler, action);
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    if (error)
        BV_LOG_AS("ssoSequence", bv::ERROR_LOG, *error);
    return error;
}

namespace bv::Authentication {

bool ensureValidToken(LoginData& data)
{
    if (!data.hasSessionToken())
        return true;

    JsonDocument request;
    request.add("action", std::string(actions::credentials::ValidateSignOnToken))
        .add(loginKeys::AuthToken, data.sessionToken)
        .add(loginKeys::Username, data.userName);
    std::string reply;
    // An unreachable service gives false at once, without an attempt at renewal.
    if (!sendToCredentialService(data, request, reply))
        return false;
    if (isReplySuccessful(reply))
        return true;
    return !refreshToken(data).has_value();
}

std::optional<std::string> refreshToken(LoginData& data)
{
    return ssoSequence(
        data,
        [](LoginData& target, const JsonDocument& reply) {
            target.sessionToken = json::getString(reply.getConstObject(), loginKeys::AuthToken);
        },
        actions::credentials::RefreshSignOnToken);
}

std::optional<std::string> loginSSO(LoginData& data, std::string& title, std::string& feedback)
{
    return ssoSequence(
        data,
        [&title, &feedback](LoginData& target, const JsonDocument& reply) {
            const ConstJsonObject members = reply.getConstObject();
            const std::string name = json::getString(members, loginKeys::Username);
            // The mere presence of this member marks a registration, whatever its value; only
            // without it does the login change. A value other than a boolean true, such as the
            // string "true", leads to the failure title, and feedback then stays as the caller
            // passed it.
            if (!json::exists(members, credentialKeys::Registered)) {
                target.userName = name;
                target.sessionToken = json::getString(members, loginKeys::AuthToken);
                target.sessionUser = json::getString(members, loginKeys::DatabaseUsername);
                target.sessionPassword = json::getString(members, loginKeys::DatabasePassword);
            } else if (json::isBool(members, credentialKeys::Registered) &&
                       json::getBool(members, credentialKeys::Registered)) {
                title = "New System User Registered";
                feedback = "The system user " + name +
                           " was successfully registered. Ask your Bravine admin to unlock your access to Bravine.";
            } else {
                title = "Registration of System User failed";
            }
        },
        actions::credentials::Login);
}

} // namespace bv::Authentication
