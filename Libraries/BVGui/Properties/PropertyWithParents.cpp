#include "BVGui/Properties/PropertyWithParents.h"

#include "BVGui/Properties/PropertyGroup.h"

namespace bv {

PropertyWithParents::PropertyWithParents(const Property& original)
    : m_loneProperty(original.createCopy()), m_property(m_loneProperty.get())
{
    for (const PropertyGroup* group = original.getParentGroup(); group; group = group->getParentGroup()) {
        std::unique_ptr<PropertyGroup> copy = group->createCopy(false);
        if (m_rootGroup)
            copy->addChildGroup(std::move(m_rootGroup));
        else
            copy->addProperty(std::move(m_loneProperty));
        m_rootGroup = std::move(copy);
    }
}

PropertyWithParents::PropertyWithParents(PropertyWithParents&& other) noexcept = default;
PropertyWithParents& PropertyWithParents::operator=(PropertyWithParents&& other) noexcept = default;
PropertyWithParents::~PropertyWithParents() = default;

std::unique_ptr<PropertyGroup> PropertyWithParents::takeRootGroup()
{
    return std::move(m_rootGroup);
}

} // namespace bv
