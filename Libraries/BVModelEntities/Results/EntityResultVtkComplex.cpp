/*
 * Keeps a complex field as two documents that belong together, with a scale and a normalization
 * factor. `setComplexData` replaces both documents, and `getComplexData` hands them out only as a
 * pair. The factors travel separately through their own accessors.
 */
#include "BVModelEntities/Results/EntityResultVtkComplex.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityResultVtkComplex);

void EntityResultVtkComplex::setComplexData(std::string quantityName, eQuantityType quantityType,
                                            std::unique_ptr<EntityBinaryData> magnitudes,
                                            std::unique_ptr<EntityBinaryData> phases)
{
    m_quantityName = std::move(quantityName);
    m_quantityType = quantityType;
    // Each `replace` marks the entity modified, even for null, so the name and type set above need
    // no call of their own.
    m_magnitudes.replace(*this, std::move(magnitudes));
    m_phases.replace(*this, std::move(phases));
}

void EntityResultVtkComplex::getComplexData(std::string& quantityName, eQuantityType& quantityType,
                                            std::vector<char>& magnitudes, std::vector<char>& phases)
{
    quantityName.clear();
    // Both documents are looked up before anything is copied, so the caller is not left with
    // magnitudes that lack their phases.
    const std::vector<char>* magnitudeBytes = m_magnitudes.findBytes(*this);
    const std::vector<char>* phaseBytes = m_phases.findBytes(*this);
    if (magnitudeBytes && phaseBytes) {
        quantityName = m_quantityName;
        quantityType = m_quantityType;
        magnitudes = *magnitudeBytes;
        phases = *phaseBytes;
    }
}

void EntityResultVtkComplex::setNormalizationFactor(std::complex<double> factor)
{
    // The factor is stored as two real fields: 3+4i becomes 3 and 4.
    m_normalizationReal = factor.real();
    m_normalizationImag = factor.imag();
}

void EntityResultVtkComplex::describeFields(StoredFields& fields)
{
    fields.required("quantityName", m_quantityName).required("quantityType", m_quantityType);
    fields.reference("vtkDataIDAbs", "vtkDataVersionAbs", m_magnitudes);
    fields.reference("vtkDataIDArg", "vtkDataVersionArg", m_phases);
    describeResultType(fields);
    fields.required("scaleFactor", m_scaleFactor);
    // Optional, unlike the scale factor. The members start out as 1 and 0, a factor that changes
    // nothing.
    fields.optional("normFactor_real", m_normalizationReal).optional("normFactor_imag", m_normalizationImag);
}
