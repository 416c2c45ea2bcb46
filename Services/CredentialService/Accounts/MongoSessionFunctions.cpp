/*
 * Keeps the records of logins and of the project logins made under them, in step with the database
 * users of the same names. A login gets a record with its account and a time that refreshing
 * renews; ending it, for age, for number or with its account's other logins, takes its project
 * logins and database users along. Removal drops the database user before the record, while a
 * project login is recorded before its user is made, so a failure in between leaves a record that
 * removeOldSessions can find.
 */
#include "CredentialService/Accounts/MongoSessionFunctions.h"

#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Database/GeneratedName.h"
#include "CredentialService/Database/MongoRoleFunctions.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <vector>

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

/// What a project login reads besides its project: what every account reads, but not the catalogues of accounts,
/// groups, projects and settings, which name other users' collections.
constexpr const char* projectLoginRoles[] = {"ProjectTemplates_role", "ProjectsLargeData_role", "System_db_role",
                                             "Libraries_db_role"};

bool isSharedDatabaseRole(std::string_view role)
{
    return std::ranges::find(projectLoginRoles, role) != std::end(projectLoginRoles);
}

void removeProjectLogin(const std::string& loginName, const mongo::Client& client)
{
    // This also clears the remembered credentials of the name, so they stop passing at once. A
    // database user that is already gone is no error, which lets a half-finished removal be
    // repeated.
    MongoUserFunctions::dropDatabaseUser(loginName, client);
    c_projectLogins.open(client).deleteMany(bson::document(field::LoginName, loginName));
}

/// The record outlives a database user that could not be dropped, so the next pass tries again.
void removeSession(const std::string& sessionName, const mongo::Client& client)
{
    // Project logins go first, because they are found through the session's name. If one fails,
    // the exception leaves the session's own record in place, and with it the way to the rest.
    for (const bson::Document& login :
         c_projectLogins.open(client).find(bson::document(field::SessionName, sessionName)).toVector())
        removeProjectLogin(login[field::LoginName].getString(), client);
    MongoUserFunctions::dropDatabaseUser(sessionName, client);
    c_sessions.open(client).deleteMany(bson::document(field::SessionName, sessionName));
}

/// Each login is a database user that may hold its own share of the database's connections, so logins without
/// number would be connections and stored users without number. Records written before they carried their account
/// are not counted; they end within a day.
void endLoginsBeyondBound(const User& user, const std::string& kept, const mongo::Client& client)
{
    std::vector<bson::Document> others;
    for (bson::Document& session : c_sessions.open(client).find(bson::document(field::UserID, user.userId)).toVector())
        if (session[field::SessionName].is(bson::Type::String) && session[field::SessionName].getString() != kept)
            others.push_back(std::move(session));
    // The login just made is not among the others, so one of them must go as soon as they reach
    // the bound by themselves.
    if (others.size() < MostLoginsPerAccount)
        return;
    const auto lastRefresh = [](const bson::Document& session) {
        // A record without an integer time counts as the oldest and goes first.
        const bson::Element time = session[field::TimeStamp];
        return time.isInteger() ? time.getInt64() : int64_t(0);
    };
    std::stable_sort(others.begin(), others.end(),
                     [&](const bson::Document& a, const bson::Document& b) { return lastRefresh(a) < lastRefresh(b); });
    // Leaves one less than the bound, to which the kept login adds one. If the bound were 10 with
    // 12 others, i would run from 0 to 2, leaving 9 and the kept one.
    for (size_t i = 0; i + MostLoginsPerAccount <= others.size(); ++i)
        removeSession(others[i][field::SessionName].getString(), client);
}

} // namespace

std::string createSession(const User& user, const mongo::Client& client)
{
    const std::string name = generateUniqueSessionName(user.userName, client);
    // The record must exist before older logins are ended, and its name is passed on so that it is
    // not counted or removed itself.
    c_sessions.open(client).insertOne(bson::document(field::SessionName, name, field::TimeStamp, secondsSinceEpoch(),
                                                     field::UserID, user.userId));
    endLoginsBeyondBound(user, name, client);
    return name;
}

std::string createProjectLogin(const std::string& sessionName, const std::string& projectRole,
                               const std::string& password, const mongo::Client& client)
{
    // Sessions and project logins are both database users, so a name must be free among both
    // kinds.
    const std::string name = generateName("project", [&](const std::string& candidate) {
        return c_projectLogins.holds(field::LoginName, candidate, client) ||
               c_sessions.holds(field::SessionName, candidate, client);
    });
    // Recorded first, so that a database user left behind by a failure is found and dropped with its session.
    c_projectLogins.open(client).insertOne(bson::document(field::LoginName, name, field::SessionName, sessionName));
    bson::ArrayBuilder roles;
    roles.append(MongoRoleFunctions::roleReference(projectRole));
    for (const char* role : projectLoginRoles)
        roles.append(MongoRoleFunctions::roleReference(role));
    runAdminCommand(bson::document("createUser", name, "pwd", password, "roles", roles.extract()), client);
    return name;
}

bool endProjectLogin(const std::string& sessionName, const std::string& loginName, const mongo::Client& client)
{
    // Both names must match one record, so a session can end only project logins of its own; for
    // others nothing is dropped.
    if (!c_projectLogins.open(client).findOne(
            bson::document(field::LoginName, loginName, field::SessionName, sessionName)))
        return false;
    removeProjectLogin(loginName, client);
    return true;
}

bool isSession(const std::string& sessionName, const mongo::Client& client)
{
    return c_sessions.holds(field::SessionName, sessionName, client);
}

void refreshSession(const std::string& sessionName, const mongo::Client& client)
{
    c_sessions.open(client).updateOne(bson::document(field::SessionName, sessionName),
                                      bson::document("$set", bson::document(field::TimeStamp, secondsSinceEpoch())));
}

void removeOldSessions(const mongo::Client& client)
{
    // At second 1,000,000 the limit is 913,600: a session refreshed at 913,599 ends, one refreshed
    // at 913,600 stays until the next second.
    const int64_t limit = secondsSinceEpoch() - sessionLifetime.count();
    const bson::Document old = bson::document(field::TimeStamp, bson::document("$lt", limit));
    for (const bson::Document& session : c_sessions.open(client).find(old).toVector()) {
        if (const bson::Element name = session[field::SessionName]; name.is(bson::Type::String))
            removeSession(name.getString(), client);
    }
    // A project login whose session ended without it, as when the service stopped while it was being made.
    for (const bson::Document& login : c_projectLogins.open(client).find(bson::document()).toVector()) {
        const bson::Element session = login[field::SessionName];
        if (!session.is(bson::Type::String) || !c_sessions.holds(field::SessionName, session.getString(), client))
            removeProjectLogin(login[field::LoginName].getString(), client);
    }
}

// Works from one listing of all database users: finds each account's logins by its role, then the
// project logins recorded under them, and revokes what the account no longer reaches.
void withdrawUnreachedProjects(const std::vector<User>& accounts, const mongo::Client& client)
{
    if (accounts.empty())
        return;
    // A login's database user holds its account's role; records of logins written before they carried their account
    // are found that way too.
    const bson::Document reply = runAdminCommand(bson::document("usersInfo", 1), client);
    // The keys are views into the reply, which must outlive this map.
    std::map<std::string_view, bson::Element> rolesOfDatabaseUser;
    for (const bson::Element& databaseUser : reply["users"].getArray())
        rolesOfDatabaseUser.emplace(databaseUser["user"].getStringView(), databaseUser["roles"]);

    for (const User& account : accounts) {
        std::vector<std::string> logins;
        for (const auto& [name, roles] : rolesOfDatabaseUser)
            if (MongoRoleFunctions::listsRole(roles, account.roleName))
                logins.emplace_back(name);
        if (logins.empty())
            continue;
        // Collected only for accounts that are logged in, and once for all their project logins.
        const std::set<std::string> reach = MongoRoleFunctions::collectInheritedRoleNames(account.roleName, client);
        const bson::Document ofLogins = bson::document(field::SessionName, bson::document("$in", logins));
        for (const bson::Document& projectLogin : c_projectLogins.open(client).find(ofLogins).toVector()) {
            const std::string loginName = projectLogin[field::LoginName].getString();
            const auto held = rolesOfDatabaseUser.find(loginName);
            // A project login is recorded before its database user is made, so a record may have
            // no user here; there is nothing to revoke then.
            if (held == rolesOfDatabaseUser.end() || !held->second.is(bson::Type::Array))
                continue;
            // The shared roles stay even if the account's role does not inherit them, since every
            // project login is given them. Of the others, only a role outside the account's reach
            // is revoked; the login itself remains.
            for (const bson::Element& reference : held->second.getArray())
                if (const std::string role = reference["role"].getString();
                    !isSharedDatabaseRole(role) && !reach.contains(role))
                    MongoRoleFunctions::revokeRoleFromDatabaseUser(role, loginName, client);
        }
    }
}

void removeSessionsOf(const User& user, const mongo::Client& client, const std::string& kept)
{
    const bson::Document reply = runAdminCommand(bson::document("usersInfo", 1), client);
    for (const bson::Element& databaseUser : reply["users"].getArray()) {
        const std::string name = databaseUser["user"].getString();
        // The role alone is not enough, since other database users may hold it too; only names
        // recorded as sessions are ended. That lookup comes last, so it is made only for users
        // that hold the role.
        if (name != kept && MongoRoleFunctions::listsRole(databaseUser["roles"], user.roleName) &&
            c_sessions.holds(field::SessionName, name, client))
            removeSession(name, client);
    }
}

} // namespace bv::credentials::MongoSessionFunctions
