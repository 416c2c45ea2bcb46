/*
 * Stores a series with its parameters and quantities and keeps the links between the two. In
 * memory a quantity can name its parameters by UID; on writing, those are translated into the
 * labels of this series' parameters, as the UIDs are not part of the series' JSON. Reading appends
 * to the parameters and quantities already held, so reading twice into one object doubles them,
 * and it leaves the lists of references alone.
 */
#include "BVCore/Metadata/MetadataSeries.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Metadata/MemoryEstimate.h"

using namespace bv;

namespace {

/// A list that reading appends to.
template <typename Entry>
constexpr auto appendedList(const char* key, std::list<Entry> MetadataSeries::*member)
{
    return json::CustomField{
        key, member,
        [](json::Writer& writer, const char* name, const std::list<Entry>& entries) { writer.add(name, entries); },
        [](const ConstJsonObject& object, const char* name, std::list<Entry>& entries) {
            // json::get builds the complete list first, so a failure there leaves `entries` as it
            // was; splice then moves the nodes without copying. Two entries held and three read
            // give five.
            entries.splice(entries.end(), json::get<std::list<Entry>>(object, name));
        }};
}

} // namespace

template <>
struct bv::json::FieldTable<MetadataSeries> {
    // The quantities name their parameters by the labels of this series' parameters.
    static constexpr auto quantities = RecordField{
        "quantities",
        [](Writer& writer, const char* key, const MetadataSeries& series) {
            writer.addObjects(key, series.m_quantities, [&](Writer& entry, const MetadataQuantity& quantity) {
                // The labels are worked out now rather than taken from the quantity, whose own
                // list is filled by an update of the campaign's overview and may still be empty.
                quantity.addToJsonObjectOfSeries(entry, series.getParameterLabelsOf(quantity));
            });
        },
        [](const ConstJsonObject& object, const char* key, MetadataSeries& series) {
            series.m_quantities.splice(series.m_quantities.end(), get<std::list<MetadataQuantity>>(object, key));
        }};
    // Optional, and kept as it stands.
    static constexpr auto metadata =
        CustomField{"Metadata", &MetadataSeries::m_metadata,
                    [](Writer& writer, const char* key, const JsonDocument& value) { writer.add(key, value); },
                    [](const ConstJsonObject& object, const char* key, JsonDocument& value) {
                        // A missing member leaves the metadata held so far in place.
                        if (const JsonValue* stored = find(object, key))
                            value = JsonDocument::of(*stored);
                    }};
    // `readOrder` counts positions in this tuple from 0: label, name, parameters, quantities,
    // metadata. Whoever adds or moves a field has to adapt it.
    static constexpr std::tuple fields{Field{"Label", &MetadataSeries::m_label}, Field{"Name", &MetadataSeries::m_name},
                                       metadata, quantities, appendedList("parameter", &MetadataSeries::m_parameters)};
    // The members are read in the order whose reports callers have always seen: the metadata last.
    static constexpr std::array readOrder{0, 1, 4, 3, 2};
};

void MetadataSeries::addParameterReference(uint64_t uid)
{
    // Drops a repeat only right after its like: 5, 5, 7, 5 is kept as 5, 7, 5.
    if (m_parameterReferences.empty() || m_parameterReferences.back() != uid)
        m_parameterReferences.push_back(uid);
}

void MetadataSeries::addQuantityReference(uint64_t uid)
{
    if (m_quantityReferences.empty() || m_quantityReferences.back() != uid)
        m_quantityReferences.push_back(uid);
}

uint64_t MetadataSeries::getMemSize() const
{
    constexpr uint64_t perRecord = 240;
    constexpr uint64_t perListNode = 16;
    uint64_t size = perRecord + estimateHeapSize(m_name) + estimateHeapSize(m_label) + estimateHeapSize(m_metadata) +
                    (perListNode + sizeof(uint64_t)) * m_parameterReferences.size() +
                    sizeof(uint64_t) * m_quantityReferences.size();
    for (const MetadataParameter& parameter : m_parameters)
        size += perListNode + parameter.getMemSize();
    for (const MetadataQuantity& quantity : m_quantities)
        size += perListNode + quantity.getMemSize();
    return size;
}

void MetadataSeries::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MetadataSeries::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::vector<std::string> MetadataSeries::getParameterLabelsOf(const MetadataQuantity& quantity) const
{
    // A quantity that was read from JSON has nothing but the labels.
    if (quantity.dependingParameterIds.empty())
        return quantity.dependingParameterLabels;

    std::vector<std::string> labels;
    // The result follows the order of the quantity's IDs, not that of the parameters: IDs 7, 3
    // give the label of 7 first. An ID with no parameter in this series yields no label.
    for (const uint64_t uid : quantity.dependingParameterIds) {
        for (const MetadataParameter& parameter : m_parameters) {
            if (parameter.parameterUID == uid)
                labels.push_back(parameter.parameterLabel);
        }
    }
    return labels;
}
