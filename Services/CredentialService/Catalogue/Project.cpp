/*
 * Turns a catalogue document into a Project and answers questions about it. Import resolves the
 * owner, the giver and the groups through the record cache that the caller passes in, so projects
 * read with one cache share its lookups. The result holds copies, and the later checks and the
 * conversion for the client work on these alone, without asking the database.
 */
#include "CredentialService/Catalogue/Project.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Time/DateTime.h"
#include "CredentialService/Catalogue/RecordCache.h"

#include <algorithm>

namespace bv::credentials {

Project Project::importData(bson::View document, RecordCache& records)
{
    Project project;
    project.id = document[field::ID].getObjectId();
    project.projectName = document[field::ProjectName].getString();
    project.roleName = document[field::ProjectRole].getString();
    project.collectionName = document[field::Collection].getString();
    project.creationTime = document[field::CreatedOn].getDate();
    project.lastAccessTime = document[field::LastAccessedOn].getDate();
    // A document without this date gets the moment of reading, so two reads of it give different
    // times.
    project.lastModifiedTime = document[field::LastModifiedOn].getOr(bson::Date{DateTime::msSinceEpoch()});

    const bson::Element type = document[field::ProjectType];
    project.projectType = type.is(bson::Type::String) ? type.getString() : "Development";
    if (const bson::Element version = document[field::Version]; version.is(bson::Type::Int32))
        project.version = version.getInt32();

    if (const bson::Element tags = document[field::Tags]; tags.is(bson::Type::Array))
        project.tags = tags.get<std::list<std::string>>();
    else if (tags)
        BV_LOG_ERROR("Invalid tags format");

    if (const bson::Element category = document[field::ProjectGroup]; category.is(bson::Type::String))
        project.projectGroup = category.getString();
    else if (category)
        BV_LOG_ERROR("Invalid category format");

    // The ID goes in first. A record that is found replaces the whole user; otherwise the ID stays
    // and the other fields keep their defaults.
    project.creator.userId = document[field::CreatedBy].getString();
    if (const auto& owner = records.findUser(project.creator.userId))
        project.creator = *owner;
    // Without a text here the giver's ID stays empty, which isWaitingForOwner() takes as not given
    // away.
    if (const bson::Element giver = document[field::GivenBy]; giver.is(bson::Type::String)) {
        project.givenBy.userId = giver.getString();
        if (const auto& account = records.findUser(project.givenBy.userId))
            project.givenBy = *account;
    }
    // A group that is not found is dropped, so the list can be shorter than the stored one.
    for (const bson::Element& id : document[field::Groups].getArray()) {
        if (const auto& group = records.findGroup(id.getString()))
            project.groups.push_back(*group);
    }
    return project;
}

ProjectInformation Project::getProjectInformation() const
{
    ProjectInformation information;
    information.setVersion(version);
    information.setProjectName(projectName);
    information.setProjectType(projectType);
    information.setUserName(creator.userName);
    information.setCollectionName(collectionName);
    information.setCreationTime(creationTime.millisecondsSinceEpoch);
    information.setLastAccessTime(lastAccessTime.millisecondsSinceEpoch);
    information.setLastModifiedTime(lastModifiedTime.millisecondsSinceEpoch);
    information.setTags(tags);
    information.setProjectGroup(projectGroup);
    for (const Group& group : groups)
        information.addUserGroup(group.groupName);
    return information;
}

bool Project::isSharedWith(const Group& group) const
{
    // Compares IDs, so a renamed group still matches.
    return std::ranges::count(groups, group.groupId, &Group::groupId) > 0;
}

bool Project::isAccessibleTo(const User& user) const
{
    // Membership is judged by the groups as they were at import.
    return creator.userId == user.userId ||
           std::ranges::any_of(groups, [&](const Group& group) { return group.hasMember(user); });
}

} // namespace bv::credentials
