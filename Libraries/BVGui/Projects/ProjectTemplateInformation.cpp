/*
 * Moves a project template to and from JSON through one table of fields, so that writing and
 * reading use the same keys.
 */
#include "BVGui/Projects/ProjectTemplateInformation.h"

#include "BVCore/Json/Json.h"

namespace bv {

// Two keys are shorter than their members: "Type" holds m_projectType and "Brief" holds
// m_briefDescription. Renaming a member leaves the stored format alone, renaming a key does not.
template <>
struct json::FieldTable<ProjectTemplateInformation> {
    static constexpr std::tuple fields{Field{"Name", &ProjectTemplateInformation::m_name},
                                       Field{"Type", &ProjectTemplateInformation::m_projectType},
                                       Field{"Brief", &ProjectTemplateInformation::m_briefDescription},
                                       Field{"Description", &ProjectTemplateInformation::m_description},
                                       Field{"IsDefault", &ProjectTemplateInformation::m_isDefault}};
};

void ProjectTemplateInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ProjectTemplateInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
