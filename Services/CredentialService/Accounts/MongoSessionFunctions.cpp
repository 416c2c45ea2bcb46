#include "CredentialService/Accounts/MongoSessionFunctions.h"

#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Database/GeneratedName.h"
#include "CredentialService/Database/MongoRoleFunctions.h"

#include <chrono>

namespace bv::credentials::MongoSessionFunctions {

namespace {

constexpr std::chrono::seconds sessionLifetime = std::chrono::hours(24);

int64_t secondsSinceEpoch()
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count();
}

std::string generateUniqueSessionName(const std::string& userName, const mongo::Client& client)
{
    return generateName(userName,
                        [&](const std::string& name) { return c_sessions.holds(field::SessionName, name, client); });
}

/// The record outlives a database user that could not be dropped, so the next pass tries again.
void removeSession(const std::string& sessionName, const mongo::Client& client)
{
    MongoUserFunctions::dropDatabaseUser(sessionName, client);
    c_sessions.open(client).deleteMany(bson::document(field::SessionName, sessionName));
}

} // namespace

std::string createSession(const std::string& userName, const mongo::Client& client)
{
    const std::string name = generateUniqueSessionName(userName, client);
    c_sessions.open(client).insertOne(bson::document(field::SessionName, name, field::TimeStamp, secondsSinceEpoch()));
    return name;
}

void refreshSession(const std::string& sessionName, const mongo::Client& client)
{
    c_sessions.open(client).updateOne(bson::document(field::SessionName, sessionName),
                                      bson::document("$set", bson::document(field::TimeStamp, secondsSinceEpoch())));
}

void removeOldSessions(const mongo::Client& client)
{
    const int64_t limit = secondsSinceEpoch() - sessionLifetime.count();
    const bson::Document old = bson::document(field::TimeStamp, bson::document("$lt", limit));
    for (const bson::Document& session : c_sessions.open(client).find(old).toVector()) {
        if (const bson::Element name = session[field::SessionName]; name.is(bson::Type::String))
            removeSession(name.getString(), client);
    }
}

void removeSessionsOf(const User& user, const mongo::Client& client, const std::string& kept)
{
    const bson::Document reply = runAdminCommand(bson::document("usersInfo", 1), client);
    for (const bson::Element& databaseUser : reply["users"].getArray()) {
        const std::string name = databaseUser["user"].getString();
        if (name != kept && MongoRoleFunctions::listsRole(databaseUser["roles"], user.roleName) &&
            c_sessions.holds(field::SessionName, name, client))
            removeSession(name, client);
    }
}

} // namespace bv::credentials::MongoSessionFunctions
