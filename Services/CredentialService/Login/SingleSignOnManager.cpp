/*
 * Carries a sign-on through as many rounds as it needs and then trades it for a token.
 * handleTokenExchange starts or resumes an exchange in m_exchanges; continueExchange takes it out,
 * feeds the client's token to its server object, and either puts it back or finishes it through
 * issueAuthToken. Later requests present the issued token to checkAuthToken, which looks it up in
 * m_tokens. The sweeps by age run only when a round or a new token comes in, so stale entries can
 * stay in the maps until then.
 */
#include "CredentialService/Login/SingleSignOnManager.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Actions/Service.h"
#include "CredentialService/Database/GeneratedName.h"
#include "CredentialService/Service/Request.h"

namespace bv::credentials {

namespace {

constexpr std::chrono::minutes exchangeLifetime(5);
constexpr std::chrono::minutes tokenLifetime(30);
// validateAuthToken stops vouching this much early: at 29 minutes 56 seconds it says no, while
// checkAuthToken accepts the token until 30 minutes.
constexpr std::chrono::seconds tokenMargin(5);

/// For this long, a client can still learn that its token has expired rather than that it is unknown.
constexpr std::chrono::hours tokenRetention(24);

// The nullopt lets a caller write the refusal and leave with a single return statement.
std::nullopt_t refuseSignOn(JsonDocument& reply, const std::string& reason)
{
    reply.add(keys::credentials::Successful, false).add(keys::credentials::LogMessage, reason);
    return std::nullopt;
}

} // namespace

std::optional<std::string> SingleSignOnManager::handleTokenExchange(const Request& request, JsonDocument& reply)
{
    // The age counts from the first round, since an exchange that is put back keeps its issueTime.
    // All rounds together thus have less than 5 minutes.
    std::erase_if(m_exchanges, [&](const auto& entry) { return m_now() - entry.second.issueTime >= exchangeLifetime; });
    try {
        // A start takes a fresh ID and ignores one that the client sent along.
        const std::string processId = request.isSet(keys::credentials::SignOnStart)
                                          ? startExchange()
                                          : request.getOptionalText(keys::service::ProcessID);
        return continueExchange(processId, request.getOptionalText(keys::login::AuthToken), reply);
    } catch (const std::exception& error) {
        return refuseSignOn(reply, std::string("Internal error: ") + error.what());
    }
}

std::string SingleSignOnManager::startExchange()
{
    const std::string processId = generateRandomHex(16);
    m_exchanges.emplace(processId, Exchange{std::make_unique<SingleSignOn_Server>(), m_now()});
    return processId;
}

std::optional<std::string> SingleSignOnManager::continueExchange(const std::string& processId,
                                                                 const std::string& clientToken, JsonDocument& reply)
{
    // Only an exchange that needs another round is put back.
    auto exchange = m_exchanges.extract(processId);
    if (!exchange)
        return refuseSignOn(reply, "Failed to assigning authentication process.");

    // The extracted node owns the server object, so each way out that does not insert the node
    // again ends the exchange, also an exception from processToken.
    SingleSignOn_Server& server = *exchange.mapped().server;
    const std::string serverToken = server.processToken(clientToken);
    if (server.stateContinueNeeded()) {
        m_exchanges.insert(std::move(exchange));
        reply.add(keys::credentials::Successful, false)
            .add(keys::credentials::SignOnContinue, true)
            .add(keys::login::AuthToken, serverToken)
            .add(keys::service::ProcessID, processId);
        return std::nullopt;
    }
    if (!server.stateOK())
        return refuseSignOn(reply, "Server failed to process token. State: " + server.getStateString());

    const std::string userName = server.processLoggedInUserInfo().userName;
    const std::string token = issueAuthToken(userName);
    reply.add(keys::credentials::Successful, true)
        .add(keys::credentials::SignOnContinue, false)
        .add(keys::login::AuthToken, token)
        .add(keys::login::Username, userName);
    return userName;
}

std::string SingleSignOnManager::issueAuthToken(const std::string& userName)
{
    // A token of 2 hours is still in the map, so checkAuthToken can call it expired; one of 24
    // hours is dropped here.
    std::erase_if(m_tokens, [&](const auto& entry) { return m_now() - entry.second.issueTime >= tokenRetention; });
    const std::string token = generateRandomHex(32);
    m_tokens[token] = {userName, m_now()};
    return token;
}

void SingleSignOnManager::checkAuthToken(const std::string& token, const std::string& userName)
{
    const auto found = m_tokens.find(token);
    // A token of another user gets the same text as an unknown one, so the answer does not reveal
    // that it exists.
    if (found == m_tokens.end() || found->second.userName != userName)
        throw std::runtime_error(
            "The provided authentication token is invalid. Please logout and attempt to log in again.");
    if (m_now() - found->second.issueTime >= tokenLifetime) {
        // A second try with the same token no longer finds it and is told that it is invalid.
        m_tokens.erase(found);
        throw std::runtime_error(
            "The provided authentication token is expired. Please logout and attempt to log in again.");
    }
}

bool SingleSignOnManager::validateAuthToken(const std::string& token)
{
    const auto found = m_tokens.find(token);
    if (found != m_tokens.end() && m_now() - found->second.issueTime < tokenLifetime - tokenMargin)
        return true;
    // Erasing by key does nothing if the token is unknown, so both cases can share this line.
    m_tokens.erase(token);
    return false;
}

void SingleSignOnManager::forgetAuthTokensOf(const std::string& userName)
{
    std::erase_if(m_tokens, [&](const auto& entry) { return entry.second.userName == userName; });
}

} // namespace bv::credentials
