#include "BVGui/Views/VisualisationTypes.h"

#include "BVCore/Json/Json.h"

namespace bv {

void VisualisationTypes::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeFlags = [](json::Writer& writer, const CustomViewFlags::value_type& entry) {
        writer.add("Vis", static_cast<uint64_t>(entry.first)).add("Flags", WidgetViewBase::toStringList(entry.second));
    };
    json::Writer(object, allocator)
        .add("VisualisationTypes", m_visualisations.toUnderlying())
        .addObjects("CustomViewFlags", m_customViewFlags, writeFlags);
}

void VisualisationTypes::setFromJsonObject(const ConstJsonObject& object)
{
    uint64_t kinds = 0;
    json::Reader(object).readIfPresent("VisualisationTypes", kinds);
    m_visualisations = Visualisations(kinds);

    m_customViewFlags.clear();
    if (!json::exists(object, "CustomViewFlags"))
        return;
    for (const ConstJsonObject& entry : json::getObjectVector(object, "CustomViewFlags")) {
        const auto kind = static_cast<VisualisationType>(json::getUInt64(entry, "Vis"));
        m_customViewFlags[kind] = WidgetViewBase::stringListToViewFlags(json::getStringList(entry, "Flags"));
    }
}

bool VisualisationTypes::operator==(const VisualisationTypes& other) const
{
    return m_visualisations == other.m_visualisations && m_customViewFlags == other.m_customViewFlags;
}

void VisualisationTypes::setVisualisations(Visualisations kinds)
{
    m_visualisationsModified |= kinds != m_visualisations;
    m_visualisations = kinds;
}

void VisualisationTypes::removeVisualisation(Visualisations kinds)
{
    if (m_visualisations.has(kinds))
        setVisualisations(m_visualisations & ~kinds);
}

std::optional<WidgetViewBase::ViewFlags> VisualisationTypes::getCustomViewFlags(VisualisationType kind) const
{
    if (const auto entry = m_customViewFlags.find(kind); entry != m_customViewFlags.end())
        return entry->second;
    return std::nullopt;
}

void VisualisationTypes::setCustomViewFlags(VisualisationType kind, WidgetViewBase::ViewFlags flags)
{
    m_customViewFlagsModified |= getCustomViewFlags(kind) != flags;
    m_customViewFlags[kind] = flags;
}

void VisualisationTypes::clearCustomViewFlags()
{
    m_customViewFlags.clear();
    m_customViewFlagsModified = true;
}

} // namespace bv
