#pragma once

#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"

#include <complex>

namespace bv::test {

/// Stores series in a collection's data lake, and keeps their metadata in memory. Its series never reach a model, so
/// their points are removed when it ends.
class LocalResults : public ResultCollectionExtender {
public:
    /// Its UIDs follow the first one; extenders of one collection need UIDs of their own.
    explicit LocalResults(std::string collectionName, uint64_t firstUID = 1)
        : ResultCollectionExtender({}, std::move(collectionName)), m_lastUID(firstUID - 1)
    {}

    /// Returns the index of a new series with this one dataset.
    uint64_t store(DatasetDescription dataset, const std::string& name, const JsonDocument& metadata = {});

private:
    uint64_t findNextFreeSeriesIndex() override { return ++m_lastUID; }
    uint64_t findNextFreeParameterIndex() override { return ++m_lastUID; }
    uint64_t findNextFreeQuantityIndex() override { return ++m_lastUID; }

    uint64_t m_lastUID;
};

/// It has the type of its first value.
std::shared_ptr<ParameterDescription> createParameter(const std::string& name, const std::string& unit,
                                                      std::list<Variable> values, bool isConstant = false);

/// 1 / (1 + j w R C), with the corner frequency 1 / (2 pi R C) at 1 kHz.
std::complex<double> getLowPassGain(double hertz);

/// That "Gain" over the "Frequency" 0 Hz, 10 Hz, 20 Hz and so on. Polar values are in dB and degrees.
DatasetDescription createLowPass(size_t pointCount, ComplexNumberFormat format = ComplexNumberFormat::Cartesian);

} // namespace bv::test
