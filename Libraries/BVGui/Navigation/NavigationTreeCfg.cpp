#include "BVGui/Navigation/NavigationTreeCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Flag = NavigationTreeCfg::TreeFlag;

constexpr auto flagTexts =
    makeEnumTexts<Flag>({{Flag::None, "None"}, {Flag::ItemsDefaultExpanded, "ItemsDefaultExpanded"}});

} // namespace

std::string NavigationTreeCfg::toString(TreeFlag flag)
{
    if (const auto text = flagTexts.findText(flag))
        return std::string(*text);
    BV_LOG_WARNING("Unknown flag: " << static_cast<uint64_t>(flag));
    return toString(None);
}

NavigationTreeCfg::TreeFlag NavigationTreeCfg::stringToFlag(std::string_view text)
{
    if (const auto flag = flagTexts.findValue(text))
        return *flag;
    BV_LOG_WARNING("Unknown flag: \"" << text << "\"");
    return None;
}

void NavigationTreeCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Flags", listTexts(flagTexts, m_flags)).add("RootItems", m_rootItems);
}

void NavigationTreeCfg::setFromJsonObject(const ConstJsonObject& object)
{
    m_flags.clear();
    const ConstJsonArray flags = json::getArray(object, "Flags");
    for (unsigned index = 0; index < flags.Size(); ++index)
        m_flags |= stringToFlag(json::getString(flags, index, toString(None)));

    m_rootItems.clear();
    const ConstJsonArray items = json::getArray(object, "RootItems");
    for (unsigned index = 0; index < items.Size(); ++index)
        m_rootItems.emplace_back().setFromJsonObject(json::getObject(items, index));
}

} // namespace bv
