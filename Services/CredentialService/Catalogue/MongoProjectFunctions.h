#pragma once

#include "BVCore/Project/ProjectFilterData.h"
#include "CredentialService/Catalogue/Project.h"
#include "CredentialService/Database/Layout.h"

/// The catalogue of projects. These functions check no rights, and return false when there was nothing to change.
namespace bv::credentials::MongoProjectFunctions {

/// Throws the database's error for a name that is in use. The collections come into being with their first documents.
Project createProject(const std::string& projectName, const std::string& projectType, const User& creator,
                      const mongo::Client& client);

/// Throws "Project was not found".
Project getProjectData(const std::string& projectName, const mongo::Client& client);

int64_t getAllProjectCount(const mongo::Client& client);
bool collectionExists(const std::string& collectionName, const mongo::Client& client);

void updateLastAccessTime(const std::string& projectName, const mongo::Client& client);

/// Takes the tags and the project group.
void updateAdditionalProjectInfo(const Project& project, const ProjectInformation& information,
                                 const mongo::Client& client);

/// Both update the record too, and throw when nothing changes. A new owner is given the project only when it fits in
/// what she may store and own.
void changeProjectName(Project& project, const std::string& newName, const mongo::Client& client);

/// How the storage of a project that changes hands moves to its new owner.
enum class Handover {
    /// At once: the administrator's decision.
    Now,
    /// When she takes it (`takeProject`). Until then it counts for the account that held it, so that nobody fills
    /// another account's storage by giving her a project and writing into it through a group.
    WhenTaken,
};
void changeProjectOwner(Project& project, const User& newOwner, Handover handover, const mongo::Client& client);

/// Moves a project that was given to its owner, and not taken yet, into her storage; she takes it by opening or
/// sharing it. Throws, and leaves it as it was, when it does not fit there. Whoever holds the project's role until then
/// (the giver) loses it, with the project logins of his logins, as a group's member does whom the project leaves.
void takeProject(Project& project, const mongo::Client& client);

bool addGroupToProject(const Group& group, const Project& project, const mongo::Client& client);
/// The group's members that no longer reach the project lose it in the project logins of their logins too.
bool removeGroupFromProject(const Group& group, const Project& project, const mongo::Client& client);

/// With its role and its collections.
bool removeProject(const Project& project, const mongo::Client& client);
/// For an account that is about to be removed: its projects that no other account reaches through a group go with it.
/// Those that another member of a group can still reach stay, and take no more room until the administrator gives them
/// to an account. Those given to it and never taken go back to their givers.
void removeUnreachableProjects(const User& owner, const mongo::Client& client);

std::string projectsToJson(const std::vector<Project>& projects);

/// Those that the user can access, that pass the filter, and whose name contains the text in either case. In the
/// filter, an empty text stands for a value that is not set. A limit below 1 is none.
std::vector<Project> getAllUserProjects(const User& user, const ProjectFilterData& filter, const std::string& nameText,
                                        int32_t limit, const mongo::Client& client);

/// Those whose name contains the text as it is.
std::vector<Project> getAllProjects(const std::string& nameText, int32_t limit, const mongo::Client& client);

std::vector<Project> getAllGroupProjects(const std::string& groupId, const mongo::Client& client);
std::vector<Project> getOwnedProjects(const User& owner, const mongo::Client& client);
/// The projects that the account gave away and that their new owners have not taken yet.
std::vector<Project> getUntakenGiftsOf(const User& giver, const mongo::Client& client);
std::vector<Project> getProjectsInfo(const std::vector<std::string>& projectNames, const mongo::Client& client);

/// The values that occur among the projects that the user can access.
ProjectFilterData getProjectFilterOptions(const User& user, const mongo::Client& client);

} // namespace bv::credentials::MongoProjectFunctions
