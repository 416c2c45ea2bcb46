#pragma once

#include "BVModelEntities/Measurements/MeasurementEntity.h"

#include <vector>

namespace bv {

/// The samples of one measured signal.
class BV_MODEL_ENTITIES_EXPORT EntityMDFChannelData : public MeasurementEntity<DataEntity> {
public:
    BV_ENTITY_CLASS(EntityMDFChannelData);

    using MeasurementEntity::MeasurementEntity;

    const std::vector<double>& getSamples() const { return m_samples; }
    void setSamples(std::vector<double> samples);

protected:
    void addStorageData(bson::Builder& storage) override;
    /// Logs damaged samples, and keeps those before them.
    void readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap) override;

private:
    std::vector<double> m_samples;
};

} // namespace bv
