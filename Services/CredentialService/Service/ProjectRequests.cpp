/*
 * Answers the requests that read, change, share and open projects. A handler takes its members
 * from the Request, looks up what they name, checks the sender where the action calls for it, and
 * leaves the database work to MongoProjectFunctions. A refusal is thrown as std::runtime_error
 * before the write, and dispatchAction turns it into the error reply. dispatchAction also holds
 * the request lock around the handlers, which all share the one database client. The helpers in
 * the unnamed namespace build on each other, from finding a project by name up to the owner's and
 * the administrator's rights.
 */
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCore/Service/ReturnMessage.h"
#include "CredentialService/Accounts/MongoSessionFunctions.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Catalogue/MongoProjectFunctions.h"
#include "CredentialService/Catalogue/NameRules.h"
#include "CredentialService/Database/GeneratedName.h"
#include "CredentialService/Service/ServiceBase.h"

namespace bv::credentials {

namespace {

// Checks no rights, so a caller that must restrict access does it on the returned project. A
// missing name is logged and looked up as an empty one.
Project getNamedProject(const Request& request, const mongo::Client& client)
{
    return MongoProjectFunctions::getProjectData(request.getText(keys::login::ProjectName), client);
}

Project getOwnProject(const Request& request, const mongo::Client& client)
{
    Project project = getNamedProject(request, client);
    // isFrom is false for an empty user id, so the administrator, who has no account, is refused
    // here even if the project had no creator id.
    if (!request.isFrom(project.creator.userId))
        throw std::runtime_error(
            "The logged in user is not the owner of this Project! He cannot make the requested changes!");
    return project;
}

/// For the changes that the administrator may make, too.
Project getManagedProject(const Request& request, const mongo::Client& client)
{
    // The administrator must bypass getOwnProject, because he has no user id that could match the
    // creator's.
    return request.isAdministrator ? getNamedProject(request, client) : getOwnProject(request, client);
}

void demandAccess(const User& user, const Project& project)
{
    if (!project.isAccessibleTo(user))
        throw std::runtime_error("The logged in user has no access to this Project!");
}

std::string informationReply(const Project& project)
{
    return ReturnMessage::toJson(ReturnMessage::Ok, project.getProjectInformation().toJson());
}

/// A project given to the requesting account becomes hers when she first uses it as its owner.
void takeIfGiven(const Request& request, Project& project, const mongo::Client& client)
{
    // Someone who merely has access, such as through a group, passes without a write and without
    // an error. For the owner the call is made at each use, not only at the first.
    if (request.isFrom(project.creator.userId))
        MongoProjectFunctions::takeProject(project, client);
}

} // namespace

std::string ServiceBase::handleGetFilter(const Request& request)
{
    // The user is passed as it stands, not through getAccount, so the administrator's empty user
    // is not refused here.
    return ReturnMessage::toJson(ReturnMessage::Ok,
                                 MongoProjectFunctions::getProjectFilterOptions(request.user, client()).toJson());
}

std::string ServiceBase::handleCreateProject(const Request& request)
{
    // A project needs an account as its creator, so getAccount throws "User not found" for the
    // administrator. The arguments are evaluated before the call, so nothing has been created by
    // then.
    return informationReply(MongoProjectFunctions::createProject(request.getText(keys::login::ProjectName),
                                                                 request.getText(keys::credentials::ProjectType),
                                                                 request.getAccount(), client()));
}

std::string ServiceBase::handleAuthorizeSession(const Request& request)
{
    Project project = getNamedProject(request, client());
    // Access is checked before the project is taken, so a refused request changes nothing.
    // getAccount makes this an action for accounts only; the administrator gets "User not found".
    demandAccess(request.getAccount(), project);
    takeIfGiven(request, project, client());
    return ReturnMessage::toJson(
        ReturnMessage::Ok, JsonDocument()
                               .add(keys::login::Username, request.user.userName)
                               .add(keys::login::Collection, project.collectionName)
                               .add(keys::credentials::ProjectType, project.projectType)
                               .add(keys::credentials::SettingsCollectionName, request.user.settingsCollectionName));
}

std::string ServiceBase::handleCreateProjectLogin(const Request& request)
{
    // Made for one login, with which it ends; the account's own password would leave nothing to end it with.
    const std::string sessionName = request.getText(keys::login::LoggedInUsername);
    // The session is looked up only when the request did not come with the account's own proof,
    // since the first condition already decides the other case.
    if (request.isAccountProof || !MongoSessionFunctions::isSession(sessionName, client()))
        throw std::runtime_error("A project login is made only for the database user of a login");
    Project project = getNamedProject(request, client());
    demandAccess(request.getAccount(), project);
    // The client states the collection it expects, under the same key with which
    // handleAuthorizeSession returns it. If the project name now leads to another collection, no
    // login is made for it.
    if (project.collectionName != request.getText(keys::login::Collection))
        throw std::runtime_error("The project's collection is not the one named");
    takeIfGiven(request, project, client());

    // The password is kept in a variable because it is needed twice: to create the login, and in
    // the reply, from which the client learns it.
    const std::string password = generateRandomHex(24);
    const std::string name =
        MongoSessionFunctions::createProjectLogin(sessionName, project.roleName, password, client());
    return ReturnMessage::toJson(
        ReturnMessage::Ok,
        JsonDocument().add(keys::login::DatabaseUsername, name).add(keys::login::DatabasePassword, password));
}

std::string ServiceBase::handleEndProjectLogin(const Request& request)
{
    // Both names go into the call, the login's and the project login's, so that one login cannot
    // end what belongs to another. A false result becomes an error reply.
    if (!MongoSessionFunctions::endProjectLogin(request.getText(keys::login::LoggedInUsername),
                                                request.getText(keys::login::DatabaseUsername), client()))
        throw std::runtime_error("The project login is not one of this login");
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

std::string ServiceBase::handleProjectOpened(const Request& request)
{
    // The time of the last access orders other users' project lists, so only those who may open the project set it.
    const Project project = getNamedProject(request, client());
    // The administrator has an empty user, which could not pass as one with access, so the check
    // is left out for him.
    if (!request.isAdministrator)
        demandAccess(request.user, project);
    // The name comes from the project that was found, not from the request's text.
    MongoProjectFunctions::updateLastAccessTime(project.projectName, client());
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

std::string ServiceBase::handleUpdateAdditionalProjectInfo(const Request& request)
{
    // The project is named inside the Config object here, not by the ProjectName member, which is
    // why getNamedProject is not used. Access is enough for this change; ownership is not asked
    // for.
    const ProjectInformation information(json::getObject(request.members, keys::credentials::Config));
    const Project project = MongoProjectFunctions::getProjectData(information.getProjectName(), client());
    if (!request.isAdministrator)
        demandAccess(request.user, project);

    MongoProjectFunctions::updateAdditionalProjectInfo(project, information, client());
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

std::string ServiceBase::handleGetProjectData(const Request& request)
{
    // A std::runtime_error, such as one from the lookup, is answered with a failed ReturnMessage,
    // the same kind of reply as a success. Other exceptions go on to dispatchAction and its error
    // object.
    try {
        return informationReply(getNamedProject(request, client()));
    } catch (const std::runtime_error& error) {
        return ReturnMessage::failed(error.what()).toJson();
    }
}

std::string ServiceBase::handleGetAllProjectsInfo(const Request& request)
{
    // The loop below appends to the list it walks, so the count of typed names is fixed first and
    // appended ones are not visited. With A and B typed, and A stored as C, the list becomes A, B,
    // C. A name that is stored as typed adds nothing.
    std::vector<std::string> names = json::getStringVector(request.members, keys::credentials::ProjectNames);
    // Each as it was typed, and as a project of that name is stored.
    for (size_t index = 0, typed = names.size(); index < typed; ++index)
        if (std::string stored = storedProjectNameOf(names[index]); stored != names[index])
            names.push_back(std::move(stored));
    return MongoProjectFunctions::projectsToJson(MongoProjectFunctions::getProjectsInfo(names, client()));
}

std::string ServiceBase::handleGetAllUserProjects(const Request& request)
{
    // Without a Config member the filter keeps its default state. A missing limit is read as 0
    // without a log entry, whereas a missing filter text is logged and read as empty.
    ProjectFilterData filter;
    if (request.has(keys::credentials::Config))
        filter.setFromJsonObject(json::getObject(request.members, keys::credentials::Config));

    return MongoProjectFunctions::projectsToJson(MongoProjectFunctions::getAllUserProjects(
        request.user, filter, request.getText(keys::credentials::ProjectFilter),
        request.getOptionalInt(keys::credentials::ProjectLimit), client()));
}

std::string ServiceBase::handleGetAllProjects(const Request& request)
{
    return MongoProjectFunctions::projectsToJson(
        MongoProjectFunctions::getAllProjects(request.getText(keys::credentials::ProjectFilter),
                                              request.getOptionalInt(keys::credentials::ProjectLimit), client()));
}

std::string ServiceBase::handleGetAllProjectCount(const Request&)
{
    // The reply is the bare number as text, such as "12" for twelve projects, not an object with
    // members.
    return std::to_string(MongoProjectFunctions::getAllProjectCount(client()));
}

std::string ServiceBase::handleGetAllGroupProjects(const Request& request)
{
    // The name serves only to find the group, and the projects are then searched by its id. An
    // unknown group throws before the search.
    const Group group = request.getGroup(client());
    return MongoProjectFunctions::projectsToJson(MongoProjectFunctions::getAllGroupProjects(group.groupId, client()));
}

std::string ServiceBase::handleChangeProjectName(const Request& request)
{
    // Asked first, so that a request made with only a login's database user is refused before the
    // database is read.
    request.requireAccountProof("rename a project");
    Project project = getManagedProject(request, client());
    MongoProjectFunctions::changeProjectName(project, request.getText(keys::credentials::NewProjectName), client());
    return informationReply(project);
}

std::string ServiceBase::handleChangeProjectOwner(const Request& request)
{
    request.requireAccountProof("give a project away");
    Project project = getManagedProject(request, client());
    // The new owner is looked up before anything is written, so a failing lookup leaves the
    // project with its present owner.
    const User newOwner =
        MongoUserFunctions::getUserByName(request.getText(keys::credentials::NewProjectOwner), client());
    // The administrator's handover is complete at once. An owner's waits until the recipient uses
    // the project: handleAuthorizeSession, handleCreateProjectLogin and handleAddGroupToProject
    // then call takeProject.
    const auto handover =
        request.isAdministrator ? MongoProjectFunctions::Handover::Now : MongoProjectFunctions::Handover::WhenTaken;
    MongoProjectFunctions::changeProjectOwner(project, newOwner, handover, client());
    return informationReply(project);
}

std::string ServiceBase::handleAddGroupToProject(const Request& request)
{
    request.requireAccountProof("share a project");
    const Group group = request.getGroup(client());
    // Two conditions must hold: the sender belongs to the group, and, further down, owns the
    // project. Owning it does not allow sharing it with a group she is not in.
    if (!group.hasMember(request.user))
        throw std::runtime_error(
            "The logged in user is not a member of this group! He cannot make the requested changes!");
    // Whom a project is shared with is its owner's decision, so a given project is hers from then on.
    Project project = getOwnProject(request, client());
    // getOwnProject has already proved the ownership, so the test in takeIfGiven is not needed.
    // Taking comes before sharing, so a failure to take it leaves the groups unchanged.
    MongoProjectFunctions::takeProject(project, client());
    return successReply(MongoProjectFunctions::addGroupToProject(group, project, client()));
}

std::string ServiceBase::handleRemoveGroupFromProject(const Request& request)
{
    request.requireAccountProof("stop sharing a project");
    const Group group = request.getGroup(client());
    // Unlike when adding, membership is not asked for, so an owner who has left the group can
    // still withdraw her project from it.
    return successReply(
        MongoProjectFunctions::removeGroupFromProject(group, getOwnProject(request, client()), client()));
}

std::string ServiceBase::handleRemoveProject(const Request& request)
{
    request.requireAccountProof("remove a project");
    // The rights are checked while the argument is evaluated, so a refusal throws before
    // removeProject runs. A false result is no error but the reply {"successful": false}.
    return successReply(MongoProjectFunctions::removeProject(getManagedProject(request, client()), client()));
}

std::string ServiceBase::handleCollectionExists(const Request& request)
{
    // A collection that does not exist is an ordinary answer with the value false, not a failure.
    const bool exists =
        MongoProjectFunctions::collectionExists(request.getText(keys::credentials::CollectionName), client());
    return JsonDocument().add(keys::credentials::CollectionExists, exists).toJson();
}

} // namespace bv::credentials
