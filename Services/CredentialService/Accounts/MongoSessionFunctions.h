#pragma once

#include "CredentialService/Accounts/User.h"
#include "CredentialService/Database/Layout.h"

/// The records of logins. Each has the name of the login's database user, and decides how long that user lives.
namespace bv::credentials::MongoSessionFunctions {

/// Returns the session's name.
std::string createSession(const std::string& userName, const mongo::Client& client);

void refreshSession(const std::string& sessionName, const mongo::Client& client);

/// Ends the sessions that have not been refreshed for 24 hours, with their database users.
void removeOldSessions(const mongo::Client& client);

/// Ends every login of the account but the one named `kept`, if that is one of them.
void removeSessionsOf(const User& user, const mongo::Client& client, const std::string& kept = {});

} // namespace bv::credentials::MongoSessionFunctions
