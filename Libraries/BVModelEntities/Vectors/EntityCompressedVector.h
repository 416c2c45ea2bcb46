#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <vector>

/// A vector of doubles in which each run of (nearly) equal values is kept as one value and a count.
///
/// No setter marks the entity modified: whoever changes a vector that was read does that.
class BV_MODEL_ENTITIES_EXPORT EntityCompressedVector : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityCompressedVector);
    using DataEntity::DataEntity;

    /// The largest distance from a run's first value that still joins the run. It applies to the next setValues.
    double getTolerance() const { return m_tolerance; }
    void setTolerance(double tolerance) { m_tolerance = tolerance; }

    void setValues(const double* values, size_t count);
    void setValues(const std::vector<double>& values) { setValues(values.data(), values.size()); }
    void setConstantValue(double value, size_t length);
    /// Frees the memory too.
    void clearData();

    size_t getUncompressedLength() const { return m_length; }

    /// Writes nothing unless the count is the uncompressed length.
    void getValues(double* values, size_t count) const;
    void getValues(std::vector<double>& values) const;

    /// Change the operand entry by entry. False, and no change, when its length differs.
    bool add(std::vector<double>& operand) const;
    bool multiply(std::vector<double>& operand) const;

protected:
    void describeFields(StoredFields& fields) override;

private:
    template <class Combine>
    bool combineInto(double* target, size_t count, Combine combine) const;
    bool runsAreConsistent() const;

    double m_tolerance = 0.0;
    size_t m_length = 0;
    std::vector<double> m_values;
    /// A positive entry takes that many values, once each. Any other entry c takes one value and repeats it -c times.
    std::vector<int64_t> m_runs;
};
