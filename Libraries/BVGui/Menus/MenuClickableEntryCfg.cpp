#include "BVGui/Menus/MenuClickableEntryCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void MenuClickableEntryCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    MenuEntryCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("Text", m_text)
        .add("Icon", m_iconPath)
        .add("ToolTip", m_toolTip)
        .add("Enabled", m_enabled);
}

void MenuClickableEntryCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Name", m_name)
        .read("Text", m_text)
        .read("Icon", m_iconPath)
        .read("ToolTip", m_toolTip)
        .read("Enabled", m_enabled);
}

bool MenuClickableEntryCfg::isEqual(const MenuEntryCfg* other) const
{
    const auto* entry = dynamic_cast<const MenuClickableEntryCfg*>(other);
    return entry && m_name == entry->m_name && m_text == entry->m_text && m_iconPath == entry->m_iconPath &&
           m_toolTip == entry->m_toolTip && m_enabled == entry->m_enabled;
}

} // namespace bv
