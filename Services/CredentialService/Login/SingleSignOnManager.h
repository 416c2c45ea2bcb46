#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVSystem/SignOn/SingleSignOn_Server.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace bv::credentials {

struct Request;

/// The Kerberos exchanges that are under way, and the authentication tokens that completed ones have earned. A client
/// sends such a token in place of a password for 30 minutes. A restart forgets both.
class SingleSignOnManager {
public:
    using Time = std::chrono::steady_clock::time_point;

    explicit SingleSignOnManager(std::function<Time()> clock = std::chrono::steady_clock::now) : m_now(std::move(clock))
    {}

    /// Runs one round and writes its outcome, also a failure, into the reply. Returns the principal after the last.
    std::optional<std::string> handleTokenExchange(const Request& request, JsonDocument& reply);

    std::string issueAuthToken(const std::string& userName);

    /// Throws, with a text for the user, unless the token was issued to that user and is valid. Forgets an expired one.
    void checkAuthToken(const std::string& token, const std::string& userName);

    /// Whether the token will still be valid when the client's next request arrives. Forgets it otherwise.
    bool validateAuthToken(const std::string& token);

    /// Forgets the tokens issued to the user, whose logins are to end.
    void forgetAuthTokensOf(const std::string& userName);

private:
    struct Exchange {
        std::unique_ptr<SingleSignOn_Server> server;
        Time issueTime;
    };

    struct AuthTokenEntry {
        std::string userName;
        Time issueTime;
    };

    std::string startExchange();
    std::optional<std::string> continueExchange(const std::string& processId, const std::string& clientToken,
                                                JsonDocument& reply);

    std::function<Time()> m_now;
    std::map<std::string, Exchange> m_exchanges;
    std::map<std::string, AuthTokenEntry> m_tokens;
};

} // namespace bv::credentials
