/*
 * Prepares the database when the service starts: it connects as the administrator, creates roles
 * and indexes, and brings the stored roles up to the current schema version. initializeDatabase
 * drives these steps in order. Work wrapped in runSetUpStep is logged when it fails with a runtime
 * error, and the next step still runs. What fails outside such a step, above all the connection,
 * reaches the handler in initializeDatabase and ends the process.
 */
#include "BVCore/Credentials/UserCredentials.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Database/MongoRoleFunctions.h"
#include "CredentialService/Service/ServiceBase.h"

#include <iostream>

namespace bv::credentials {

namespace {

/// In version 0, an account's role inherits the common roles directly; in version 1, through "user_permissions_role".
constexpr int32_t currentSchemaVersion = 1;
// A fixed ID, so that reading and writing the version meet the same single document.
constexpr char schemaDocumentId[] = "schema";

// Describes an index over one field, which createIndexes builds in ascending order.
struct CatalogueIndex {
    CollectionName collection;
    const char* name;
    const char* key;
    bool unique;
};

// MongoDB refuses to build a unique index over a collection that already holds duplicates. Such a
// refusal concerns one row only, since each index is a step of its own.
constexpr CatalogueIndex catalogueIndexes[] = {
    {c_projects, "project_name_unique", field::ProjectName, true},
    {c_projects, "project_type_index", field::ProjectType, false},
    {c_projects, "created_by_index", field::CreatedBy, false},
    {c_projects, "given_by_index", field::GivenBy, false},
    {c_projects, "project_collection_name_unique", field::Collection, true},
    {c_projects, "project_role_name_unique", field::ProjectRole, true},
    {c_projects, "groups_index", field::Groups, false},
    {c_projects, "tags_index", field::Tags, false},
    {c_projects, "project_group_index", field::ProjectGroup, false},
    {c_groups, "group_name_unique", field::GroupName, true},
    {c_users, "user_name_unique", field::UserName, true},
    {c_users, "user_id_unique", field::UserID, true},
};

/// A failure is logged, and does not stop the start.
void runSetUpStep(const std::string& failurePrefix, const std::function<void()>& step)
{
    // Exceptions that are not runtime errors pass through and end the start in initializeDatabase.
    try {
        step();
    } catch (const std::runtime_error& error) {
        BV_LOG_AS("ServiceBase::initializeDatabase", ERROR_LOG, failurePrefix << error.what());
    }
}

mongo::Client connectAsAdministrator(const std::string& databaseURL, const std::string& password)
{
    // Stops before any connection is tried, so that the report names the missing setting rather
    // than a failed login.
    if (password.empty())
        throw std::runtime_error("The administrator's password is missing. Set BRAVINE_ADMIN_PASSWORD.");

    const auto client = mongo::Client::withOneConnection(
        DataStorageAPI::ConnectionAPI::getMongoURL(databaseURL, c_adminUsername, password));
    // The ping makes the server answer now. An unreachable server or a wrong password thus shows
    // here and not in the middle of the set-up.
    runAdminCommand(bson::document("ping", 1), client);
    return client;
}

void createRoles(const mongo::Client& client)
{
    // Each role is a step of its own, so one that cannot be created does not keep the others from
    // being tried.
    for (const BaseRole& role : MongoRoleFunctions::getBaseRoles()) {
        runSetUpStep("Error creating " + std::string(role.title) + " role in database: ",
                     [&] { MongoRoleFunctions::createBaseRole(role, client); });
    }

    // Accounts from the time when everyone could reach all settings have no privilege of their own yet.
    for (const User& user : MongoUserFunctions::getAllUsers(client))
        runSetUpStep("Error updating user roles: ", [&] { MongoRoleFunctions::grantOwnSettings(user, client); });
}

void createIndexes(const mongo::Client& client)
{
    for (const CatalogueIndex& index : catalogueIndexes) {
        bson::Builder options;
        options.append("name", index.name);
        // The option is left out for the other indexes, as MongoDB's default is not unique.
        if (index.unique)
            options.append("unique", true);
        runSetUpStep("Error creating db index " + std::string(index.name) + ": ", [&] {
            index.collection.open(client).createIndex(bson::document(index.key, 1), options.getView());
        });
    }
}

void upgradeToVersion1(const mongo::Client& client)
{
    // The names are collected once, so both changes below work on the same set of roles. The grant
    // comes before the revocations: if the work breaks off between them, accounts hold their
    // rights twice for a while rather than not at all.
    const std::set<std::string> userRoles = MongoRoleFunctions::collectUserRoleNames(client);
    MongoRoleFunctions::grantRoleToRoles(userRoles, MongoRoleFunctions::c_userPermissionsRole, client);
    for (const char* role : MongoRoleFunctions::c_commonRoles)
        MongoRoleFunctions::revokeRoleFromRoles(userRoles, role, client);
}

} // namespace

void ServiceBase::initializeDatabase()
{
    try {
        m_client = connectAsAdministrator(m_databaseURL, UserCredentials::decryptString(m_databasePassword));
        // Roles are created before the schema upgrade, which grants and revokes roles by name.
        createRoles(client());
        createIndexes(client());
        upgradeSchema();
    } catch (const std::exception& error) {
        // Whoever starts the service must see the reason, also without a logger.
        const std::string report = std::string("Cannot establish MongoDB connection: ") + error.what();
        BV_LOG_ERROR(report);
        // std::endl flushes the text before the process ends in the next line.
        std::cerr << report << std::endl;
        endProcess(AppExitCode::DatabaseConnectionFailed);
    }
}

void ServiceBase::upgradeSchema()
{
    // A database without a stored version counts as version 0, so a new one takes this path as
    // well; at version 1 the upgrade is skipped.
    if (const int32_t version = getSchemaVersion(); version < currentSchemaVersion) {
        BV_LOG_INFO("Database schema upgrade from version " << version << " to version " << currentSchemaVersion);
        runSetUpStep("Error updating user roles: ", [&] { upgradeToVersion1(client()); });
    }
    setSchemaVersion(currentSchemaVersion);
}

int32_t ServiceBase::getSchemaVersion() const
{
    // A missing document and a version that is not an integer both give 0, which is below every
    // numbered version and leads to the upgrade.
    const auto stored = c_schemaVersion.open(client()).findOne(bson::document(field::ID, schemaDocumentId));
    return stored && (*stored)[field::Version].isInteger() ? static_cast<int32_t>((*stored)[field::Version].getInt64())
                                                           : 0;
}

void ServiceBase::setSchemaVersion(int32_t version)
{
    // The upsert creates the document on the first start. With $set, later starts change the
    // version field and leave the rest of the document alone.
    c_schemaVersion.open(client()).updateOne(bson::document(field::ID, schemaDocumentId),
                                             bson::document("$set", bson::document(field::Version, version)),
                                             mongo::Upsert::Yes);
}

} // namespace bv::credentials
