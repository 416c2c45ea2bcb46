#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Results/EntityResultBase.h"

/// A field over time. Each step is a VTK XML rectilinear grid in an EntityBinaryData, which readers load themselves.
class BV_MODEL_ENTITIES_EXPORT EntityResultVtkTime : public DataEntity, public EntityResultBase {
public:
    BV_ENTITY_CLASS(EntityResultVtkTime);
    using DataEntity::DataEntity;

    /// Throws std::invalid_argument unless there is one time for each step.
    void setTimeData(std::string quantityName, const EntityVersions& steps, std::list<double> times);

    const std::string& getQuantityName() const { return m_quantityName; }
    EntityVersions getDataList() const;
    const std::list<double>& getTimeList() const { return m_times; }

    /// From the documents' unit of length to the model's. The setter does not mark the entity modified.
    double getScaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor) { m_scaleFactor = factor; }

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::string m_quantityName;
    std::vector<bv::UID> m_stepIDs;
    std::vector<bv::UID> m_stepVersions;
    std::list<double> m_times;
    double m_scaleFactor = 1.0;
};
