#pragma once

#include "BVCore/Metadata/MetadataParameter.h"
#include "BVCore/Metadata/MetadataQuantity.h"

/// The description of one set of results that are stored together.
///
/// Its JSON form has no index, UIDs or references: quantities name their parameters by label. Reading it appends to
/// the parameters and quantities.
class BV_CORE_EXPORT MetadataSeries : public bv::Serializable {
public:
    MetadataSeries() = default;
    explicit MetadataSeries(std::string name) : m_name(std::move(name)) {}

    /// The member under which a stored result names its series.
    static std::string getFieldName() { return "Series"; }

    const std::string& getName() const { return m_name; }

    const std::string& getLabel() const { return m_label; }
    void setLabel(std::string label) { m_label = std::move(label); }

    /// Identifies the series in the data lake.
    uint64_t getSeriesIndex() const { return m_index; }
    void setIndex(uint64_t index) { m_index = index; }

    const std::list<MetadataParameter>& getParameter() const { return m_parameters; }
    void addParameter(MetadataParameter parameter) { m_parameters.push_back(std::move(parameter)); }

    const std::list<MetadataQuantity>& getQuantities() const { return m_quantities; }
    void addQuantity(MetadataQuantity quantity) { m_quantities.push_back(std::move(quantity)); }

    /// Adding the UID that is already last changes nothing.
    void addParameterReference(uint64_t uid);
    void addQuantityReference(uint64_t uid);

    const bv::JsonDocument& getMetadata() const { return m_metadata; }
    void setMetadata(bv::JsonDocument metadata) { m_metadata = std::move(metadata); }

    /// An estimate in bytes.
    uint64_t getMemSize() const;

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;
    void setFromJsonObject(const bv::ConstJsonObject& object) override;

private:
    // The campaign completes the quantities' parameter labels and points into both lists.
    friend class MetadataCampaign;
    friend struct bv::json::FieldTable<MetadataSeries>;

    std::vector<std::string> getParameterLabelsOf(const MetadataQuantity& quantity) const;

    std::string m_name;
    std::string m_label;
    uint64_t m_index = 0;
    std::list<MetadataParameter> m_parameters;
    std::list<uint64_t> m_parameterReferences;
    std::list<MetadataQuantity> m_quantities;
    std::list<uint64_t> m_quantityReferences;
    bv::JsonDocument m_metadata;
};
