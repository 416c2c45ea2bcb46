/*
 * Ties each JSON key to its member in one table, which both writing and reading go through, so
 * that the two directions cannot drift apart.
 */
#include "BVCore/Project/ProjectFilterData.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<ProjectFilterData> {
    // The keys are the exchanged format: renaming a member is harmless, but renaming a key makes
    // data written earlier unreadable for that field.
    static constexpr std::tuple fields{Field{"ProjectGroups", &ProjectFilterData::m_projectGroups},
                                       Field{"ProjectTypes", &ProjectFilterData::m_projectTypes},
                                       Field{"ProjectNames", &ProjectFilterData::m_projectNames},
                                       Field{"Tags", &ProjectFilterData::m_tags},
                                       Field{"Owners", &ProjectFilterData::m_owners},
                                       Field{"UserGroups", &ProjectFilterData::m_userGroups}};
};

void ProjectFilterData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ProjectFilterData::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
