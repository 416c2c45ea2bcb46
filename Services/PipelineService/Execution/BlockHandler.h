#pragma once

#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "PipelineService/Execution/PipelineData.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class EntityBase;

namespace bv::pipeline {

class BlockHandler;
class GraphNode;

using BlockHandlers = std::map<std::shared_ptr<GraphNode>, std::shared_ptr<BlockHandler>>;

/// Runs one block of a pipeline and, through the edges of its node, the blocks behind it. A block reports a failure by
/// throwing; its text is what the user reads.
class BlockHandler : public BusinessLogicHandler {
public:
    BlockHandler(const EntityBase& block, BlockHandlers* blockHandlers);
    ~BlockHandler() override;

    /// The record is not owned.
    virtual void setPortData(PipelineData* data, const std::string& portName) { m_dataPerPort[portName] = data; }
    virtual std::string getBlockType() const = 0;

    /// Throws std::runtime_error "Execution of block <name> failed: <what>" for a failure of this block; a failure
    /// of a block behind it passes unchanged.
    void execute(const std::shared_ptr<GraphNode>& node);

protected:
    /// True when the blocks behind it shall run. False, with no message, while an input is still missing.
    virtual bool executeSpecialized() = 0;

    /// Appends to the run's report and shows it, when the client is connected.
    void report(const std::string& text) const;
    void show(const std::string& text) const;

    /// The record of a port, or null.
    PipelineData* findPortData(const std::string& portName) const;

    /// Whether an edge leaves the output port, so that what it is given goes anywhere.
    bool leadsOn(const std::string& portName) const { return m_connectedOutputPorts.contains(portName); }

    std::string m_blockName;
    std::map<std::string, PipelineData*> m_dataPerPort;
    BlockHandlers* m_blockHandlers;

private:
    std::set<std::string> m_connectedOutputPorts;
};

} // namespace bv::pipeline
