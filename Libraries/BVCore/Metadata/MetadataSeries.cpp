#include "BVCore/Metadata/MetadataSeries.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Metadata/MemoryEstimate.h"

using namespace bv;

void MetadataSeries::addParameterReference(uint64_t uid)
{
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
    const auto writeQuantity = [this](json::Writer& writer, const MetadataQuantity& quantity) {
        quantity.addToJsonObjectOfSeries(writer, getParameterLabelsOf(quantity));
    };
    json::Writer(object, allocator)
        .add("Label", m_label)
        .add("Name", m_name)
        .add("Metadata", m_metadata)
        .addObjects("quantities", m_quantities, writeQuantity)
        .add("parameter", m_parameters);
}

void MetadataSeries::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Label", m_label).read("Name", m_name);
    m_parameters.splice(m_parameters.end(), json::get<std::list<MetadataParameter>>(object, "parameter"));
    m_quantities.splice(m_quantities.end(), json::get<std::list<MetadataQuantity>>(object, "quantities"));
    if (const JsonValue* metadata = json::find(object, "Metadata"))
        m_metadata = JsonDocument::of(*metadata);
}

std::vector<std::string> MetadataSeries::getParameterLabelsOf(const MetadataQuantity& quantity) const
{
    // A quantity that was read from JSON has nothing but the labels.
    if (quantity.dependingParameterIds.empty())
        return quantity.dependingParameterLabels;

    std::vector<std::string> labels;
    for (const uint64_t uid : quantity.dependingParameterIds) {
        for (const MetadataParameter& parameter : m_parameters) {
            if (parameter.parameterUID == uid)
                labels.push_back(parameter.parameterLabel);
        }
    }
    return labels;
}
