/*
 * Checks a described change of a property grid before it is used, and throws at the first property
 * that lacks its value. The walk starts at the root groups and goes down through the child groups.
 * For each property, the type decides which JSON member has to be there.
 */
#include "BVGui/Properties/PropertyEdits.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"

#include <string>

namespace bv {

namespace {

/// The member that holds what the user typed or chose, by the property's type; none for types without one.
const char* valueMemberOf(const std::string& type)
{
    // Most types use "Value", but a string list stores its choice under "Current" and a path under
    // "Path". A new kind needs an entry here to be checked.
    static const std::pair<std::string, const char*> members[] = {
        {PropertyBool::propertyTypeString(), "Value"},      {PropertyInt::propertyTypeString(), "Value"},
        {PropertyDouble::propertyTypeString(), "Value"},    {PropertyString::propertyTypeString(), "Value"},
        {PropertyColor::propertyTypeString(), "Value"},     {PropertyStringList::propertyTypeString(), "Current"},
        {PropertyPainter2D::propertyTypeString(), "Value"}, {PropertyPath::propertyTypeString(), "Path"}};
    for (const auto& [name, member] : members) {
        if (name == type)
            return member;
    }
    return nullptr;
}

void refuseInGroups(const ConstJsonObject& owner, const char* key)
{
    if (!json::exists(owner, key))
        return;
    for (const ConstJsonObject& group : json::getObjectVector(owner, key)) {
        if (json::exists(group, "Properties")) {
            for (const ConstJsonObject& property : json::getObjectVector(group, "Properties")) {
                const char* member = valueMemberOf(json::getString(property, "Type"));
                // Only presence counts: a Bool with "Value" false passes, one without "Value"
                // throws. A type missing from the table gives null and is let through.
                if (member && !json::exists(property, member))
                    throw json::UnreadableValue("The change of \"" + json::getString(property, "Name") +
                                                "\" gives no value; nothing was changed.");
            }
        }
        // Child groups have the same layout; a group without "ChildGroups" ends the descent.
        refuseInGroups(group, "ChildGroups");
    }
}

} // namespace

// The error text says that nothing was changed, so call this before applying any part of the
// change.
void refusePropertiesWithoutValues(const ConstJsonObject& grid)
{
    refuseInGroups(grid, "Groups");
}

} // namespace bv
