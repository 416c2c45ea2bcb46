#include "BVResultDataAccess/Datasets/QuantityDescriptionMatrix.h"

QuantityDescriptionMatrix::QuantityDescriptionMatrix(const bv::MatrixEntryPointer& size, size_t countToReserve)
{
    getMetadataQuantity().dataDimensions = {size.getRow(), size.getColumn()};
    m_matrices.reserve(countToReserve);
}

void QuantityDescriptionMatrix::initiateZeroFilledValueMatrices(size_t count)
{
    const std::vector<uint32_t>& size = getMetadataQuantity().dataDimensions;
    m_matrices.insert(m_matrices.end(), count, bv::GenericDataStructMatrix(size.at(0), size.at(1)));
}

void QuantityDescriptionMatrix::setValue(size_t index, const bv::MatrixEntryPointer& entry, bv::Variable value)
{
    m_matrices.at(index).setValue(entry, std::move(value));
}
