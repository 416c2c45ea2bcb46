#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto itemFlagTexts = makeEnumTexts<GraphicsItemCfg::GraphicsItemFlag>({
    {GraphicsItemCfg::NoFlags, "null"},
    {GraphicsItemCfg::Moveable, "Moveable"},
    {GraphicsItemCfg::Selectable, "Selectable"},
    {GraphicsItemCfg::Connectable, "Connectable"},
    {GraphicsItemCfg::UserTransform, "UserTransform"},
    {GraphicsItemCfg::Clickable, "Clickable"},
    {GraphicsItemCfg::DoubleClickable, "DoubleClickable"},
    {GraphicsItemCfg::SnapTL, "SnapTL"},
    {GraphicsItemCfg::SnapCenter, "SnapCenter"},
    {GraphicsItemCfg::IgnoreParentTransform, "IgnoreParentTransform"},
    {GraphicsItemCfg::SilenceNoti, "SilenceNoti"},
    {GraphicsItemCfg::StateHandle, "StateHandle"},
    {GraphicsItemCfg::FwdState, "FwdState"},
    {GraphicsItemCfg::StateStyle, "StateStyle"},
    {GraphicsItemCfg::VisIfSelected, "VisIfSelected"},
    {GraphicsItemCfg::VisIfAncSelected, "VisIfAncSelected"},
    {GraphicsItemCfg::VisIfHovered, "VisIfHovered"},
    {GraphicsItemCfg::VisIfAncHovered, "VisIfAncHovered"},
});

} // namespace

std::string GraphicsItemCfg::flagToString(GraphicsItemFlag flag)
{
    const auto text = itemFlagTexts.findText(flag);
    if (!text)
        BV_LOG_ERROR("Unknown GraphicsItemFlag: " + numberOf(flag));
    return std::string(text.value_or("null"));
}

GraphicsItemCfg::GraphicsItemFlag GraphicsItemCfg::stringToFlag(std::string_view text)
{
    const auto flag = itemFlagTexts.findValue(text);
    if (!flag)
        BV_LOG_ERROR("Unknown GraphicsItemFlag string: " + std::string(text));
    return flag.value_or(NoFlags);
}

std::list<std::string> GraphicsItemCfg::flagsToStringList(GraphicsItemFlags flags)
{
    std::list<std::string> texts;
    for (uint64_t bit = 1; bit != 0; bit <<= 1) {
        if (flags.toUnderlying() & bit)
            texts.push_back(flagToString(static_cast<GraphicsItemFlag>(bit)));
    }
    return texts;
}

GraphicsItemCfg::GraphicsItemFlags GraphicsItemCfg::stringListToFlags(const std::list<std::string>& texts)
{
    GraphicsItemFlags flags;
    for (const std::string& text : texts)
        flags.set(stringToFlag(text));
    return flags;
}

template <>
struct json::FieldTable<GraphicsItemCfg> {
    using Item = GraphicsItemCfg;
    // A missing depth reads as the default depth.
    static constexpr auto writeDepth = [](Writer& writer, const char* key, int depth) { writer.add(key, depth); };
    static constexpr auto readDepth = [](const ConstJsonObject& object, const char* key, int& depth) {
        depth = getInt(object, key, Item::defaultZValue);
    };
    static constexpr auto writeTexts = [](Writer& writer, const char* key, const Item::StringMap& texts) {
        writer.addObjects(key, texts,
                          [](Writer& entry, const auto& text) { entry.add("K", text.first).add("V", text.second); });
    };
    static constexpr auto readTexts = [](const ConstJsonObject& object, const char* key, Item::StringMap& texts) {
        texts.clear();
        for (const ConstJsonObject& entry : getObjectList(object, key)) {
            const std::string name = getString(entry, "K");
            texts[name] = getString(entry, "V");
        }
    };
    static constexpr std::tuple fields{
        // Stored signed, as every UID.
        ConvertedField{"UID", &Item::m_uid, [](UID uid) { return static_cast<int64_t>(uid); },
                       [](int64_t uid) { return static_cast<UID>(uid); }},
        Field{"Name", &Item::m_name},
        Field{"Title", &Item::m_title},
        Field{"ToolTip", &Item::m_toolTip},
        Field{"Transform", &Item::m_transform},
        WrittenValue{Item::factoryTypeKey(), &Item::getFactoryKey},
        ConvertedField{"Align", &Item::m_alignment, [](Alignment alignment) { return toString(alignment); },
                       [](const std::string& text) { return stringToAlignment(text); }},
        ConvertedField{"SizePolicy", &Item::m_sizePolicy, [](SizePolicy policy) { return toString(policy); },
                       [](const std::string& text) { return stringToSizePolicy(text); }},
        ConvertedField{"ConnectionDir", &Item::m_connectionDirection,
                       [](ConnectionDirection direction) { return toString(direction); },
                       [](const std::string& text) { return stringToConnectionDirection(text); }},
        Field{"Pos", &Item::m_position},
        Field{"MinSize", &Item::m_minimumSize},
        Field{"MaxSize", &Item::m_maximumSize},
        Field{"Margins", &Item::m_margins},
        Field{"AddTrigDist", &Item::m_triggerDistance},
        CustomField{"ZVal", &Item::m_zValue, writeDepth, readDepth},
        ConvertedField{"Flags", &Item::m_flags,
                       [](Item::GraphicsItemFlags flags) { return Item::flagsToStringList(flags); },
                       [](const std::list<std::string>& texts) { return Item::stringListToFlags(texts); }},
        CustomField{"StringMap", &Item::m_stringMap, writeTexts, readTexts}};
};

void GraphicsItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string GraphicsItemCfg::getStringForKey(const std::string& key) const
{
    const auto found = m_stringMap.find(key);
    return found != m_stringMap.end() ? found->second : "#" + key;
}

} // namespace bv
