#pragma once

#include "BVCore/DataStructures/GenericDataStructMatrix.h"
#include "BVResultDataAccess/Datasets/QuantityDescription.h"

/// A quantity with one matrix for each data point, such as the S-parameters of several ports.
class BV_RESULT_DATA_ACCESS_EXPORT QuantityDescriptionMatrix : public QuantityDescription {
public:
    explicit QuantityDescriptionMatrix(const bv::MatrixEntryPointer& size, size_t countToReserve = 0);

    void addToValues(bv::GenericDataStructMatrix matrix) { m_matrices.push_back(std::move(matrix)); }
    /// Appends matrices whose entries have no value yet.
    void initiateZeroFilledValueMatrices(size_t count);
    void setValue(size_t index, const bv::MatrixEntryPointer& entry, bv::Variable value);
    void setValues(std::vector<bv::GenericDataStructMatrix> matrices) { m_matrices = std::move(matrices); }

    const std::vector<bv::GenericDataStructMatrix>& getValues() const { return m_matrices; }
    /// The number of matrices.
    size_t getNumberOfEntries() const { return m_matrices.size(); }

    void optimizeMemory() { m_matrices.shrink_to_fit(); }

private:
    std::vector<bv::GenericDataStructMatrix> m_matrices;
};
