#pragma once

#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/Mongo/Database.h"

// Where the service keeps what.

namespace bv::credentials {

/// The database user that the service logs in as. No account may have this name.
inline constexpr char c_adminUsername[] = "admin";

inline constexpr char c_adminDatabase[] = "admin";
inline constexpr char c_userDatabase[] = "User";
inline constexpr char c_settingsDatabase[] = "UserSettings";
using DataStorageAPI::c_projectsDatabase;

/// A project's collections are its collection name followed by each of these.
inline constexpr const char* c_projectCollectionSuffixes[] = {"",         ".files",        ".chunks",
                                                              ".results", ".transactions", ".transformed"};

struct CollectionName {
    const char* database;
    const char* collection;

    mongo::Collection open(const mongo::Client& client) const { return {client, database, collection}; }

    /// Whether a document has the text under the key, or in the array of that key.
    bool holds(const char* key, const std::string& text, const mongo::Client& client) const
    {
        return open(client).findOne(bson::document(key, text)).has_value();
    }
};

inline constexpr CollectionName c_schemaVersion{c_adminDatabase, "db_version"};
inline constexpr CollectionName c_users{c_userDatabase, "Catalog"};
inline constexpr CollectionName c_sessions{c_userDatabase, "Sessions"};
/// The database users that reach one project only, each with the login that it was made for.
inline constexpr CollectionName c_projectLogins{c_userDatabase, "ProjectLogins"};
inline constexpr CollectionName c_accessTokens{c_userDatabase, "AccessTokens"};
inline constexpr CollectionName c_projects{c_projectsDatabase, "Catalog"};
inline constexpr CollectionName c_groups{c_projectsDatabase, "Groups"};

/// The keys of stored documents.
namespace field {

inline constexpr char ID[] = "_id";
inline constexpr char Version[] = "version";

inline constexpr char UserID[] = "user_id";
inline constexpr char UserName[] = "user_name";
inline constexpr char Password[] = "user_pwd";
inline constexpr char UserRole[] = "user_role_name";
inline constexpr char SettingsCollection[] = "settings_collection_name";
/// When the account's password first proved right; absent while it has never logged in.
inline constexpr char FirstLoginOn[] = "first_login_on";

inline constexpr char SessionName[] = "session_name";
inline constexpr char TimeStamp[] = "time_stamp";
inline constexpr char LoginName[] = "login_name";

inline constexpr char Token[] = "token";
inline constexpr char PublicKey[] = "client_public_key";
inline constexpr char ExpirationDate[] = "expiration_date";
inline constexpr char RevocationDate[] = "revocation_date";

inline constexpr char ProjectName[] = "project_name";
inline constexpr char ProjectType[] = "project_type";
inline constexpr char CreatedOn[] = "created_on";
inline constexpr char CreatedBy[] = "created_by";
/// The account that gave a project away, while its new owner has not taken it yet; missing or empty otherwise.
inline constexpr char GivenBy[] = "given_by";
inline constexpr char Collection[] = "collection_name";
inline constexpr char ProjectRole[] = "project_role_name";
inline constexpr char Groups[] = "groups";
inline constexpr char Tags[] = "tags";
inline constexpr char LastAccessedOn[] = "last_accessed_on";
inline constexpr char LastModifiedOn[] = "last_modified_on";
inline constexpr char ProjectGroup[] = "project_group";

inline constexpr char GroupID[] = "group_id";
inline constexpr char GroupName[] = "group_name";
inline constexpr char GroupRole[] = "group_role_name";
inline constexpr char Members[] = "users";
inline constexpr char Owner[] = "owner_user_id";

} // namespace field

/// The role of an account, a group or a project, from its ID or its collection name.
inline std::string roleNameOf(const std::string& id)
{
    return id + "_role";
}

/// For users and roles.
inline bson::Document runAdminCommand(bson::View command, const mongo::Client& client)
{
    return client.getDatabase(c_adminDatabase).runCommand(command);
}

/// Applies an update operator, such as "$set", to one key of one document. False when that changes nothing.
inline bool updateField(const mongo::Collection& collection, bson::View filter, const char* operation, const char* key,
                        const std::string& text)
{
    return collection.updateOne(filter, bson::document(operation, bson::document(key, text))).modified == 1;
}

/// Takes the ID out of the array of that key in every document.
inline void pullFromAll(const mongo::Collection& collection, const char* key, const std::string& id)
{
    collection.updateMany(bson::document(key, id), bson::document("$pull", bson::document(key, id)));
}

} // namespace bv::credentials
