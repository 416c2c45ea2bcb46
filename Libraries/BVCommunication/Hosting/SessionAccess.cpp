/*
 * Asks the credential service what a user may open, and turns its answers into grants, session IDs
 * and logins. Questions take one of two paths: askWithProofOfLogin copies the proof from a
 * request, while askAsDatabaseLogin writes a database login into the question itself. On both, a
 * failed transfer or a refusal becomes a std::runtime_error, so a normal return means that the
 * service agreed. A session ID is the project's name, a colon and the collection's name, and is
 * checked against the grant before a session is authorized.
 */
#include "BVCommunication/Hosting/SessionAccess.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Random/RandomNumberProvider.h"

#include <openssl/crypto.h>

namespace bv {
namespace {

/// The reply to a question on behalf of the request's sender, unless it is a refusal.
std::string askWithProofOfLogin(const std::string& credentialServiceUrl, JsonDocument& question,
                                const JsonDocument& request)
{
    namespace login = keys::login;
    // Copies just the proof members that the request holds, so the sender may use any of these
    // kinds of proof. The rest of the request is not passed on.
    for (const char* key :
         {login::LoggedInUsername, login::LoggedInUserPassword, login::EncryptedPassword, login::AuthToken}) {
        if (const JsonValue* value = json::find(request, key))
            question.add(key, *value);
    }

    const std::optional<std::string> replyText = executeRequest(credentialServiceUrl, question);
    if (!replyText)
        throw std::runtime_error("The credential service could not be reached");

    JsonDocument reply;
    reply.parse(*replyText);
    // Only a textual ErrorDescription counts as a refusal here. Any other reply is handed back as
    // it is, and the caller still has to check that it has the expected form.
    if (json::isString(reply, login::ErrorDescription))
        throw std::runtime_error(json::getString(reply, login::ErrorDescription));
    return *replyText;
}

/// The account and collection that the credential service grants. Anything but an explicit grant is a refusal.
JsonDocument readGrant(const std::string& replyText)
{
    const ReturnMessage message = ReturnMessage::fromJson(replyText);
    if (!message.isOk())
        throw std::runtime_error(message.getWhat());

    // The grant is JSON text inside the message of the reply, hence the second parse. The members
    // that identify the account, collection and project type must be texts before a caller
    // compares or returns them.
    JsonDocument grant;
    grant.parse(message.getWhat());
    if (!json::isString(grant, keys::login::Username) || !json::isString(grant, keys::login::Collection) ||
        !json::isString(grant, keys::credentials::ProjectType))
        throw std::runtime_error("Invalid response from the credential service");
    return grant;
}

/// What the credential service grants the sender of a request for the named project.
JsonDocument askForGrant(const std::string& credentialServiceUrl, const std::string& projectName,
                         const JsonDocument& request)
{
    JsonDocument question = makeRequest(actions::login::AuthorizeSession);
    question.add(keys::login::ProjectName, projectName);
    return readGrant(askWithProofOfLogin(credentialServiceUrl, question, request));
}

/// The reply of the credential service to a question that carries a database login as its proof; nothing is logged.
std::string askAsDatabaseLogin(const std::string& credentialServiceUrl, JsonDocument& question,
                               const DatabaseLogin& login)
{
    question.add(keys::login::LoggedInUsername, login.userName).add(keys::login::LoggedInUserPassword, login.password);
    const std::optional<std::string> replyText = executeUnlogged(credentialServiceUrl, question);
    if (!replyText)
        throw std::runtime_error("The credential service could not be reached");
    JsonDocument reply;
    reply.parse(*replyText);
    // A refusal can take two forms, an ErrorDescription member or a return message that is not ok,
    // and both are tested before the message text is handed out.
    if (json::isString(reply, keys::login::ErrorDescription))
        throw std::runtime_error(json::getString(reply, keys::login::ErrorDescription));
    const ReturnMessage message = ReturnMessage::fromJson(*replyText);
    if (!message.isOk())
        throw std::runtime_error(message.getWhat());
    return message.getWhat();
}

} // namespace

std::string findCredentialService(const std::string& sessionServiceUrl)
{
    const std::optional<std::string> reply = executeRequest(sessionServiceUrl, makeRequest(actions::hub::GetAuthUrl));
    if (!reply)
        throw std::runtime_error("The session service could not be reached");
    const ReturnMessage message = ReturnMessage::fromJson(*reply);
    // The text becomes the receiver of later requests, so an empty one is treated as a failure
    // even if the message is ok.
    if (!message.isOk() || message.getWhat().empty())
        throw std::runtime_error("The session service names no credential service");
    return message.getWhat();
}

std::string authorizeProject(const std::string& credentialServiceUrl, const std::string& projectName,
                             const DatabaseLogin& login)
{
    // Puts the login into the members in which a request carries its proof, so that the overload
    // for requests can do the rest.
    JsonDocument proof;
    proof.add(keys::login::LoggedInUsername, login.userName).add(keys::login::LoggedInUserPassword, login.password);
    return authorizeProject(credentialServiceUrl, projectName, proof);
}

DatabaseLogin createProjectLogin(const std::string& credentialServiceUrl, const DatabaseLogin& sessionLogin,
                                 const std::string& projectName, const std::string& collectionName)
{
    JsonDocument question = makeRequest(actions::login::CreateProjectLogin);
    question.add(keys::login::ProjectName, projectName).add(keys::login::Collection, collectionName);
    JsonDocument grant;
    grant.parse(askAsDatabaseLogin(credentialServiceUrl, question, sessionLogin));
    DatabaseLogin login{json::getString(grant, keys::login::DatabaseUsername),
                        json::getString(grant, keys::login::DatabasePassword)};
    // Both parts are needed to log in, so half a login is rejected before a caller can store or
    // use it.
    if (login.userName.empty() || login.password.empty())
        throw std::runtime_error("Invalid response from the credential service");
    return login;
}

void endProjectLogin(const std::string& credentialServiceUrl, const DatabaseLogin& sessionLogin,
                     const std::string& projectLoginName)
{
    JsonDocument question = makeRequest(actions::login::EndProjectLogin);
    question.add(keys::login::DatabaseUsername, projectLoginName);
    // The reply's text is not needed; a refusal still reaches the caller as an exception.
    askAsDatabaseLogin(credentialServiceUrl, question, sessionLogin);
}

std::string makeSessionID(const std::string& projectName, const std::string& collectionName)
{
    return projectName + ':' + collectionName;
}

std::string getProjectNameOfSession(const std::string& sessionID)
{
    // "a:b:c" gives "a:b". Without a colon, rfind returns npos, and substr then keeps the whole
    // text.
    return sessionID.substr(0, sessionID.rfind(':'));
}

std::string getCollectionOfSession(const std::string& sessionID)
{
    const size_t colon = sessionID.rfind(':');
    // "a:b:c" gives "c". The test for npos is needed because npos + 1 wraps round to 0, and substr
    // would return the whole ID as the collection.
    return colon == std::string::npos ? std::string() : sessionID.substr(colon + 1);
}

SessionGrant authorizeSession(const std::string& credentialServiceUrl, const JsonDocument& request)
{
    namespace login = keys::login;
    const std::string sessionID = json::getString(request, keys::session::ID);
    // So far the ID is just what the request claims. It is split here to learn which project to
    // ask about, and compared with the grant below.
    const std::string projectName = getProjectNameOfSession(sessionID);

    const JsonDocument grant = askForGrant(credentialServiceUrl, projectName, request);
    // The grant names the account that the proof belongs to. Without this comparison, one user's
    // valid proof could open a session under another user's name.
    if (json::getString(grant, login::Username) != json::getString(request, keys::session::UserName))
        throw std::runtime_error("The session's user is not the one who is logged in");
    // Rebuilds the ID from the granted collection and compares it whole. If the request says
    // "a:c1" and the grant names "c2", "a:c2" differs and the session is refused. An ID without a
    // colon fails too, since a rebuilt one contains a colon.
    if (makeSessionID(projectName, json::getString(grant, login::Collection)) != sessionID)
        throw std::runtime_error("The session ID is not that of the project");
    return {json::getString(grant, keys::credentials::ProjectType),
            json::getString(grant, keys::credentials::SettingsCollectionName)};
}

std::string authorizeProject(const std::string& credentialServiceUrl, const std::string& projectName,
                             const JsonDocument& request)
{
    const JsonDocument grant = askForGrant(credentialServiceUrl, projectName, request);
    // The collection comes from the grant, so the caller needs to know no more than the project's
    // name.
    return makeSessionID(projectName, json::getString(grant, keys::login::Collection));
}

void verifyLogin(const std::string& credentialServiceUrl, const std::string& userName, const JsonDocument& request)
{
    // Compared before the question is sent, so a mismatch costs no round trip and the account
    // asked about is the one that the proof names.
    if (json::getString(request, keys::login::LoggedInUsername) != userName)
        throw std::runtime_error("The user is not the one who is logged in");

    JsonDocument question = makeRequest(actions::credentials::GetUserData);
    question.add(keys::login::Username, userName);
    JsonDocument account;
    account.parse(askWithProofOfLogin(credentialServiceUrl, question, request));
    // The value is not used; its presence as a text shows that the service returned the account's
    // data.
    if (!json::isString(account, keys::credentials::SettingsCollectionName))
        throw std::runtime_error("Invalid response from the credential service");
}

std::string createSessionSecret()
{
    return String::toHexString(RandomNumberProvider::createRandomBytes(32));
}

bool matchesSessionSecret(std::string_view offered, std::string_view secret)
{
    // CRYPTO_memcmp reads secret.size() bytes from both sides, so the sizes must be compared
    // first, or a shorter offer would be read past its end.
    return !secret.empty() && offered.size() == secret.size() &&
           CRYPTO_memcmp(offered.data(), secret.data(), secret.size()) == 0;
}

} // namespace bv
