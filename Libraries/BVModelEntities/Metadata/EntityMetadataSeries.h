#pragma once

#include "BVCore/Metadata/MetadataSeries.h"
#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

/// The description of one series of results. The values, also those of its parameters, lie in the data lake.
class BV_MODEL_ENTITIES_EXPORT EntityMetadataSeries : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityMetadataSeries);

    explicit EntityMetadataSeries(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                  ModelState* modelState = nullptr);

    MetadataSeries& getSeries() { return m_series; }
    const MetadataSeries& getSeries() const { return m_series; }
    void setSeries(const MetadataSeries& series);

    /// The entity's name is the series' label. The series' own name stays.
    void setName(const std::string& name) override;
    void addVisualizationNodes() override;

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    MetadataSeries m_series;
};
