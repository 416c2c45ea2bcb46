#include "BVCore/Project/ProjectFilterData.h"

#include "BVCore/Json/Json.h"

namespace bv {

void ProjectFilterData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("ProjectGroups", m_projectGroups)
        .add("ProjectTypes", m_projectTypes)
        .add("ProjectNames", m_projectNames)
        .add("Tags", m_tags)
        .add("Owners", m_owners)
        .add("UserGroups", m_userGroups);
}

void ProjectFilterData::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("ProjectGroups", m_projectGroups)
        .read("ProjectTypes", m_projectTypes)
        .read("ProjectNames", m_projectNames)
        .read("Tags", m_tags)
        .read("Owners", m_owners)
        .read("UserGroups", m_userGroups);
}

} // namespace bv
