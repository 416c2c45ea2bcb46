/*
 * Builds the catalogue's search criteria and turns the documents found into projects. A user's
 * search first turns the owner and group names of the filter into IDs, then joins one criterion
 * for each filter field with the one for access, and runs them as a single query. The filter
 * options go the other way: they collect the distinct values in the projects that the user can
 * reach, and turn the IDs back into names. The remaining queries apply no access criterion.
 */
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "CredentialService/Accounts/MongoUserFunctions.h"
#include "CredentialService/Catalogue/MongoGroupFunctions.h"
#include "CredentialService/Catalogue/MongoProjectFunctions.h"
#include "CredentialService/Catalogue/RecordCache.h"

#include <algorithm>

namespace bv::credentials::MongoProjectFunctions {

namespace {

using Texts = std::list<std::string>;

// Says how a field looks when it is present but unset: an empty text or an empty array.
enum class FieldKind { Text, Array };

// A limit of 0 means no limit to MongoDB. One record cache serves the whole result, so an owner of
// many projects is looked up once.
std::vector<Project> findProjects(bson::View query, int32_t limit, const mongo::Client& client)
{
    return importAll<Project>(c_projects.open(client).find(query, {.limit = limit}), client);
}

// Matches when the user owns the project or when one element of its groups array is among the
// user's groups. Without groups the "$in" list is empty and matches nothing, which leaves
// ownership alone.
bson::Document accessCriterion(const User& user, const std::vector<Group>& groups)
{
    Texts groupIds;
    std::ranges::transform(groups, std::back_inserter(groupIds), &Group::groupId);
    return bson::document("$or", bson::array(bson::document(field::CreatedBy, user.userId),
                                             bson::document(field::Groups, bson::document("$in", groupIds))));
}

// The text is escaped so that it is found literally: "a.b" finds "xa.by" but not "axb". An empty
// text matches every name.
bson::Document nameCriterion(const std::string& text, const char* options)
{
    return bson::document(field::ProjectName, bson::Regex{".*" + String::escapeRegex(text) + ".*", options});
}

// An empty list adds no criterion. Otherwise one of the values must match, and the empty text
// stands for "not set". For a text field, {"", "A"} becomes: in ["A"], or equal to "", or missing.
void addFieldFilter(bson::ArrayBuilder& criteria, const char* key, Texts values, FieldKind kind)
{
    if (values.empty())
        return;

    // The empty text is taken out here, since "$in" with it would miss documents without the
    // field. The list is a copy, so the caller's stays whole.
    const bool acceptsUnset = values.remove("") > 0;
    bson::ArrayBuilder alternatives;
    if (!values.empty())
        alternatives.append(bson::document(key, bson::document("$in", values)));
    if (acceptsUnset) {
        // Comparing an array field with "" would look for an empty element, so the empty array
        // itself is compared.
        alternatives.append(kind == FieldKind::Array ? bson::document(key, bson::document("$eq", bson::array()))
                                                     : bson::document(key, ""));
        alternatives.append(bson::document(key, bson::document("$exists", false)));
    }
    criteria.append(bson::document("$or", alternatives));
}

/// Both leave out unknown names, and keep the empty one.
Texts findOwnerIds(const Texts& names, const mongo::Client& client)
{
    Texts ids;
    for (const std::string& name : names) {
        // The empty name passes through as an empty ID, which addFieldFilter() later reads as "no
        // owner set".
        if (name.empty())
            ids.emplace_back();
        else if (const auto owner = MongoUserFunctions::findUser(field::UserName, name, client))
            ids.push_back(owner->userId);
        else
            BV_LOG_ERROR("Owner user " << name << " specified in the project filter was not found.");
    }
    return ids;
}

// Searches only the groups passed in, which are the user's own, so the name of a foreign group
// counts as unknown. Names must match exactly.
Texts findGroupIds(const Texts& names, const User& user, const std::vector<Group>& groups)
{
    Texts ids;
    for (const std::string& name : names) {
        if (name.empty())
            ids.emplace_back();
        else if (const auto group = std::ranges::find(groups, name, &Group::groupName); group != groups.end())
            ids.push_back(group->groupId);
        else
            BV_LOG_ERROR("User " << user.userName << " is not member of group " << name
                                 << " specified in the project filter.");
    }
    return ids;
}

// For an array field, MongoDB gives the distinct elements, not whole arrays. An error is logged
// and ends the collecting, so the caller gets a shorter or empty list instead of an exception.
Texts getDistinctStrings(bson::View criterion, const char* key, const mongo::Client& client)
{
    Texts texts;
    try {
        for (const bson::Element& value : c_projects.open(client).distinct(key, criterion)) {
            if (value.is(bson::Type::String) && !value.getStringView().empty())
                texts.push_back(value.getString());
        }
    } catch (const std::runtime_error& error) {
        BV_LOG_ERROR("Error getting distinct strings for field \"" << key << "\": " << error.what());
    }
    return texts;
}

} // namespace

std::vector<Project> getAllUserProjects(const User& user, const ProjectFilterData& filter, const std::string& nameText,
                                        int32_t limit, const mongo::Client& client)
{
    BV_LOG_DETAILED("Searching projects of user: " << user.userName);
    // Fetched once, for the group names in the filter as well as for the access criterion.
    const std::vector<Group> groups = MongoGroupFunctions::getAllUserGroups(user.userId, client);
    const Texts ownerIds = findOwnerIds(filter.getOwners(), client);
    const Texts groupIds = findGroupIds(filter.getUserGroups(), user, groups);

    // A list of nothing but unknown names matches nothing. As an empty list, it would match everything.
    if (ownerIds.empty() != filter.getOwners().empty() || groupIds.empty() != filter.getUserGroups().empty())
        return {};

    bson::ArrayBuilder criteria;
    addFieldFilter(criteria, field::ProjectGroup, filter.getProjectGroups(), FieldKind::Text);
    addFieldFilter(criteria, field::ProjectType, filter.getProjectTypes(), FieldKind::Text);
    addFieldFilter(criteria, field::ProjectName, filter.getProjectNames(), FieldKind::Text);
    addFieldFilter(criteria, field::Tags, filter.getTags(), FieldKind::Array);
    addFieldFilter(criteria, field::CreatedBy, ownerIds, FieldKind::Text);
    addFieldFilter(criteria, field::Groups, groupIds, FieldKind::Array);
    // Added whatever the filter holds: filters can only narrow what the user may reach, and
    // "$and", which MongoDB refuses when empty, has at least one entry.
    criteria.append(accessCriterion(user, groups));
    if (!nameText.empty())
        criteria.append(nameCriterion(nameText, "i"));
    return findProjects(bson::document("$and", criteria), limit, client);
}

// Searches the projects of all accounts and, unlike the user's search, heeds case.
std::vector<Project> getAllProjects(const std::string& nameText, int32_t limit, const mongo::Client& client)
{
    return findProjects(nameCriterion(nameText, ""), limit, client);
}

// Equality on an array field matches when one of its elements equals the ID.
std::vector<Project> getAllGroupProjects(const std::string& groupId, const mongo::Client& client)
{
    return findProjects(bson::document(field::Groups, groupId), 0, client);
}

std::vector<Project> getOwnedProjects(const User& owner, const mongo::Client& client)
{
    return findProjects(bson::document(field::CreatedBy, owner.userId), 0, client);
}

std::vector<Project> getUntakenGiftsOf(const User& giver, const mongo::Client& client)
{
    return findProjects(bson::document(field::GivenBy, giver.userId), 0, client);
}

// Names without a project are simply absent from the result, and its order need not follow the
// list.
std::vector<Project> getProjectsInfo(const std::vector<std::string>& projectNames, const mongo::Client& client)
{
    return findProjects(bson::document(field::ProjectName, bson::document("$in", projectNames)), 0, client);
}

ProjectFilterData getProjectFilterOptions(const User& user, const mongo::Client& client)
{
    const bson::Document accessible = accessCriterion(user, MongoGroupFunctions::getAllUserGroups(user.userId, client));

    ProjectFilterData options;
    options.setProjectNames(getDistinctStrings(accessible, field::ProjectName, client));
    options.setProjectTypes(getDistinctStrings(accessible, field::ProjectType, client));
    options.setProjectGroups(getDistinctStrings(accessible, field::ProjectGroup, client));
    options.setTags(getDistinctStrings(accessible, field::Tags, client));

    // Shared by both loops, so a user already looked up for one is not queried again for the
    // other.
    RecordCache records(client);
    for (const std::string& id : getDistinctStrings(accessible, field::Groups, client)) {
        if (const auto& group = records.findGroup(id))
            options.addUserGroup(group->groupName);
        else
            BV_LOG_ERROR("Error retrieving group data for group ID \"" << id << "\". Error: Group not found");
    }
    for (const std::string& id : getDistinctStrings(accessible, field::CreatedBy, client)) {
        if (const auto& owner = records.findUser(id))
            options.addOwner(owner->userName);
        else
            BV_LOG_ERROR("Error retrieving owner user data for user ID \"" << id << "\". Error: User not found");
    }
    return options;
}

} // namespace bv::credentials::MongoProjectFunctions
