#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "DesktopClient/Accounts/LoginData.h"

#include <functional>
#include <list>
#include <stdexcept>
#include <string>

/// Raised instead of ending the process when a worker asked for it: the caller then reports the text itself.
class CredentialServiceUnreachable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Requests of a logged-in user to the credential service. Each one first makes sure that a single sign-on token is
/// still valid, carries the proof of login after the action's own members, and goes over one-way TLS.
///
/// A request that cannot be transferred, or a token that can be neither validated nor renewed, leaves the client
/// without a working login: the user is told so and the process ends with SendFailed. A worker thread that must not
/// end the process sets `throwOnFailure`, and gets CredentialServiceUnreachable with the text to show instead.
class CredentialClient {
public:
    explicit CredentialClient(LoginData login, bool throwOnFailure = false);

    const LoginData& getLogin() const { return m_login; }
    const std::string& getUrl() const { return m_login.authorizationUrl; }

    enum class Proof { Checked, Unchecked, None };

    /// `request` holds "action" and the action's own members. The reply, whatever it says.
    std::string send(const std::string& origin, bv::JsonDocument request, Proof proof = Proof::Checked);

    /// The same request without the token check, and with the proof added before `trailing`.
    std::string sendWithTrailingMembers(const std::string& origin, bv::JsonDocument request,
                                        const std::function<void(bv::JsonDocument&)>& trailing);

    /// Told of every token that a check renewed, so that the application's login data follows.
    static void setTokenRenewedHandler(std::function<void(const std::string& token)> handler);

    /// The title, text and detail of the prompt with which a failure ends the process.
    static std::string networkErrorTitle() { return "Network Error"; }
    static std::string networkErrorText() { return "Failed to send request to Authorization Service."; }
    static std::string networkErrorDetail(const std::string& url)
    {
        return "Authorization Service url: \"" + url + "\"";
    }

    /// Shows the prompt over the main window, or throws, and ends the process.
    void fail(const std::string& origin, const std::string& logText, const std::string& title,
              const std::string& message, const std::string& detail) const;

private:
    std::string transfer(const std::string& origin, const bv::JsonDocument& request);

    LoginData m_login;
    bool m_throwOnFailure;
};

/// True only when the reply is a JSON object whose "successful" is the Boolean true.
bool isReplySuccessful(const std::string& reply);

/// Why the credential service refused a request, in its own words: the "description" of its refusal
/// {"error": 1, "description": ...}, the "What" of a failed return message, or the text of an "ERROR: " line, without
/// that word. Empty for a reply that refuses nothing, and for one that gives no reason, such as {"successful": false}.
std::string readRefusal(const std::string& reply);

/// The reply as a return message: the credential service's refusal {"error": 1, "description": ...}, which has a form of
/// its own, as a failed one whose "What" is the reason; any other reply as it is.
std::string asReturnMessage(const std::string& reply);

/// What a user is told of a refusal: `notDone` ("The group "A" was not deleted."), and after an empty line the
/// service's reason, when it gave one.
std::string describeRefusal(const std::string& notDone, const std::string& reply);

/// The records of a reply that lists them as JSON texts in its array `arrayKey`: of each object, the string
/// `firstKey`, and `secondKey` or the empty text. An entry without the first string is left out.
std::list<std::pair<std::string, std::string>> readRecordTexts(const std::string& reply, const char* arrayKey,
                                                               const char* firstKey, const char* secondKey = nullptr);
