#pragma once

#include "CredentialService/Accounts/HashPriority.h"
#include "CredentialService/Accounts/User.h"
#include "CredentialService/Database/Layout.h"

#include <optional>
#include <vector>

/// The catalogue of accounts, and the database users of their logins.
namespace bv::credentials::MongoUserFunctions {

/// An account with the empty password can only sign on through Kerberos. Throws for a name that is in use, reserved,
/// empty or holds a control character, and for a password account of a name with "@", the form of a principal.
void registerUser(const std::string& userName, const std::string& password, const HashTurn& turn,
                  const mongo::Client& client);

/// Both throw "User not found".
User getUserByName(const std::string& userName, const mongo::Client& client);
User getUserById(const std::string& userId, const mongo::Client& client);

/// By field::UserID, field::UserName or field::UserRole.
std::optional<User> findUser(const char* key, const std::string& value, const mongo::Client& client);

bool userNameExists(const std::string& userName, const mongo::Client& client);
std::vector<User> getAllUsers(const mongo::Client& client);
int64_t getAllUserCount(const mongo::Client& client);

/// False when the account does not exist, or the name is in use. Throws for other names that cannot be registered,
/// and for names with "@", which only single sign-on gives.
bool changeUserName(const std::string& oldName, const std::string& newName, const mongo::Client& client);

/// False when the account does not exist, or has that password.
bool changeUserPassword(const std::string& userName, const std::string& password, const HashTurn& turn,
                        const mongo::Client& client);

/// Its logins, role, access tokens, memberships and settings go with it. Its projects and groups stay, without owner.
void removeUser(const User& user, const mongo::Client& client);

/// The account that the credentials act for. They are its own, or those of the database user of one of its logins.
/// The caller decides whether the empty password may be tried, and how soon the password is hashed.
std::optional<User> authenticateUser(const std::string& loginName, const std::string& password, const HashTurn& turn,
                                     const std::string& databaseURL, const mongo::Client& client);

/// The same, for credentials that have passed before and are still valid. Needs no hashing.
std::optional<User> findAcceptedLogin(const std::string& loginName, const std::string& password,
                                      const mongo::Client& client);

/// The same for the database user of a login alone, by logging in as that user.
std::optional<User> authenticateDatabaseUser(const std::string& sessionName, const std::string& password,
                                             const std::string& databaseURL, const mongo::Client& client);

void createSessionDatabaseUser(const std::string& sessionName, const std::string& password, const User& user,
                               const mongo::Client& client);

/// A user that does not exist is no error.
void dropDatabaseUser(const std::string& sessionName, const mongo::Client& client);

/// Whether the login name is the account's own, as typed or as stored, rather than a login's database user.
bool isOwnName(const std::string& loginName, const User& user);

std::string userToJson(const User& user);
std::string usersToJson(const std::vector<User>& users);

} // namespace bv::credentials::MongoUserFunctions
