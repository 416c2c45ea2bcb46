/*
 * Turns a set of kinds and the view flags for single kinds into JSON and back, and keeps track of
 * changes to them. Both JSON methods go through one field table, which reads straight into the
 * members, so reading leaves the change markers as they were. The two setters compare before they
 * assign, so that equal values raise no marker.
 */
#include "BVGui/Views/VisualisationTypes.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"

namespace bv {

template <>
struct json::FieldTable<VisualisationTypes> {
    using Kinds = VisualisationTypes::Visualisations;
    using ViewFlags = VisualisationTypes::CustomViewFlags;
    // Both members may be missing, which stands for none.
    static constexpr auto writeKinds = [](Writer& writer, const char* key, Kinds kinds) {
        // The set goes out as one number: Text and Plot1D together give 0x1 + 0x4 = 5.
        writer.add(key, kinds.toUnderlying());
    };
    static constexpr auto readKinds = [](const ConstJsonObject& object, const char* key, Kinds& kinds) {
        uint64_t bits = 0;
        // A missing member leaves the bits at 0, which gives the empty set whatever was held
        // before.
        Reader(object).readIfPresent(key, bits);
        kinds = Kinds(bits);
    };
    static constexpr auto writeViewFlags = [](Writer& writer, const char* key, const ViewFlags& flags) {
        writer.addObjects(key, flags, [](Writer& entry, const ViewFlags::value_type& kind) {
            entry.add("Vis", static_cast<uint64_t>(kind.first)).add("Flags", WidgetViewBase::toStringList(kind.second));
        });
    };
    static constexpr auto readViewFlags = [](const ConstJsonObject& object, const char* key, ViewFlags& flags) {
        // Cleared before the check for the key, so that a missing member also drops the flags held
        // before.
        flags.clear();
        if (!exists(object, key))
            return;
        for (const ConstJsonObject& entry : getObjectVector(object, key)) {
            const auto kind = static_cast<VisualisationTypes::VisualisationType>(getUInt64(entry, "Vis"));
            // A second entry for the same kind replaces the first.
            flags[kind] = WidgetViewBase::stringListToViewFlags(getStringList(entry, "Flags"));
        }
    };
    static constexpr std::tuple fields{
        CustomField{"VisualisationTypes", &VisualisationTypes::m_visualisations, writeKinds, readKinds},
        CustomField{"CustomViewFlags", &VisualisationTypes::m_customViewFlags, writeViewFlags, readViewFlags}};
};

void VisualisationTypes::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void VisualisationTypes::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool VisualisationTypes::operator==(const VisualisationTypes& other) const
{
    return m_visualisations == other.m_visualisations && m_customViewFlags == other.m_customViewFlags;
}

void VisualisationTypes::setVisualisations(Visualisations kinds)
{
    // The marker is joined by or, so that it keeps what an earlier call raised. The comparison
    // must come before the assignment.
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
    // A kind without an entry gives no value, which differs from every flag set, so adding an
    // entry with empty flags counts as a change.
    m_customViewFlagsModified |= getCustomViewFlags(kind) != flags;
    m_customViewFlags[kind] = flags;
}

void VisualisationTypes::clearCustomViewFlags()
{
    m_customViewFlags.clear();
    m_customViewFlagsModified = true;
}

} // namespace bv
