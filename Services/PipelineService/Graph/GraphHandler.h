#pragma once

#include "BVCore/Types/UID.h"
#include "BVServiceFoundation/Model/BusinessLogicHandler.h"
#include "PipelineService/Graph/Graph.h"

#include <list>
#include <map>
#include <memory>
#include <string>

class EntityBase;

namespace bv {
class EntityBlock;
class EntityBlockConnection;
} // namespace bv

namespace bv::pipeline {

using Blocks = std::map<UID, std::shared_ptr<EntityBlock>>;
using Connections = std::map<UID, std::shared_ptr<EntityBlockConnection>>;
using ConnectionsByBlock = std::map<UID, UIDList>;
using NodesByBlockId = std::map<UID, std::shared_ptr<GraphNode>>;

/// Checks a block diagram and turns it into an execution graph. What it drops or refuses is shown to the user.
class GraphHandler : public BusinessLogicHandler {
public:
    ~GraphHandler() override;

    /// True when the pipeline may run; blocks and connections then hold what is left of the diagram. Throws
    /// std::runtime_error "Graph creation failed." for a connection that no output connector takes part in.
    bool blockDiagramIsValid(Connections& connections, Blocks& blocks, ConnectionsByBlock& connectionsByBlock);

    /// Whether every input connector of the block has a connection that ends at it; appends a line per open one.
    bool entityHasIncommingConnectionsSet(const ConnectionsByBlock& connectionsByBlock, const EntityBlock& block,
                                          const Connections& connections, std::string& errors) const;

    static std::string getShortName(const EntityBase& entity);

    const std::list<std::shared_ptr<GraphNode>>& getStartNodes() const { return m_startNodes; }
    const NodesByBlockId& getNodesByBlockId() const { return m_nodesByBlockId; }

private:
    void reset();
    void show(const std::string& text) const;
    void removeBlocksWithoutConnections(Blocks& blocks, const ConnectionsByBlock& connectionsByBlock) const;
    void removeInvalidConnections(const Blocks& blocks, Connections& connections) const;
    bool allRequiredPortsSet(const Blocks& blocks, const Connections& connections,
                             const ConnectionsByBlock& connectionsByBlock) const;
    bool buildGraph(const Blocks& blocks, const Connections& connections);
    Graph createGraph(const Blocks& blocks, const Connections& connections);

    NodesByBlockId m_nodesByBlockId;
    std::map<std::shared_ptr<GraphNode>, std::shared_ptr<EntityBlock>> m_blocksByNode;
    std::list<std::shared_ptr<GraphNode>> m_startNodes;
};

} // namespace bv::pipeline
