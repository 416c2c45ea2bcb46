#pragma once

#include "BVBlockEntities/Pipelines/EntityBlockPipelineBase.h"
#include "BVModelEntities/Plots/DataLakeSource.h"

/// The source of a pipeline: reads what the query in its properties selects from a project's data lake.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockDatabaseAccess : public bv::EntityBlockPipelineBase {
public:
    BV_ENTITY_CLASS(EntityBlockDatabaseAccess);
    explicit EntityBlockDatabaseAccess(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                       ModelState* modelState = nullptr);

    static std::string getIconName() { return "Database_access.svg"; }
    static bv::Connector getConnectorOutput() { return {bv::ConnectorType::Out, "Output"}; }

    /// The last query that the observer could translate.
    const bv::DataLakeAccessCfg& getDataLakeAccessCfg() const { return m_source.getAccess(); }
    /// Whether there is a limit, and the limit.
    std::pair<bool, uint32_t> getResultLimit() const;
    bool getReproducibleOrder() const { return m_source.getBundle().getOrderReproducible(this); }
    std::string getSelectedProjectName() const { return m_source.getBundle().getSelectedProject(this); }

    void createProperties() override;
    bool updateFromProperties() override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    DataLakeSource m_source;
};
