#include "BVGui/Projects/ProjectTemplateInformation.h"

#include "BVCore/Json/Json.h"

namespace bv {

void ProjectTemplateInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("Type", m_projectType)
        .add("Brief", m_briefDescription)
        .add("Description", m_description)
        .add("IsDefault", m_isDefault);
}

void ProjectTemplateInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Name", m_name)
        .read("Type", m_projectType)
        .read("Brief", m_briefDescription)
        .read("Description", m_description)
        .read("IsDefault", m_isDefault);
}

} // namespace bv
