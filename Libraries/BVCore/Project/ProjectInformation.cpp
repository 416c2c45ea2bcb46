#include "BVCore/Project/ProjectInformation.h"

#include "BVCore/Json/Json.h"

namespace bv {

void ProjectInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Version", m_version)
        .add("Name", m_projectName)
        .add("Type", m_projectType)
        .add("UserName", m_userName)
        .add("Collection", m_collectionName)
        .add("CreationTime", m_creationTime)
        .add("LastAccessTime", m_lastAccessTime)
        .add("LastModifiedTime", m_lastModifiedTime)
        .add("Groups", m_userGroups)
        .add("Tags", m_tags)
        .add("ProjectGroup", m_projectGroup);
}

void ProjectInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Version", m_version)
        .read("Name", m_projectName)
        .read("Type", m_projectType)
        .read("UserName", m_userName)
        .read("Collection", m_collectionName)
        .read("CreationTime", m_creationTime)
        .read("LastAccessTime", m_lastAccessTime)
        .read("LastModifiedTime", m_lastModifiedTime)
        .read("Groups", m_userGroups)
        .read("Tags", m_tags)
        .read("ProjectGroup", m_projectGroup);
}

} // namespace bv
