/*
 * Maps the description of a project to and from JSON through a single table of keys and members.
 * Both directions use that table, so a new member is stored and restored once it has an entry
 * there.
 */
#include "BVCore/Project/ProjectInformation.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<ProjectInformation> {
    // Several keys differ from the names of their members. Mind the similar pair: "Groups" holds
    // the list of user groups, while "ProjectGroup" holds the single group of the project.
    static constexpr std::tuple fields{Field{"Version", &ProjectInformation::m_version},
                                       Field{"Name", &ProjectInformation::m_projectName},
                                       Field{"Type", &ProjectInformation::m_projectType},
                                       Field{"UserName", &ProjectInformation::m_userName},
                                       Field{"Collection", &ProjectInformation::m_collectionName},
                                       Field{"CreationTime", &ProjectInformation::m_creationTime},
                                       Field{"LastAccessTime", &ProjectInformation::m_lastAccessTime},
                                       Field{"LastModifiedTime", &ProjectInformation::m_lastModifiedTime},
                                       Field{"Groups", &ProjectInformation::m_userGroups},
                                       Field{"Tags", &ProjectInformation::m_tags},
                                       Field{"ProjectGroup", &ProjectInformation::m_projectGroup}};
};

void ProjectInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ProjectInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
