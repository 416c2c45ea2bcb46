#pragma once

#include "PipelineService/Execution/BlockHandler.h"

class EntityBlockRefinement;

namespace bv::pipeline {

/// Starts a refinement step of the data lake: hands on the name of the first entity of its zone that no logged
/// transaction has used as a source, and makes that entity the source of the run's transaction.
class BlockHandlerRefinement : public BlockHandler {
public:
    BlockHandlerRefinement(const EntityBlockRefinement& block, BlockHandlers* blockHandlers);

    std::string getBlockType() const override { return "Datalake-Zone Access Block"; }

protected:
    bool executeSpecialized() override;

private:
    std::string m_selectedZone;
    std::string m_outputConnectorName;
    PipelineData m_outputData;
};

} // namespace bv::pipeline
