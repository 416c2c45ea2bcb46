#pragma once

#include "CredentialService/Accounts/User.h"
#include "CredentialService/Database/Layout.h"

/// The records of logins. Each has the name of the login's database user, and decides how long that user lives.
namespace bv::credentials::MongoSessionFunctions {

/// An account holds at most this many logins. A login from a new machine should get in, so the one that has gone
/// longest without a refresh ends when one more is made.
inline constexpr size_t MostLoginsPerAccount = 16;

/// Returns the session's name. Ends the account's logins beyond MostLoginsPerAccount, oldest first.
std::string createSession(const User& user, const mongo::Client& client);

/// Whether the name is that of a login's database user.
bool isSession(const std::string& sessionName, const mongo::Client& client);

void refreshSession(const std::string& sessionName, const mongo::Client& client);

/// Ends the sessions that have not been refreshed for 24 hours, with their database users.
void removeOldSessions(const mongo::Client& client);

/// A database user for the code of users that a session runs, which reaches only the project's collections and reads
/// the shared databases. It has the password, ends with the login `sessionName`, and cannot prove a login to this
/// service. Returns its name.
std::string createProjectLogin(const std::string& sessionName, const std::string& projectRole,
                               const std::string& password, const mongo::Client& client);

/// False when `loginName` is no project login of `sessionName`.
bool endProjectLogin(const std::string& sessionName, const std::string& loginName, const mongo::Client& client);

/// A project login reaches no further than the account of its login: after a change that may have taken projects from
/// these accounts, each project that an account no longer reaches is taken from the project logins of its logins, also
/// on their open connections. The records stay, and end with their logins.
void withdrawUnreachedProjects(const std::vector<User>& accounts, const mongo::Client& client);

/// Ends every login of the account but the one named `kept`, if that is one of them.
void removeSessionsOf(const User& user, const mongo::Client& client, const std::string& kept = {});

} // namespace bv::credentials::MongoSessionFunctions
