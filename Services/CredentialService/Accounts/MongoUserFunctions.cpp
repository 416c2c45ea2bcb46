/*
 * Keeps the accounts as documents in c_users and carries their creation and removal over to roles,
 * sessions, access tokens, projects and groups. One generated name yields an account's settings
 * collection, its user ID and its role name. Member lists and tokens refer to the ID, so a rename
 * touches a single field. Registration and password change give up the request lock while they
 * hash, so both check again afterwards that what they read before still holds. A change of name or
 * password also clears what CredentialCache remembers of the old credentials.
 */
#include "CredentialService/Accounts/MongoUserFunctions.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCore/Json/JsonDocument.h"
#include "CredentialService/Accounts/CredentialCache.h"
#include "CredentialService/Accounts/MongoSessionFunctions.h"
#include "CredentialService/Accounts/PasswordForm.h"
#include "CredentialService/Catalogue/NameRules.h"
#include "CredentialService/Database/GeneratedName.h"
#include "CredentialService/Database/MongoRoleFunctions.h"
#include "CredentialService/Service/RequestLock.h"

#include <algorithm>

namespace bv::credentials::MongoUserFunctions {

namespace {

constexpr std::string_view settingsPrefix = "Settings";

/// The name as it is stored.
std::string checkUserName(const std::string& name)
{
    // The reserved name is compared with the normalized text, and by likeness instead of equality,
    // so a spelling that merely resembles the admin's is refused too.
    const std::string normal = normalizeName(name, NameKind::User);
    if (looksAlike(normal, c_adminUsername))
        throw std::runtime_error(
            "This user name is reserved for the database admin and cannot be used for a regular user!");
    return normal;
}

/// Single sign-on names its accounts by their principals, "ada@EXAMPLE.ORG". A password account of such a name would
/// shut the principal out, and take what others give her by her name.
void refusePrincipalForm(const std::string& storedName)
{
    if (storedName.find('@') != std::string::npos)
        throw std::runtime_error("A user name with \"@\" is that of a single sign-on account, which is registered by "
                                 "signing on and has no password.");
}

// Swaps the prefix for "user" and keeps the generated rest, so "Settings4f2a" gives "user4f2a".
// The argument must start with the prefix; substr throws for a text shorter than that.
std::string userIdOf(const std::string& settingsCollectionName)
{
    return "user" + settingsCollectionName.substr(settingsPrefix.size());
}

std::string generateSettingsCollectionName(const mongo::Client& client)
{
    return generateName(std::string(settingsPrefix), [&](const std::string& name) {
        // What a removed account has left behind must not fall to a new one.
        const std::string id = userIdOf(name);
        // True means that the candidate is taken. removeUser clears an ID from member lists but
        // leaves it in CreatedBy, GivenBy and Owner, so a reused ID would inherit those projects
        // and groups.
        return c_users.holds(field::UserID, id, client) || c_projects.holds(field::CreatedBy, id, client) ||
               c_projects.holds(field::GivenBy, id, client) ||
               c_groups.holds(field::Owner, id, client) || client.getDatabase(c_settingsDatabase).hasCollection(name);
    });
}

User existing(std::optional<User> user)
{
    if (!user)
        throw std::runtime_error("User not found");
    return std::move(*user);
}

} // namespace

void registerUser(const std::string& requestedName, const std::string& password, const HashTurn& turn,
                  const mongo::Client& client)
{
    const std::string userName = checkUserName(requestedName);
    // The empty password marks a single sign-on account, the one kind that may have a name with
    // "@".
    if (!password.empty())
        refusePrincipalForm(userName);
    const auto refuseTakenName = [&] {
        const std::optional<std::string> taken = findNameLike(c_users, field::UserName, userName, client);
        if (!taken)
            return;
        // Only an account that was registered with a password before such names were kept for single sign-on holds
        // a principal's name, and only the administrator can tell whose it is.
        if (password.empty() && taken->find('@') != std::string::npos)
            throw std::runtime_error("The user name \"" + *taken +
                                     "\" belongs to an account with a password, which was registered before such "
                                     "names were kept for single sign-on, so this principal cannot sign on. The "
                                     "administrator can rename that account, which then keeps its projects under the "
                                     "new name, and the principal can sign on.");
        throw std::runtime_error("This user name is already in use.");
    };
    // The first check spares a taken name the cost of a hash. The second one decides: runReleased
    // gives up the request lock, so another request may have registered the name in the meantime.
    refuseTakenName();
    const std::string form = RequestLock::runReleased([&] { return passwordForm(password, turn); });
    refuseTakenName();

    const std::string settings = generateSettingsCollectionName(client);
    const User user{userIdOf(settings), userName, settings, roleNameOf(userIdOf(settings))};
    c_users.open(client).insertOne(bson::document(field::UserID, user.userId, field::UserName, userName,
                                                  field::Password, form, field::UserRole, user.roleName,
                                                  field::SettingsCollection, settings));

    MongoRoleFunctions::createEmptyRole(user.roleName, client);
    MongoRoleFunctions::addRoleToUser(MongoRoleFunctions::c_userPermissionsRole, user, client);
    MongoRoleFunctions::grantOwnSettings(user, client);
}

// Looks for the name exactly as given, so a caller with a typed name has to bring it into its
// stored form first.
User getUserByName(const std::string& userName, const mongo::Client& client)
{
    return existing(findUser(field::UserName, userName, client));
}

User getUserById(const std::string& userId, const mongo::Client& client)
{
    return existing(findUser(field::UserID, userId, client));
}

// A damaged entry does not pass for a missing one: importData throws for it, and nullopt is left
// to mean that nothing matched.
std::optional<User> findUser(const char* key, const std::string& value, const mongo::Client& client)
{
    const auto entry = c_users.open(client).findOne(bson::document(key, value));
    return entry ? std::optional(User::importData(*entry)) : std::nullopt;
}

bool userNameExists(const std::string& userName, const mongo::Client& client)
{
    return c_users.holds(field::UserName, userName, client);
}

std::vector<User> getAllUsers(const mongo::Client& client)
{
    std::vector<User> users;
    for (const bson::Document& entry : c_users.open(client).find()) {
        // The try covers one entry at a time, so an error of the query itself still reaches the
        // caller.
        try {
            users.push_back(User::importData(entry));
        } catch (const bson::Exception&) {
            // One damaged entry must not hide the others.
        }
    }
    return users;
}

// Counts entries without reading them, so damaged ones that getAllUsers leaves out are included
// and the two numbers can differ.
int64_t getAllUserCount(const mongo::Client& client)
{
    return c_users.open(client).count();
}

bool changeUserName(const std::string& oldName, const std::string& requestedName, const mongo::Client& client)
{
    // The account may change the case of its own name.
    const std::string newName = checkUserName(requestedName);
    refusePrincipalForm(newName);
    // Passing oldName exempts the account's own entry from the search for similar names. A new
    // name equal to the old one changes nothing and gives false.
    if (newName == oldName || findNameLike(c_users, field::UserName, newName, client, oldName))
        return false;

    // Credentials that passed under the old name must not stay accepted once that name is gone or
    // belongs to another account.
    CredentialCache::instance().forgetLogin(oldName);
    return updateField(c_users.open(client), bson::document(field::UserName, oldName), "$set", field::UserName,
                       newName);
}

bool changeUserPassword(const std::string& userName, const std::string& password, const HashTurn& turn,
                        const mongo::Client& client)
{
    const bson::Document account = bson::document(field::UserName, userName);
    const auto entry = c_users.open(client).findOne(account);
    if (!entry)
        return false;

    const std::string oldForm = (*entry)[field::Password].getOr("");
    // The new form cannot simply be compared with the old one, because its fresh salt makes it
    // differ even for the same password. The password is therefore hashed against the old form as
    // well, and both hashes run in one release of the lock.
    const auto [isSame, newForm] = RequestLock::runReleased(
        [&] { return std::pair(matchesPasswordForm(password, oldForm, turn), passwordForm(password, turn)); });
    if (isSame)
        return false;

    // Against the form that was compared, so that of two changes at once only one succeeds.
    const User user = User::importData(*entry);
    // The filter holds the name too, so a rename during the hashing also leaves no match, and the
    // call returns false with the password unchanged.
    if (!updateField(c_users.open(client), bson::document(field::UserName, userName, field::Password, oldForm), "$set",
                     field::Password, newForm))
        return false;
    // Runs only once the new form is stored, since a refused change leaves the old password valid,
    // and with it what the cache holds.
    CredentialCache::instance().forgetAccount(user.userId);
    return true;
}

void removeUser(const User& user, const mongo::Client& client)
{
    // The entry goes last, so that a removal that is interrupted can be repeated.
    const bson::Document byId = bson::document(field::UserID, user.userId);
    // Cached credentials and sessions end first, before the role and the data that they rely on
    // are taken away.
    CredentialCache::instance().forgetAccount(user.userId);
    MongoSessionFunctions::removeSessionsOf(user, client);
    MongoRoleFunctions::dropRole(user.roleName, client);
    c_accessTokens.open(client).deleteMany(byId);
    // Member lists hold IDs, so one pull for each collection finds the account whatever it has
    // been renamed to.
    pullFromAll(c_projects.open(client), field::Members, user.userId);
    pullFromAll(c_groups.open(client), field::Members, user.userId);
    client.getDatabase(c_settingsDatabase).getCollection(user.settingsCollectionName).drop();
    c_users.open(client).deleteOne(byId);
}

bool isOwnName(const std::string& loginName, const User& user)
{
    // The plain comparison comes first so that a stored name passes even where storedFormOf would
    // alter it.
    return user.userName == loginName || user.userName == storedFormOf(loginName);
}

// The user ID and the role name are left out, so the recipient knows an account by its name and
// its settings collection.
std::string userToJson(const User& user)
{
    return JsonDocument()
        .add(keys::credentials::NameOfUser, user.userName)
        .add(keys::credentials::SettingsCollectionName, user.settingsCollectionName)
        .toJson();
}

std::string usersToJson(const std::vector<User>& users)
{
    std::vector<std::string> texts;
    std::ranges::transform(users, std::back_inserter(texts), userToJson);
    return JsonDocument().add(keys::credentials::Users, texts).toJson();
}

} // namespace bv::credentials::MongoUserFunctions
