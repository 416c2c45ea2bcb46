#include "BVGui/Navigation/NavigationTreeItemIcon.h"

#include "BVCore/Json/Json.h"

namespace bv {

void NavigationTreeItemIcon::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Visible", m_visibleIcon).add("Hidden", m_hiddenIcon);
}

void NavigationTreeItemIcon::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Visible", m_visibleIcon).read("Hidden", m_hiddenIcon);
}

bool NavigationTreeItemIcon::operator==(const NavigationTreeItemIcon& other) const
{
    return m_visibleIcon == other.m_visibleIcon && m_hiddenIcon == other.m_hiddenIcon;
}

} // namespace bv
