#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "DesktopClient/Accounts/LoginData.h"

#include <functional>
#include <optional>
#include <string>

namespace bv::Authentication {

/// True when the login has no token, when its token is still valid, or when it could be renewed (then the login
/// holds the new one).
bool ensureValidToken(LoginData& login);

/// Runs an exchange of "SSO.Token.Refresh" and keeps the new token. An error text on failure.
std::optional<std::string> refreshToken(LoginData& login);

/// Logs the user of the desktop in by single sign-on. When the credential service registered that user instead,
/// the login stays as it was and `title` and `feedback` say so. An error text on failure.
std::optional<std::string> loginSSO(LoginData& login, std::string& title, std::string& feedback);

} // namespace bv::Authentication

using SignOnReplyHandler = std::function<void(LoginData& login, const bv::JsonDocument& reply)>;

/// The rounds of one single sign-on exchange with the credential service, until it completes (then the handler
/// reads the last reply), refuses or stops sending tokens.
std::optional<std::string> ssoSequence(LoginData& login, const SignOnReplyHandler& handler, const std::string& action);
