/*
 * Maps the name of an action to its handler and to the kind of sender that may ask for it.
 * handleAction looks the row up, checks the connection, the credentials and the administrator's
 * right in that order, and only then calls the handler. checkCredentials fills in the request on
 * the way, so handlers find the account or the administrator's flag already set. A new action
 * needs a row here, and the sender named in that row decides which of these checks it gets.
 */
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Actions/Service.h"
#include "CredentialService/Service/ServiceBase.h"

#include <algorithm>

namespace bv::credentials {

struct ServiceBase::Action {
    /// Who may ask. Rights that depend on a group or a project are its handler's matter.
    /// BackEndForLogin: a service of the back end, acting for a login whose proof the request carries.
    enum Sender { Anybody, BackEnd, BackEndForLogin, LoggedIn, Administrator };

    // Compared with the whole requested name, including upper and lower case.
    const char* name;
    Sender sender;
    // A pointer to a member function, which handleAction calls on its own service object.
    std::string (ServiceBase::*handle)(const Request&);

    /// Tells others what only the administrator can do.
    const char* privilege = "";
};

// Returns null for an unknown name. The table is static, so the pointer stays valid after the
// return.
const ServiceBase::Action* ServiceBase::findAction(const std::string& name)
{
    using namespace actions::credentials;
    using enum Action::Sender;
    // Rows marked Anybody reach their handler without checkCredentials, so such a handler must not
    // rely on request.user and has to check by itself whatever proof it needs. LoggedIn also lets
    // the administrator in, for whom checkCredentials sets isAdministrator but leaves request.user
    // as it was. An Administrator row needs its privilege text, as the refusal is built from it.
    static constexpr Action table[] = {
        {Register, Anybody, &ServiceBase::handleRegister},
        {Login, Anybody, &ServiceBase::handleLogIn},
        {LoginAdmin, Anybody, &ServiceBase::handleLogInAdmin},
        {RefreshSignOnToken, Anybody, &ServiceBase::handleRefreshSignOnToken},
        {ValidateSignOnToken, Anybody, &ServiceBase::handleValidateSignOnToken},
        {RefreshSession, Anybody, &ServiceBase::handleRefreshSession},
        {GenerateAccessToken, LoggedIn, &ServiceBase::handleGenerateAccessToken},

        {actions::logger::SetGlobal, BackEnd, &ServiceBase::handleSetLogFlags},
        {actions::service::GetSystemInformation, Administrator, &ServiceBase::handleGetSystemInformation,
         "request system information"},

        {GetUserData, LoggedIn, &ServiceBase::handleGetUserData},
        {GetAllUsers, LoggedIn, &ServiceBase::handleGetAllUsers},
        {GetAllUserCount, LoggedIn, &ServiceBase::handleGetAllUserCount},
        {ChangeOwnUsername, LoggedIn, &ServiceBase::handleChangeOwnUsername},
        {ChangeOwnPassword, LoggedIn, &ServiceBase::handleChangeOwnPassword},
        {ChangeUsername, Administrator, &ServiceBase::handleChangeUsername, "change the username of an arbitrary user"},
        {ChangePassword, Administrator, &ServiceBase::handleChangePassword, "change the password of an arbitrary user"},
        {DeleteUser, LoggedIn, &ServiceBase::handleDeleteUser},

        {CreateGroup, LoggedIn, &ServiceBase::handleCreateGroup},
        {GetGroupData, LoggedIn, &ServiceBase::handleGetGroupData},
        {GetAllUserGroups, LoggedIn, &ServiceBase::handleGetAllUserGroups},
        {GetAllGroups, Administrator, &ServiceBase::handleGetAllGroups, "retrieve a list of all groups"},
        {GetAllGroupCount, LoggedIn, &ServiceBase::handleGetAllGroupCount},
        {ChangeGroupName, LoggedIn, &ServiceBase::handleChangeGroupName},
        {ChangeGroupOwner, LoggedIn, &ServiceBase::handleChangeGroupOwner},
        {AddUserToGroup, LoggedIn, &ServiceBase::handleAddUserToGroup},
        {RemoveUserFromGroup, LoggedIn, &ServiceBase::handleRemoveUserFromGroup},
        {RemoveGroup, LoggedIn, &ServiceBase::handleRemoveGroup},

        {GetFilter, LoggedIn, &ServiceBase::handleGetFilter},
        {CreateProject, LoggedIn, &ServiceBase::handleCreateProject},
        {actions::login::AuthorizeSession, LoggedIn, &ServiceBase::handleAuthorizeSession},
        {actions::login::CreateProjectLogin, BackEndForLogin, &ServiceBase::handleCreateProjectLogin},
        {actions::login::EndProjectLogin, BackEndForLogin, &ServiceBase::handleEndProjectLogin},
        {ProjectOpened, LoggedIn, &ServiceBase::handleProjectOpened},
        {UpdateAdditionalProjectInfo, LoggedIn, &ServiceBase::handleUpdateAdditionalProjectInfo},
        {GetProjectData, LoggedIn, &ServiceBase::handleGetProjectData},
        {GetAllProjectsInfo, LoggedIn, &ServiceBase::handleGetAllProjectsInfo},
        {GetAllUserProjects, LoggedIn, &ServiceBase::handleGetAllUserProjects},
        {GetAllProjects, Administrator, &ServiceBase::handleGetAllProjects, "retrieve a list of all projects"},
        {GetAllProjectCount, LoggedIn, &ServiceBase::handleGetAllProjectCount},
        {GetAllGroupProjects, LoggedIn, &ServiceBase::handleGetAllGroupProjects},
        {ChangeProjectName, LoggedIn, &ServiceBase::handleChangeProjectName},
        {ChangeProjectOwner, LoggedIn, &ServiceBase::handleChangeProjectOwner},
        {AddGroupToProject, LoggedIn, &ServiceBase::handleAddGroupToProject},
        {RemoveGroupFromProject, LoggedIn, &ServiceBase::handleRemoveGroupFromProject},
        {RemoveProject, LoggedIn, &ServiceBase::handleRemoveProject},
        {CollectionExists, LoggedIn, &ServiceBase::handleCollectionExists},
    };
    // The search compares the name member of each row and stops at the first match, so a second
    // row with the same name would never be reached.
    const Action* found = std::ranges::find(table, name, &Action::name);
    return found != std::end(table) ? found : nullptr;
}

// The request is taken by value because checkCredentials writes the result of the login into it.
std::string ServiceBase::handleAction(const std::string& name, Request request, MessageType type)
{
    const Action* action = findAction(name);
    // An unknown name is treated like an action for logged in users. Without valid credentials the
    // sender gets the refusal of checkCredentials and does not learn whether the action exists.
    const Action::Sender sender = action ? action->sender : Action::LoggedIn;

    // Comes before the credentials, so a refused connection costs neither a password check nor one
    // of the throttle's attempts.
    const bool fromBackEnd = sender == Action::BackEnd || sender == Action::BackEndForLogin;
    if (fromBackEnd && type == MessageType::ExecuteOneWayTls)
        throw std::runtime_error("This action needs a client certificate.");
    // BackEnd is left out because such a request acts for no account; the connection check above
    // is what it has to pass.
    if (sender == Action::LoggedIn || sender == Action::Administrator || sender == Action::BackEndForLogin)
        checkCredentials(request);
    // The text continues with the row's privilege, for example "Standard users can not retrieve a
    // list of all groups."
    if (sender == Action::Administrator && !request.isAdministrator)
        throw std::runtime_error("The logged in user is not an admin user. Standard users can not " +
                                 std::string(action->privilege) + ".");

    // An unknown action is answered with a plain text and not with an exception.
    return action ? (this->*action->handle)(request) : "ERROR: Unknown action";
}

} // namespace bv::credentials
