/*
 * Writes, reads, compares and changes the tree settings of an entity. A setter raises its mark
 * when the new value differs from the old one and never lowers it, so changes add up until
 * resetModified(). Reading JSON goes past the setters and raises no mark.
 */
#include "BVGui/Navigation/EntityTreeItem.h"

#include "BVCore/Json/Json.h"

#include <utility>

namespace bv {

template <>
struct json::FieldTable<EntityTreeItem> {
    static constexpr std::tuple fields{BaseFields<BasicEntityInformation>{}, Field{"Icons", &EntityTreeItem::m_icons},
                                       Field{"IsEditable", &EntityTreeItem::m_isEditable},
                                       Field{"SelectChilds", &EntityTreeItem::m_selectChilds}};
};

void EntityTreeItem::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void EntityTreeItem::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void EntityTreeItem::setIcons(const NavigationTreeItemIcon& icons)
{
    // The comparison has to come before the assignment, after which both sides would be equal.
    // Setting A, B and A again leaves the mark raised.
    m_iconsChanged |= icons != m_icons;
    m_icons = icons;
}

void EntityTreeItem::setVisibleIcon(const std::string& path)
{
    // Going through setIcons() keeps the other icon and the mark up to date.
    setIcons({path, m_icons.getHiddenIcon()});
}

void EntityTreeItem::setHiddenIcon(const std::string& path)
{
    setIcons({m_icons.getVisibleIcon(), path});
}

void EntityTreeItem::setIsEditable(bool editable)
{
    // exchange() returns the old value: going from false to true compares false with true and
    // raises the mark, while setting true again leaves it as it was.
    m_isEditableChanged |= std::exchange(m_isEditable, editable) != editable;
}

void EntityTreeItem::setSelectChilds(bool select)
{
    m_selectChildsChanged |= std::exchange(m_selectChilds, select) != select;
}

bool EntityTreeItem::operator==(const EntityTreeItem& other) const
{
    return BasicEntityInformation::operator==(other) && m_icons == other.m_icons &&
           m_isEditable == other.m_isEditable && m_selectChilds == other.m_selectChilds;
}

} // namespace bv
