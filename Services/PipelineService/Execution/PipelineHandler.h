#pragma once

#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "PipelineService/Execution/BlockHandler.h"
#include "PipelineService/Graph/GraphHandler.h"

#include <list>
#include <memory>

namespace bv::pipeline {

/// Runs a checked graph depth first from each start node, with one block handler per block.
class PipelineHandler : public BusinessLogicHandler {
public:
    /// Lets nothing out: a failure is logged, reported, shown and stored with the report. True when the run
    /// succeeded.
    bool runAll(const std::list<std::shared_ptr<GraphNode>>& startNodes, const NodesByBlockId& nodesByBlockId,
                const Blocks& blocks);

    /// Throws std::runtime_error "Not supported block type detected." for another class.
    std::shared_ptr<BlockHandler> createBlockHandler(const EntityBlock& block);

private:
    void createBlockHandlers(const NodesByBlockId& nodesByBlockId, const Blocks& blocks);

    BlockHandlers m_blockHandlers;
};

} // namespace bv::pipeline
