/*
 * Writes, reads and compares the settings that clickable menu entries share. One table of JSON
 * keys and members drives both directions, so a member added there is both written and read;
 * isEqual() lists the members by hand and has to be extended separately. The base table comes
 * first and contributes the class name.
 */
#include "BVGui/Menus/MenuClickableEntryCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<MenuClickableEntryCfg> {
    static constexpr std::tuple fields{BaseFields<MenuEntryCfg>{},
                                       Field{"Name", &MenuClickableEntryCfg::m_name},
                                       Field{"Text", &MenuClickableEntryCfg::m_text},
                                       Field{"Icon", &MenuClickableEntryCfg::m_iconPath},
                                       Field{"ToolTip", &MenuClickableEntryCfg::m_toolTip},
                                       Field{"Enabled", &MenuClickableEntryCfg::m_enabled}};
};

void MenuClickableEntryCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MenuClickableEntryCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool MenuClickableEntryCfg::isEqual(const MenuEntryCfg* other) const
{
    // The cast yields null for a null pointer and for an entry that is not clickable, such as a
    // separator, so both compare unequal.
    const auto* entry = dynamic_cast<const MenuClickableEntryCfg*>(other);
    return entry && m_name == entry->m_name && m_text == entry->m_text && m_iconPath == entry->m_iconPath &&
           m_toolTip == entry->m_toolTip && m_enabled == entry->m_enabled;
}

} // namespace bv
