#pragma once

#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Interfaces/IVisualisationTable.h"
#include "BVModelEntities/Measurements/EntityMDFChannelData.h"

#include <list>
#include <string>
#include <vector>

namespace bv {

/// One measured signal, shown as a read-only table. Its samples are read when they are first needed, in the version
/// that the model state holds, and are stored with it. A pasted channel shares the samples of its original.
class BV_MODEL_ENTITIES_EXPORT EntityMDFChannel : public MeasurementEntity<EntityContainer>,
                                                  public IVisualisationTable {
public:
    BV_ENTITY_CLASS(EntityMDFChannel);

    explicit EntityMDFChannel(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                              ModelState* modelState = nullptr);

    entityType getEntityType() const override { return Topology; }

    /// Refers to a stored EntityMDFChannelData.
    void setDataEntityID(UID id);
    /// Both throw ObjectNotFoundException when the data entity cannot be read.
    const std::vector<double>& getSamples();
    void setSamples(std::vector<double> samples);

    /// The table exists only as a view: these two log an error.
    GenericDataStructMatrix getTable() override;
    void setTable(const GenericDataStructMatrix& table) override;
    /// Always with its data: the number of each sample, and its value.
    TableCfg getTableConfig(bool includeData) override;
    char getDecimalDelimiter() override { return '.'; }
    TableCfg::TableHeaderMode getHeaderMode() override { return TableCfg::TableHeaderMode::FirstRow; }
    void setActiveFilters(const std::list<ValueComparisonDescription>&) override {}
    std::list<ValueComparisonDescription> getActiveFilters() const override { return {}; }

protected:
    void describeFields(StoredFields& fields) override;

private:
    bool ensureDataEntityLoaded();
    /// The verb is "get" or "set", and words the failure.
    EntityMDFChannelData& requireDataEntity(const std::string& verb);

    DataEntityReference<EntityMDFChannelData> m_data;
};

} // namespace bv
