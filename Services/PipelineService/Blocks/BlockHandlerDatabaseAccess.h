#pragma once

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVDataStorage/Bson/Document.h"
#include "PipelineService/Execution/BlockHandler.h"

class EntityBlockDatabaseAccess;

namespace bv::pipeline {

/// Runs the data-lake query of the block and publishes the matching records with the collection's campaign.
class BlockHandlerDatabaseAccess : public BlockHandler {
public:
    /// Throws "No valid queries to execute", naming the block, for a block without a query.
    BlockHandlerDatabaseAccess(const EntityBlockDatabaseAccess& block, BlockHandlers* blockHandlers);

    std::string getBlockType() const override { return "Database Access Block"; }

protected:
    bool executeSpecialized() override;

private:
    DataLakeAccessCfg m_dataLakeAccessCfg;
    MetadataCampaign m_metadataCampaign;
    bson::Document m_sortOrder;
    bool m_reproducibleOrder = false;
    uint32_t m_resultLimit = 0;
    PipelineData m_outputData;
};

} // namespace bv::pipeline
