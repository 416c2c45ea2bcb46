#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVDataStorage/Bson/View.h"

#include <functional>
#include <vector>

/// Collects stored data points as JSON records, with labels in place of the UIDs and the values as they are stored.
class LabelledPoints {
public:
    using LabelOfUID = std::function<std::string(uint64_t)>;
    /// The field names with their labels, in the order of the records' members.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    LabelledPoints(Parameters parameters, LabelOfUID quantityLabel, LabelOfUID seriesLabel);

    void add(bv::bson::View point);
    /// {"Data": [records]}
    bv::JsonDocument createClearTextResult() &&;

private:
    Parameters m_parameters;
    LabelOfUID m_quantityLabel;
    LabelOfUID m_seriesLabel;
    bv::JsonDocument m_result;
    bv::JsonValue m_records{rapidjson::kArrayType};
};
