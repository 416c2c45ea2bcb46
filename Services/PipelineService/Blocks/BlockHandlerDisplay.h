#pragma once

#include "BVBlockEntities/Blocks/Connector.h"
#include "PipelineService/Execution/BlockHandler.h"

#include <sstream>

class EntityBlockDisplay;
class EntityBlockFileWriter;

namespace bv::pipeline {

/// Shows what reaches its input in the client's output.
class BlockHandlerDisplay : public BlockHandler {
public:
    BlockHandlerDisplay(const EntityBlockDisplay& block, BlockHandlers* blockHandlers);

    std::string getBlockType() const override { return "Display Block"; }

protected:
    bool executeSpecialized() override;

private:
    Connector m_inputConnector;
    std::string m_description;
    bool m_showData;
    bool m_showMetadata;
};

/// Writes what reaches its input into a new text file below the running solver.
class BlockHandlerFileWriter : public BlockHandler {
public:
    BlockHandlerFileWriter(const EntityBlockFileWriter& block, BlockHandlers* blockHandlers);

    std::string getBlockType() const override { return "Filewriter Block"; }

protected:
    bool executeSpecialized() override;

private:
    void createFile();

    Connector m_inputConnector;
    std::string m_headline;
    std::string m_fileName;
    std::string m_fileType;
    std::ostringstream m_textBuffer;
};

} // namespace bv::pipeline
