#pragma once

#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "PipelineService/Graph/GraphHandler.h"

#include <string>

namespace bv::pipeline {

/// The blocks that users can draw into a pipeline, and the blocks and connections of a pipeline as the model holds
/// them.
class BlockEntityHandler : public BusinessLogicHandler {
public:
    static GraphicsPickerCollectionPackage buildPickerPackage();
    /// Sends the picker to the client.
    void fillPicker();

    /// The blocks in "<pipeline>/Blocks"; other entities there are left out.
    Blocks findBlocks(const std::string& pipelineName) const;
    /// The connections in "<pipeline>/Connections".
    Connections findConnections(const std::string& pipelineName) const;

private:
    const std::string m_blockFolderName = "Blocks";
    const std::string m_connectionFolderName = "Connections";
};

} // namespace bv::pipeline
