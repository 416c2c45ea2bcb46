#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

#include "BVCore/Json/Json.h"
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

void GraphicsItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("UID", static_cast<int64_t>(m_uid))
        .add("Name", m_name)
        .add("Title", m_title)
        .add("ToolTip", m_toolTip)
        .add("Transform", m_transform)
        .add(factoryTypeKey(), getFactoryKey())
        .add("Align", toString(m_alignment))
        .add("SizePolicy", toString(m_sizePolicy))
        .add("ConnectionDir", toString(m_connectionDirection))
        .add("Pos", m_position)
        .add("MinSize", m_minimumSize)
        .add("MaxSize", m_maximumSize)
        .add("Margins", m_margins)
        .add("AddTrigDist", m_triggerDistance)
        .add("ZVal", m_zValue)
        .add("Flags", flagsToStringList(m_flags))
        .addObjects("StringMap", m_stringMap, [](json::Writer& writer, const auto& entry) {
            writer.add("K", entry.first).add("V", entry.second);
        });
}

void GraphicsItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    const json::Reader reader(object);
    m_uid = static_cast<UID>(json::getInt64(object, "UID"));
    reader.read("Name", m_name).read("Title", m_title).read("ToolTip", m_toolTip).read("Transform", m_transform);
    m_alignment = stringToAlignment(json::getString(object, "Align"));
    m_sizePolicy = stringToSizePolicy(json::getString(object, "SizePolicy"));
    m_connectionDirection = stringToConnectionDirection(json::getString(object, "ConnectionDir"));
    reader.read("Pos", m_position).read("MinSize", m_minimumSize).read("MaxSize", m_maximumSize);
    reader.read("Margins", m_margins).read("AddTrigDist", m_triggerDistance);
    m_zValue = json::getInt(object, "ZVal", defaultZValue);
    m_flags = stringListToFlags(json::getStringList(object, "Flags"));

    m_stringMap.clear();
    for (const ConstJsonObject& entry : json::getObjectList(object, "StringMap")) {
        const std::string key = json::getString(entry, "K");
        addStringMapEntry(key, json::getString(entry, "V"));
    }
}

std::string GraphicsItemCfg::getStringForKey(const std::string& key) const
{
    const auto found = m_stringMap.find(key);
    return found != m_stringMap.end() ? found->second : "#" + key;
}

} // namespace bv
