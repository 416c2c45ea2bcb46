/*
 * Converts a tree configuration to and from JSON, with its flags as a list of texts and its root
 * items as a list of objects. The conversions between flag and text share one table and fall back
 * to None with a warning. Custom readers replace the old content and then go through the arrays
 * entry by entry.
 */
#include "BVGui/Navigation/NavigationTreeCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Flag = NavigationTreeCfg::TreeFlag;

// Serves both directions. A flag missing here is written as "None" and its text is not recognised
// on reading.
constexpr auto flagTexts =
    makeEnumTexts<Flag>({{Flag::None, "None"}, {Flag::ItemsDefaultExpanded, "ItemsDefaultExpanded"}});

} // namespace

std::string NavigationTreeCfg::toString(TreeFlag flag)
{
    if (const auto text = flagTexts.findText(flag))
        return std::string(*text);
    BV_LOG_WARNING("Unknown flag: " << static_cast<uint64_t>(flag));
    // The recursion ends after one step, because None is in the table.
    return toString(None);
}

NavigationTreeCfg::TreeFlag NavigationTreeCfg::stringToFlag(std::string_view text)
{
    if (const auto flag = flagTexts.findValue(text))
        return *flag;
    BV_LOG_WARNING("Unknown flag: \"" << text << "\"");
    // None is 0, so an unknown text adds no bit when the reader combines the flags.
    return None;
}

template <>
struct json::FieldTable<NavigationTreeCfg> {
    // Entries of the lists are read one by one, so that one of another kind is reported and passed over.
    static constexpr auto writeFlags = [](Writer& writer, const char* key, NavigationTreeCfg::TreeFlags flags) {
        writer.add(key, listTexts(flagTexts, flags));
    };
    static constexpr auto readFlags = [](const ConstJsonObject& object, const char* key,
                                         NavigationTreeCfg::TreeFlags& flags) {
        // The loop only adds bits, so flags from before would otherwise survive the reading.
        flags.clear();
        const ConstJsonArray texts = getArray(object, key);
        // The default for an entry without a text is "None", which the table knows, so
        // stringToFlag() adds neither a flag nor a second warning.
        for (unsigned index = 0; index < texts.Size(); ++index)
            flags |= NavigationTreeCfg::stringToFlag(getString(texts, index, NavigationTreeCfg::toString(Flag::None)));
    };
    static constexpr auto writeItems = [](Writer& writer, const char* key, const NavigationTreeItemCfg::Items& items) {
        writer.add(key, items);
    };
    static constexpr auto readItems = [](const ConstJsonObject& object, const char* key,
                                         NavigationTreeItemCfg::Items& items) {
        // Items are appended below, so reading twice into the same object would otherwise double
        // the roots.
        items.clear();
        const ConstJsonArray entries = getArray(object, key);
        // The item is filled where it lies in the list, so its children are linked to its final
        // address straight away.
        for (unsigned index = 0; index < entries.Size(); ++index)
            items.emplace_back().setFromJsonObject(getObject(entries, index));
    };
    static constexpr std::tuple fields{
        CustomField{"Flags", &NavigationTreeCfg::m_flags, writeFlags, readFlags},
        CustomField{"RootItems", &NavigationTreeCfg::m_rootItems, writeItems, readItems}};
};

void NavigationTreeCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void NavigationTreeCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
