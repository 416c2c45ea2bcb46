#pragma once

#include "BVModelEntities/Results/EntityResultBase.h"
#include "BVModelEntities/Results/ResultPart.h"

#include <complex>

/// A complex field on a rectilinear grid, as two VTK XML documents: its magnitudes, and its phases in radians.
class BV_MODEL_ENTITIES_EXPORT EntityResultVtkComplex : public DataEntity, public EntityResultBase {
public:
    BV_ENTITY_CLASS(EntityResultVtkComplex);
    using DataEntity::DataEntity;

    enum eQuantityType : int32_t { VectorMagnitudePhase = 0 };

    void setComplexData(std::string quantityName, eQuantityType quantityType,
                        std::unique_ptr<EntityBinaryData> magnitudes, std::unique_ptr<EntityBinaryData> phases);
    /// Unless it has both documents, it empties the name and leaves the other arguments as they are.
    void getComplexData(std::string& quantityName, eQuantityType& quantityType, std::vector<char>& magnitudes,
                        std::vector<char>& phases);

    /// From the documents' unit of length to the model's. The two setters do not mark the entity modified.
    double getScaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor) { m_scaleFactor = factor; }
    std::complex<double> getNormalizationFactor() const { return {m_normalizationReal, m_normalizationImag}; }
    void setNormalizationFactor(std::complex<double> factor);

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::string m_quantityName;
    eQuantityType m_quantityType = VectorMagnitudePhase;
    ResultPart m_magnitudes;
    ResultPart m_phases;
    double m_scaleFactor = 1.0;
    double m_normalizationReal = 1.0;
    double m_normalizationImag = 0.0;
};
