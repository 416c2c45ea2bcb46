/*
 * Answers the requests that create, show, change and remove groups. The handlers that change an
 * existing group first demand proof of the account, then load the group through getOwnGroup or
 * getManagedGroup, which also check who is asking, and hand the change to MongoGroupFunctions. The
 * choice between these two helpers decides whether the administrator may make the change too.
 */
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Catalogue/MongoGroupFunctions.h"
#include "CredentialService/Service/ServiceBase.h"

namespace bv::credentials {

namespace {

// Loads the group that the request names and throws unless the request comes from its owner, so a
// caller that gets a group back needs no further check.
Group getOwnGroup(const Request& request, const mongo::Client& client)
{
    Group group = request.getGroup(client);
    if (!request.isFrom(group.ownerUserId))
        throw std::runtime_error(
            "The logged in user is not the owner of this group! He cannot make the requested changes!");
    return group;
}

/// For the changes that the administrator may make, too.
Group getManagedGroup(const Request& request, const mongo::Client& client)
{
    return request.isAdministrator ? request.getGroup(client) : getOwnGroup(request, client);
}

} // namespace

std::string ServiceBase::handleCreateGroup(const Request& request)
{
    // The group is read back under the name that createGroup returns, not under the one in the
    // request, so the reply shows what was stored.
    const std::string name =
        MongoGroupFunctions::createGroup(request.getText(keys::credentials::GroupName), request.getAccount(), client());
    return MongoGroupFunctions::groupToJson(MongoGroupFunctions::getGroupDataByName(name, client()));
}

std::string ServiceBase::handleGetGroupData(const Request& request)
{
    return MongoGroupFunctions::groupToJson(request.getGroup(client()));
}

std::string ServiceBase::handleGetAllUserGroups(const Request& request)
{
    // The ID comes from the checked login and not from a member of the request, so nobody can ask
    // for another user's groups here.
    return MongoGroupFunctions::groupsToJson(MongoGroupFunctions::getAllUserGroups(request.user.userId, client()));
}

std::string ServiceBase::handleGetAllGroups(const Request&)
{
    return MongoGroupFunctions::groupsToJson(MongoGroupFunctions::getAllGroups(client()));
}

std::string ServiceBase::handleGetAllGroupCount(const Request&)
{
    return std::to_string(MongoGroupFunctions::getAllGroupCount(client()));
}

std::string ServiceBase::handleChangeGroupName(const Request& request)
{
    // Comes before the group is loaded, so a login without this proof learns nothing about the
    // group.
    request.requireAccountProof("rename a group");
    const Group group = getManagedGroup(request, client());
    return successReply(
        MongoGroupFunctions::changeGroupName(group, request.getText(keys::credentials::NewGroupName), client()));
}

std::string ServiceBase::handleChangeGroupOwner(const Request& request)
{
    request.requireAccountProof("give a group away");
    // An unknown new owner is to fail here, before the group is touched.
    const User newOwner =
        MongoUserFunctions::getUserByName(request.getText(keys::credentials::NewGroupOwner), client());
    return successReply(MongoGroupFunctions::changeGroupOwner(getManagedGroup(request, client()), newOwner, client()));
}

std::string ServiceBase::handleAddUserToGroup(const Request& request)
{
    request.requireAccountProof("add a member to a group");
    // Membership is the owner's matter: unlike getManagedGroup, this helper makes no exception for
    // the administrator.
    const Group group = getOwnGroup(request, client());
    const User user = MongoUserFunctions::getUserByName(request.getText(keys::login::Username), client());
    return successReply(MongoGroupFunctions::addUserToGroup(user, group, client()));
}

std::string ServiceBase::handleRemoveUserFromGroup(const Request& request)
{
    request.requireAccountProof("remove a member from a group");
    // A member who is not the owner cannot leave the group through this action, because the owner
    // check applies whoever is to be removed.
    const Group group = getOwnGroup(request, client());
    const User user = MongoUserFunctions::getUserByName(request.getText(keys::login::Username), client());
    return successReply(MongoGroupFunctions::removeUserFromGroup(user, group, client()));
}

std::string ServiceBase::handleRemoveGroup(const Request& request)
{
    request.requireAccountProof("remove a group");
    // getManagedGroup throws before removeGroup runs if the sender is neither the owner nor the
    // administrator.
    return successReply(MongoGroupFunctions::removeGroup(getManagedGroup(request, client()), client()));
}

} // namespace bv::credentials
