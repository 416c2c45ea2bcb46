#pragma once

#include "BVCore/Project/ProjectInformation.h"
#include "CredentialService/Catalogue/Group.h"

namespace bv::credentials {

/// An entry of the project catalogue, as it was when it was read.
struct Project {
    bson::ObjectId id;
    std::string projectName;
    std::string projectType;
    std::string roleName;
    std::string collectionName;

    /// The owner. Of an account that has been removed, only the ID is left.
    User creator;

    /// Of a project that was given away and that its new owner has not taken yet, the account that gave it; of others,
    /// nobody (an empty ID). That account still holds the project's role, so the project counts for it.
    User givenBy;

    /// Those that it is shared with.
    std::vector<Group> groups;

    std::list<std::string> tags;
    std::string projectGroup;
    int32_t version = -1;
    bson::Date creationTime;
    bson::Date lastAccessTime;
    bson::Date lastModifiedTime;

    static Project importData(bson::View document, RecordCache& records);

    ProjectInformation getProjectInformation() const;
    bool isSharedWith(const Group& group) const;

    /// As its owner, or through a group.
    bool isAccessibleTo(const User& user) const;

    bool isWaitingForOwner() const { return !givenBy.userId.empty(); }
    /// The account whose storage the project counts toward: the one that holds its role.
    const User& getHolder() const { return isWaitingForOwner() ? givenBy : creator; }
};

} // namespace bv::credentials
