/*
 * Fixes the texts by which clients and services address the credential service: the first
 * namespace has the values of a request's "action" member, the second the names of other JSON
 * members in requests and replies. The texts are what travels between processes, so a constant can
 * be renamed freely, but a changed text breaks every peer built with the old one. Some texts occur
 * in both namespaces, where only their place in the message tells them apart.
 */
#pragma once

// The credential service's requests. Login.h has the proof of login that most of them need, and
// docs/accounts.md their members and replies.

namespace bv::actions::credentials {

/// These need no proof of login.
inline constexpr char Register[] = "Register";
inline constexpr char Login[] = "Login";
// Begins with the whole text of Login, so a receiver must compare complete action texts, not
// prefixes.
inline constexpr char LoginAdmin[] = "LoginAdmin";
inline constexpr char RefreshSignOnToken[] = "SSO.Token.Refresh";
inline constexpr char ValidateSignOnToken[] = "SSO.Token.Validate";

/// With the name and the password of the login's database user.
inline constexpr char RefreshSession[] = "RefreshSession";

inline constexpr char GenerateAccessToken[] = "Token.Generate";
inline constexpr char GetUserData[] = "GetUserData";
inline constexpr char GetAllUsers[] = "GetAllUsers";
inline constexpr char GetAllUserCount[] = "GetAllUserCount";
// Constant and text differ here and in the next line: "ChangeUserUsername" is this request, while
// "ChangeUsername" is the separate one below.
inline constexpr char ChangeOwnUsername[] = "ChangeUserUsername";
inline constexpr char ChangeOwnPassword[] = "ChangeUserPassword";
inline constexpr char ChangeUsername[] = "ChangeUsername";
inline constexpr char ChangePassword[] = "ChangePassword";
inline constexpr char DeleteUser[] = "DeleteUser";

inline constexpr char CreateGroup[] = "CreateGroup";
inline constexpr char GetGroupData[] = "GetGroupData";
inline constexpr char GetAllUserGroups[] = "GetAllUserGroups";
inline constexpr char GetAllGroups[] = "GetAllGroups";
inline constexpr char GetAllGroupCount[] = "GetAllGroupCount";
inline constexpr char ChangeGroupName[] = "ChangeGroupName";
inline constexpr char ChangeGroupOwner[] = "ChangeGroupOwner";
inline constexpr char AddUserToGroup[] = "AddUserToGroup";
inline constexpr char RemoveUserFromGroup[] = "RemoveUserFromGroup";
// Also the start of "RemoveGroupFromProject"; matched as a prefix, it would take a request that
// only withdraws a group from a project for this one.
inline constexpr char RemoveGroup[] = "RemoveGroup";

inline constexpr char GetFilter[] = "GetFilter";
inline constexpr char CreateProject[] = "CreateProject";
inline constexpr char ProjectOpened[] = "Project.OpenNew";
inline constexpr char UpdateAdditionalProjectInfo[] = "UpdateAdditionalProjectInfo";
inline constexpr char GetProjectData[] = "GetProjectData";
inline constexpr char GetAllProjectsInfo[] = "GetAllProjectsInfo";
inline constexpr char GetAllUserProjects[] = "GetAllUserProjects";
inline constexpr char GetAllProjects[] = "GetAllProjects";
inline constexpr char GetAllProjectCount[] = "GetAllProjectCount";
inline constexpr char GetAllGroupProjects[] = "GetAllGroupProjects";
inline constexpr char ChangeProjectName[] = "ChangeProjectName";
inline constexpr char ChangeProjectOwner[] = "ChangeProjectOwner";
inline constexpr char AddGroupToProject[] = "AddGroupToProject";
inline constexpr char RemoveGroupFromProject[] = "RemoveGroupFromProject";
inline constexpr char RemoveProject[] = "RemoveProject";
inline constexpr char CollectionExists[] = "Collection.Exists";

} // namespace bv::actions::credentials

namespace bv::keys::credentials {

/// A refusal has Error, with the value 1, and login::ErrorDescription.
inline constexpr char Error[] = "error";
inline constexpr char Successful[] = "successful";
// The logger's keys declare the same text separately, so changing one leaves the other as it was.
inline constexpr char LogMessage[] = "LogMessage";

/// Single sign-on.
inline constexpr char SignOnStart[] = "SSO.Start";
inline constexpr char SignOnContinue[] = "SSO.Token.Continue";
// The same text as the Register action, but here it names a member and is not the value of
// "action".
inline constexpr char Registered[] = "Register";

/// Access tokens.
inline constexpr char Token[] = "Token";
// Sent as plain "Key", so searching messages for the constant's name finds nothing.
inline constexpr char PublicKey[] = "Key";
inline constexpr char Validity[] = "Validity";
inline constexpr char Expires[] = "Expires";
inline constexpr char ChallengeID[] = "ChallengeID";
inline constexpr char Challenge[] = "Challenge";
inline constexpr char Signature[] = "Signature";

/// Of requests.
inline constexpr char OldUsername[] = "OldUsername";
inline constexpr char NewUsername[] = "NewUsername";
inline constexpr char NewPassword[] = "NewPassword";
inline constexpr char UsernameToDelete[] = "UsernameToDelete";
inline constexpr char GroupName[] = "GroupName";
inline constexpr char NewGroupName[] = "NewGroupName";
// The text ends in "Username", unlike that of NewProjectOwner, which equals its constant.
inline constexpr char NewGroupOwner[] = "NewGroupOwnerUsername";
inline constexpr char ProjectType[] = "ProjectType";
inline constexpr char ProjectNames[] = "ProjectNames";
inline constexpr char ProjectFilter[] = "ProjectFilter";
inline constexpr char ProjectLimit[] = "ProjectLimit";
inline constexpr char NewProjectName[] = "NewProjectName";
inline constexpr char NewProjectOwner[] = "NewProjectOwner";
// Not interchangeable with login::Collection, whose text is "Collection".
inline constexpr char CollectionName[] = "CollectionName";
inline constexpr char Config[] = "Config";

/// Of the replies that describe accounts and groups. Lists of either hold JSON texts, not objects.
inline constexpr char NameOfUser[] = "username";
inline constexpr char SettingsCollectionName[] = "settingsCollectionName";
inline constexpr char Users[] = "users";
// Differs from the request key "GroupName" only in the case of its first letter, as "username"
// does from login::Username. JSON names are case-sensitive, so a lookup with the request's key
// misses the reply's member.
inline constexpr char NameOfGroup[] = "groupName";
inline constexpr char OwnerUsername[] = "ownerUsername";
inline constexpr char Groups[] = "groups";

/// An array of ProjectInformation objects.
inline constexpr char List[] = "List";
// Shares its text with the action of the same name; a change to one does not carry over to the
// other.
inline constexpr char CollectionExists[] = "Collection.Exists";

} // namespace bv::keys::credentials
