#pragma once

#include "BVCommunication/Export.h"
#include "BVCore/Json/JsonTypes.h"

#include <string>
#include <string_view>

// Who may open a session, and who may use one that is open. See docs/protocol.md.

namespace bv {

BV_COMMUNICATION_EXPORT std::string makeSessionID(const std::string& projectName, const std::string& collectionName);

/// A project's name may hold colons, but not its collection's. An ID without any is taken whole.
BV_COMMUNICATION_EXPORT std::string getProjectNameOfSession(const std::string& sessionID);
/// The text behind the last colon; empty for an ID without any.
BV_COMMUNICATION_EXPORT std::string getCollectionOfSession(const std::string& sessionID);

/// What the credential service grants a session, whatever its request says.
struct SessionGrant {
    /// The project's, which is the session's.
    std::string projectType;
    /// The settings collection of the user, which stays his account's whatever its name.
    std::string userCollection;
};

/// Asks the credential service whether the proof of login in a "Session.New" request is that of the user whom it
/// names, and whether this user may open the project of its session ID. Throws std::runtime_error with the reason if
/// not.
BV_COMMUNICATION_EXPORT SessionGrant authorizeSession(const std::string& credentialServiceUrl,
                                                      const JsonDocument& request);

/// Asks whether the proof of login in a request is that of a user who may open the named project, and returns the ID
/// that a session of the project has. Throws std::runtime_error with the reason if not.
BV_COMMUNICATION_EXPORT std::string authorizeProject(const std::string& credentialServiceUrl,
                                                     const std::string& projectName, const JsonDocument& request);

/// Asks only whether the proof of login in a request is that of the given user, and throws in the same way.
BV_COMMUNICATION_EXPORT void verifyLogin(const std::string& credentialServiceUrl, const std::string& userName,
                                         const JsonDocument& request);

/// The credential service, as the site session service at the URL names it. Throws std::runtime_error when it names
/// none.
BV_COMMUNICATION_EXPORT std::string findCredentialService(const std::string& sessionServiceUrl);

/// A database user and its password.
struct DatabaseLogin {
    std::string userName;
    std::string password;
};

/// Asks the credential service for a database login that reaches only the project's collections and reads the shared
/// databases, for the code of users that a session's service runs. `sessionLogin` is the session's login, with which
/// it ends. Throws std::runtime_error with the reason when it is refused.
BV_COMMUNICATION_EXPORT DatabaseLogin createProjectLogin(const std::string& credentialServiceUrl,
                                                         const DatabaseLogin& sessionLogin,
                                                         const std::string& projectName,
                                                         const std::string& collectionName);

/// Asks whether the login may open the named project, and returns the ID that a session of the project has. Throws
/// std::runtime_error with the reason if not.
BV_COMMUNICATION_EXPORT std::string authorizeProject(const std::string& credentialServiceUrl,
                                                     const std::string& projectName, const DatabaseLogin& login);

/// Ends such a login before its session's login ends. Throws as above.
BV_COMMUNICATION_EXPORT void endProjectLogin(const std::string& credentialServiceUrl, const DatabaseLogin& sessionLogin,
                                             const std::string& projectLoginName);

BV_COMMUNICATION_EXPORT std::string createSessionSecret();

/// Compares in constant time. Nothing matches an empty secret.
BV_COMMUNICATION_EXPORT bool matchesSessionSecret(std::string_view offered, std::string_view secret);

} // namespace bv
