#include "CredentialService/Catalogue/MongoProjectFunctions.h"

#include "BVCommunication/Actions/Credentials.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVDataStorage/Mongo/Exception.h"
#include "BVSystem/Time/DateTime.h"
#include "CredentialService/Accounts/MongoSessionFunctions.h"
#include "CredentialService/Catalogue/AccountBound.h"
#include "CredentialService/Catalogue/NameRules.h"
#include "CredentialService/Catalogue/RecordCache.h"
#include "CredentialService/Database/GeneratedName.h"
#include "CredentialService/Database/MongoRoleFunctions.h"

#include <algorithm>

namespace bv::credentials::MongoProjectFunctions {

namespace {

std::string generateCollectionName(const mongo::Client& client)
{
    return generateName("Data",
                        [&](const std::string& name) { return c_projects.holds(field::Collection, name, client); });
}

bool updateProject(const Project& project, const char* operation, const char* key, const std::string& text,
                   const mongo::Client& client)
{
    return updateField(c_projects.open(client), bson::document(field::ID, project.id), operation, key, text);
}

void refuseNameInUse(const std::string& name, const std::string& ownName, const mongo::Client& client)
{
    // Without naming it, since it may be another user's.
    if (findNameLike(c_projects, field::ProjectName, name, client, ownName))
        throw std::runtime_error("A project with this name, or one that looks like it, exists already.");
}

/// Each project is a role and six collections, and accounts cost nothing: one account must not create them without end.
constexpr char ProjectsPerAccountSetting[] = "BRAVINE_PROJECTS_PER_ACCOUNT";
constexpr int64_t DefaultProjectsPerAccount = 200;

int64_t getProjectsPerAccount()
{
    static const int64_t limit = readAccountBound(ProjectsPerAccountSetting, DefaultProjectsPerAccount);
    return limit;
}

/// The projects that count for an account: those that it owns, but not those given to it and not yet taken, and those
/// that it gave and that are still waiting for their new owners. Otherwise gifts could fill an account's share, and the
/// giver could make his free again at once, without end.
bson::Document heldBy(const User& account)
{
    return bson::document(
        "$or", bson::array(bson::document(field::CreatedBy, account.userId, field::GivenBy,
                                          bson::document("$exists", false)),
                           bson::document(field::CreatedBy, account.userId, field::GivenBy, ""),
                           bson::document(field::GivenBy, account.userId)));
}

void refuseBeyondProjectBound(const User& owner, const mongo::Client& client)
{
    const int64_t limit = getProjectsPerAccount();
    if (c_projects.open(client).count(heldBy(owner)) >= limit)
        throw std::runtime_error("The account \"" + owner.userName + "\" owns " + std::to_string(limit) +
                                 " projects already, the most that " + ProjectsPerAccountSetting +
                                 " allows. Removing one makes room, and so does giving one to another account once "
                                 "she has taken it.");
}

} // namespace

Project createProject(const std::string& requestedName, const std::string& projectType, const User& creator,
                      const mongo::Client& client)
{
    const std::string projectName = normalizeName(requestedName, NameKind::Project);
    refuseNameInUse(projectName, {}, client);
    refuseBeyondProjectBound(creator, client);
    const std::string collectionName = generateCollectionName(client);
    const std::string role = roleNameOf(collectionName);
    const bson::Date now{DateTime::msSinceEpoch()};

    bson::Builder entry;
    entry.append(field::ProjectName, projectName)
        .append(field::ProjectType, projectType)
        .append(field::CreatedOn, now)
        .append(field::CreatedBy, creator.userId)
        .append(field::Collection, collectionName)
        .append(field::ProjectRole, role)
        .append(field::Groups, bson::array())
        .append(field::Tags, bson::array())
        .append(field::Version, 1)
        .append(field::LastAccessedOn, now);
    c_projects.open(client).insertOne(entry.getView());

    MongoRoleFunctions::createProjectRole(role, collectionName, client);
    MongoRoleFunctions::addRoleToUser(role, creator, client);
    return getProjectData(projectName, client);
}

Project getProjectData(const std::string& projectName, const mongo::Client& client)
{
    // A name is stored tidied (see normalizeName), and the client goes on with it as it was typed; a project stored
    // before names were tidied keeps being found as it was written.
    std::vector<Project> found = getProjectsInfo({projectName}, client);
    if (const std::string stored = storedProjectNameOf(projectName); found.empty() && stored != projectName)
        found = getProjectsInfo({stored}, client);
    if (found.empty())
        throw std::runtime_error("Project was not found");
    return found.front();
}

int64_t getAllProjectCount(const mongo::Client& client)
{
    return c_projects.open(client).count();
}

bool collectionExists(const std::string& collectionName, const mongo::Client& client)
{
    return client.getDatabase(c_projectsDatabase).hasCollection(collectionName);
}

void updateLastAccessTime(const std::string& projectName, const mongo::Client& client)
{
    const bson::Document changes = bson::document(field::LastAccessedOn, bson::Date{DateTime::msSinceEpoch()});
    c_projects.open(client).updateOne(bson::document(field::ProjectName, projectName), bson::document("$set", changes));
}

void updateAdditionalProjectInfo(const Project& project, const ProjectInformation& information,
                                 const mongo::Client& client)
{
    const bson::Document changes =
        bson::document(field::Tags, information.getTags(), field::ProjectGroup, information.getProjectGroup());
    c_projects.open(client).updateOne(bson::document(field::ID, project.id), bson::document("$set", changes));
}

void changeProjectName(Project& project, const std::string& requestedName, const mongo::Client& client)
{
    const std::string newName = normalizeName(requestedName, NameKind::Project);
    refuseNameInUse(newName, project.projectName, client);
    if (!updateProject(project, "$set", field::ProjectName, newName, client))
        throw std::runtime_error("Couldn't change the project name!");
    project.projectName = newName;
}

namespace {

/// The database alone knows what an account stores, and refuses a role that would take it beyond its bound.
void grantFitting(const Project& project, const User& account, const std::string& refusal,
                  const mongo::Client& client)
{
    try {
        MongoRoleFunctions::addRoleToUser(project.roleName, account, client);
    } catch (const mongo::Exception& error) {
        if (error.getCode() != mongo::OutOfDiskSpace)
            throw;
        throw std::runtime_error(refusal);
    }
}

/// From the account that held the project until it changed hands. Else the giver's open sessions would go on filling
/// what is now the new owner's room.
void withdrawFrom(const Project& project, const User& holder, const mongo::Client& client)
{
    MongoRoleFunctions::revokeRoleFromUser(project.roleName, holder, client);
    MongoSessionFunctions::withdrawUnreachedProjects({holder}, client);
}

/// Without a giver, the owner holds the project's role herself; the giver's ID is then empty.
bool storeOwners(const Project& project, const User& owner, const User* giver, const mongo::Client& client)
{
    const bson::Document changes =
        bson::document(field::CreatedBy, owner.userId, field::GivenBy, giver ? giver->userId : std::string());
    return c_projects.open(client)
               .updateOne(bson::document(field::ID, project.id), bson::document("$set", changes))
               .modified == 1;
}

} // namespace

void changeProjectOwner(Project& project, const User& newOwner, Handover handover, const mongo::Client& client)
{
    if (project.creator.userId == newOwner.userId)
        throw std::runtime_error("Couldn't change the project owner!");
    const User holder = project.getHolder();
    if (newOwner.userId != holder.userId)
        refuseBeyondProjectBound(newOwner, client);

    // A gift that its new owner has not taken leaves the role with the account that holds it, so that what the project
    // holds, and what anybody writes into it meanwhile, still counts for that account. She is granted the role in
    // either case, to learn from the database whether the project fits in her storage now; when it does not, nothing
    // has changed.
    const bool isTakenNow = handover == Handover::Now || newOwner.userId == holder.userId;
    grantFitting(project, newOwner,
                 "The project does not fit in what the account \"" + newOwner.userName +
                     "\" may store: with it, the documents and indexes of its projects and settings would exceed what "
                     "BRAVINE_ACCOUNT_STORAGE_MIB allows one account. The project stays with its owner.",
                 client);
    const bool isNewHolder = isTakenNow && newOwner.userId != holder.userId;
    if (!isTakenNow)
        MongoRoleFunctions::revokeRoleFromUser(project.roleName, newOwner, client);
    if (!storeOwners(project, newOwner, isTakenNow ? nullptr : &holder, client)) {
        if (isNewHolder)
            MongoRoleFunctions::revokeRoleFromUser(project.roleName, newOwner, client);
        throw std::runtime_error("Couldn't change the project owner!");
    }
    if (isNewHolder && !holder.roleName.empty())
        withdrawFrom(project, holder, client);
    project.creator = newOwner;
    project.givenBy = isTakenNow ? User{} : holder;
}

void takeProject(Project& project, const mongo::Client& client)
{
    if (!project.isWaitingForOwner())
        return;
    refuseBeyondProjectBound(project.creator, client);
    grantFitting(project, project.creator,
                 "The project \"" + project.projectName +
                     "\" was given to your account and does not fit in what it may store: with it, the documents and "
                     "indexes of its projects and settings would exceed what BRAVINE_ACCOUNT_STORAGE_MIB allows one "
                     "account. Until you make room, or remove the project or give it back, it counts for the account "
                     "that gave it, and you cannot open or share it.",
                 client);
    storeOwners(project, project.creator, nullptr, client);
    if (!project.givenBy.roleName.empty())
        withdrawFrom(project, project.givenBy, client);
    project.givenBy = User{};
}

bool addGroupToProject(const Group& group, const Project& project, const mongo::Client& client)
{
    if (project.isSharedWith(group))
        return false;
    MongoRoleFunctions::addRoleToGroup(project.roleName, group, client);
    return updateProject(project, "$push", field::Groups, group.groupId, client);
}

bool removeGroupFromProject(const Group& group, const Project& project, const mongo::Client& client)
{
    if (!project.isSharedWith(group))
        return false;
    MongoRoleFunctions::removeRoleFromGroup(project.roleName, group, client);
    MongoSessionFunctions::withdrawUnreachedProjects(group.users, client);
    return updateProject(project, "$pull", field::Groups, group.groupId, client);
}

bool removeProject(const Project& project, const mongo::Client& client)
{
    MongoRoleFunctions::dropRole(project.roleName, client);
    for (const char* suffix : c_projectCollectionSuffixes)
        client.getDatabase(c_projectsDatabase).getCollection(project.collectionName + suffix).drop();
    return c_projects.open(client).deleteOne(bson::document(field::ID, project.id)) == 1;
}

void removeUnreachableProjects(const User& owner, const mongo::Client& client)
{
    const auto isSomebodyElse = [&](const User& member) { return member.userId != owner.userId; };
    const auto isReachedByOthers = [&](const Project& project) {
        return std::ranges::any_of(project.groups,
                                   [&](const Group& group) { return std::ranges::any_of(group.users, isSomebodyElse); });
    };
    for (const Project& project : getOwnedProjects(owner, client))
        if (project.isWaitingForOwner() && !project.givenBy.roleName.empty())
            storeOwners(project, project.givenBy, nullptr, client); // never taken, so still the giver's in storage
        else if (!isReachedByOthers(project))
            removeProject(project, client);
    // What the account gave and was never taken is still its own: its new owner never had it. Left behind, each such
    // gift would keep its bytes for nobody, and a deleted account would give back room that it never freed.
    for (const Project& gift : getUntakenGiftsOf(owner, client))
        if (!isReachedByOthers(gift))
            removeProject(gift, client);
}

std::string projectsToJson(const std::vector<Project>& projects)
{
    std::vector<ProjectInformation> list;
    std::ranges::transform(projects, std::back_inserter(list), &Project::getProjectInformation);
    return JsonDocument().add(keys::credentials::List, list).toJson();
}

} // namespace bv::credentials::MongoProjectFunctions
