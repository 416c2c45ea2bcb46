#pragma once

#include "BVCore/Variable/Variable.h"
#include "BVResultDataAccess/Datasets/QuantityDescription.h"

#include <list>
#include <vector>

/// A quantity with one value for each data point.
class BV_RESULT_DATA_ACCESS_EXPORT QuantityDescriptionCurve : public QuantityDescription {
public:
    QuantityDescriptionCurve() { getMetadataQuantity().dataDimensions = {1}; }

    void reserveDatapointSize(size_t count) { m_dataPoints.reserve(count); }
    void addDatapoint(bv::Variable value) { m_dataPoints.push_back(std::move(value)); }
    void setDataPoints(const std::list<bv::Variable>& values) { m_dataPoints.assign(values.begin(), values.end()); }
    const std::vector<bv::Variable>& getDataPoints() const { return m_dataPoints; }

private:
    std::vector<bv::Variable> m_dataPoints;
};
