#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Variable/TupleInstance.h"

#include <optional>
#include <string>
#include <vector>

/// A dependent value of a series of results. Its JSON form has neither the UID nor the free metadata.
class BV_CORE_EXPORT MetadataQuantity : public bv::Serializable {
public:
    std::string quantityName;
    uint64_t quantityUID = 0;
    /// Identifies the quantity within a campaign.
    std::string quantityLabel;
    /// Of one value; two numbers are the rows and columns of a matrix.
    std::vector<uint32_t> dataDimensions;
    std::vector<std::string> dependingParameterLabels;
    std::vector<uint64_t> dependingParameterIds;
    bv::TupleInstance tupleDescription;
    bv::JsonDocument metaData;

    /// The member under which a stored result names its quantity.
    static std::string getFieldName() { return "Quantity"; }

    /// The units of each entry of a matrix whose entries differ in unit, such as the hybrid parameters of a two-port
    /// (H11 in ohms, H22 in siemens, H12 and H21 none), where one tuple description cannot say them. Each holds the
    /// units of the tuple's elements, in the order of the stored entries, row by row. They are kept in the free
    /// metadata, which the series entity stores.
    void setEntryUnits(const std::vector<std::vector<std::string>>& units);
    /// The units of that entry, or none where the tuple's units hold for every entry.
    std::optional<std::vector<std::string>> getEntryUnits(size_t entry) const;

    /// Compares name, dimensions and tuple form only.
    bool operator==(const MetadataQuantity& other) const;

    /// An estimate in bytes.
    uint64_t getMemSize() const;

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;
    void setFromJsonObject(const bv::ConstJsonObject& object) override;

    /// The form inside a series, which names the parameters by the given labels alone.
    void addToJsonObjectOfSeries(bv::json::Writer& writer, const std::vector<std::string>& parameterLabels) const;
};
