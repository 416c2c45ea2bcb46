/*
 * Adds to the common base what a property needs in a tree of groups: its kind and value in JSON,
 * and the way up to its root.
 */
#include "BVGui/Properties/Property.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Properties/PropertyGroup.h"

namespace bv {

// Leaves m_parentGroup out on purpose, since a memberwise copy would link the property to the
// other's group.
Property& Property::operator=(const Property& other)
{
    PropertyBase::operator=(other);
    return *this;
}

void Property::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    PropertyBase::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Type", getPropertyType());
    // The value goes into the same object, so a kind must not reuse keys such as "Name", "Flags"
    // or "Type".
    getPropertyData(object, allocator);
}

void Property::setFromJsonObject(const ConstJsonObject& object)
{
    PropertyBase::setFromJsonObject(object);
    setPropertyData(object);
}

void Property::mergeWith(const Property& other, MergeFlags flags)
{
    PropertyBase::mergeWith(other, flags);
}

PropertyWithParents Property::createCopyWithParents() const
{
    return PropertyWithParents(*this);
}

PropertyGroup* Property::getRootGroup() const
{
    return m_parentGroup ? m_parentGroup->getRootGroup() : nullptr;
}

std::string Property::getPropertyPath(char delimiter) const
{
    return m_parentGroup ? m_parentGroup->getGroupPath(delimiter) + delimiter + getPropertyName() : getPropertyName();
}

} // namespace bv
