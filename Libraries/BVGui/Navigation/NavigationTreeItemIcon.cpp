/*
 * Writes, reads and compares the two icon paths of a tree item. The paths are stored under
 * separate keys, so each can be set without the other.
 */
#include "BVGui/Navigation/NavigationTreeItemIcon.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<NavigationTreeItemIcon> {
    static constexpr std::tuple fields{Field{"Visible", &NavigationTreeItemIcon::m_visibleIcon},
                                       Field{"Hidden", &NavigationTreeItemIcon::m_hiddenIcon}};
};

void NavigationTreeItemIcon::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void NavigationTreeItemIcon::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool NavigationTreeItemIcon::operator==(const NavigationTreeItemIcon& other) const
{
    // EntityTreeItem relies on this comparison to notice a change, and merging tree items to
    // notice differing icons; a new member has to be added here too.
    return m_visibleIcon == other.m_visibleIcon && m_hiddenIcon == other.m_hiddenIcon;
}

} // namespace bv
