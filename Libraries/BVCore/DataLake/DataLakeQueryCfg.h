#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/Json/Serializable.h"

#include <list>
#include <string>
#include <vector>

/// What a user asked of the data lake for one curve, in the user's terms. bv::DataLakeAccessCfg is the same query in
/// the terms of the storage. Reading JSON appends to the two lists of conditions.
class BV_CORE_EXPORT DataLakeQueryCfg : public bv::Serializable {
public:
    using Comparisons = std::list<bv::ValueComparisonDescription>;

    const std::vector<uint32_t>& getMatrixDimensions() const { return m_matrixDimensions; }
    void setMatrixDimensions(std::vector<uint32_t> dimensions) { m_matrixDimensions = std::move(dimensions); }

    const std::string& getSeriesLabel() const { return m_seriesLabel; }
    void setSeriesLabel(std::string label) { m_seriesLabel = std::move(label); }

    const std::string& getCollectionName() const { return m_collectionName; }
    void setCollectionName(std::string name) { m_collectionName = std::move(name); }

    const Comparisons& getValueDescriptionParameters() const { return m_parameters; }
    void setValueDescriptionParameters(Comparisons conditions) { m_parameters = std::move(conditions); }

    /// The one quantity, with an optional condition on its values.
    const bv::ValueComparisonDescription& getValueDescriptionQuantities() const { return m_quantity; }
    void setValueDescriptionQuantities(bv::ValueComparisonDescription condition) { m_quantity = std::move(condition); }

    const Comparisons& getValueDescriptionSeriesMD() const { return m_seriesMetadata; }
    void setValueDescriptionSeriesMD(Comparisons conditions) { m_seriesMetadata = std::move(conditions); }

    /// The parameters to choose from. They are neither compared nor part of the JSON form.
    const std::vector<std::string>& getParameterOptions() const { return m_parameterOptions; }
    void setParameterOptions(std::vector<std::string> names) { m_parameterOptions = std::move(names); }

    bool operator==(const DataLakeQueryCfg& other) const;

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const override;
    void setFromJsonObject(const bv::ConstJsonObject& object) override;

private:
    friend struct bv::json::FieldTable<DataLakeQueryCfg>;

    std::vector<uint32_t> m_matrixDimensions;
    std::string m_seriesLabel;
    std::string m_collectionName;
    Comparisons m_parameters;
    bv::ValueComparisonDescription m_quantity;
    Comparisons m_seriesMetadata;
    std::vector<std::string> m_parameterOptions;
};
