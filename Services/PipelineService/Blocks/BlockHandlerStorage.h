#pragma once

#include "PipelineService/Execution/BlockHandler.h"

#include <list>
#include <string>

class EntityBlockStorage;

namespace bv::pipeline {

/// Ends a pipeline by storing the records of each input port as one series of the project's results, and on request
/// plots them.
class BlockHandlerStorage : public BlockHandler {
public:
    BlockHandlerStorage(const EntityBlockStorage& block, BlockHandlers* blockHandlers);

    std::string getBlockType() const override { return "Storage Block"; }

protected:
    bool executeSpecialized() override;

private:
    std::list<std::string> m_inputNames;
    bool m_createPlot;
    std::string m_plotName;
};

} // namespace bv::pipeline
