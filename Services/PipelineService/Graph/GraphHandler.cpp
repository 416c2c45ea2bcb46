/*
 * Turns the blocks and connections of a diagram into a directed graph and tells the user what
 * keeps it from running. blockDiagramIsValid first drops unconnected blocks and invalid
 * connections from the caller's maps, then checks the input ports, and only then builds the graph
 * and looks for cycles. The result stays in m_startNodes, m_nodesByBlockId and m_blocksByNode
 * until the next reset, and is meant for execution only when the check returned true. Incomplete
 * diagrams are answered with a message and false, while a connection that cannot be resolved
 * during building throws.
 */
#include "PipelineService/Graph/GraphHandler.h"

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EntityName.h"
#include "BVServiceFoundation/Ui/FrontendLogNotifier.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <set>
#include <stdexcept>

namespace bv::pipeline {

namespace {

constexpr char graphCreationFailed[] = "Graph creation failed.";

const Connector* findConnector(const EntityBlock& block, const std::string& name)
{
    const auto found = block.getAllConnectorsByName().find(name);
    return found == block.getAllConnectorsByName().end() ? nullptr : &found->second;
}

// Tries both connector names of the line, so the caller need not say which end the block is.
bool hasEitherConnector(const EntityBlock& block, const GraphicsConnectionCfg& line)
{
    return findConnector(block, line.getDestinationConnectable()) || findConnector(block, line.getOriginConnectable());
}

} // namespace

GraphHandler::~GraphHandler()
{
    reset();
}

std::string GraphHandler::getShortName(const EntityBase& entity)
{
    return EntityName::getSubName(entity.getName()).value_or(entity.getName());
}

void GraphHandler::reset()
{
    // Nodes hold their successors by shared pointer, so the nodes of a ring would keep each other
    // alive. The edges must be cut while the map still leads to every node.
    for (const auto& [id, node] : m_nodesByBlockId)
        node->clearEdges();
    m_startNodes.clear();
    m_blocksByNode.clear();
    m_nodesByBlockId.clear();
}

void GraphHandler::show(const std::string& text) const
{
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayMessage(text);
}

bool GraphHandler::blockDiagramIsValid(Connections& connections, Blocks& blocks, ConnectionsByBlock& connectionsByBlock)
{
    // Also discards the graph of an earlier call, so after a failed check no old start nodes are
    // left to run.
    reset();
    // The order matters: a connection is judged against the blocks that remain, and the port check
    // must count only the connections that remain.
    removeBlocksWithoutConnections(blocks, connectionsByBlock);
    removeInvalidConnections(blocks, connections);
    if (!allRequiredPortsSet(blocks, connections, connectionsByBlock))
        return false;
    return buildGraph(blocks, connections);
}

void GraphHandler::removeBlocksWithoutConnections(Blocks& blocks, const ConnectionsByBlock& connectionsByBlock) const
{
    std::string text;
    // The loop head has no increment, because erase already returns the iterator to the following
    // block.
    for (auto block = blocks.begin(); block != blocks.end();) {
        if (connectionsByBlock.contains(block->first)) {
            ++block;
            continue;
        }
        text += "Block \"" + getShortName(*block->second) +
                "\" is not concidered furthermore, since it has no "
                "connections.\n";
        block = blocks.erase(block);
    }
    if (!text.empty())
        show(text);
}

void GraphHandler::removeInvalidConnections(const Blocks& blocks, Connections& connections) const
{
    std::string names;
    // Ids are collected first and erased after the loop, since erasing the current entry would
    // invalidate the iterator the loop stands on. A set is used because both ends of one
    // connection can be found invalid.
    std::set<UID> invalid;
    for (const auto& [id, connection] : connections) {
        // Both ends are tested on their own: the block must still be among the remaining ones and
        // must know a connector of the line.
        const GraphicsConnectionCfg line = connection->getConnectionCfg();
        const auto destination = blocks.find(line.getDestinationUid());
        if (destination == blocks.end() || !hasEitherConnector(*destination->second, line)) {
            names += connection->getName() + ", ";
            invalid.insert(id);
        }
        const auto origin = blocks.find(line.getOriginUid());
        if (origin == blocks.end()) {
            names += getShortName(*connection) + ", ";
            invalid.insert(id);
        } else if (!hasEitherConnector(*origin->second, line)) {
            names += connection->getName() + ", ";
            invalid.insert(id);
        }
    }
    if (invalid.empty())
        return;
    // Cuts the last separator, so "a, b, " becomes "a, b". At least one name is present here,
    // because invalid is not empty.
    names.resize(names.size() - 2);
    show("Invalid connection(s) detected which are ignored for the execution: " + names);
    for (const UID id : invalid)
        connections.erase(id);
}

bool GraphHandler::allRequiredPortsSet(const Blocks& blocks, const Connections& connections,
                                       const ConnectionsByBlock& connectionsByBlock) const
{
    std::string errors;
    bool allSet = true;
    // Goes on after the first failing block, so that the user sees all unset ports in one message.
    for (const auto& [id, block] : blocks) {
        if (!entityHasIncommingConnectionsSet(connectionsByBlock, *block, connections, errors))
            allSet = false;
    }
    if (!allSet)
        show("ERROR: Block diagram cannot be executed. Following errors were detected:\n" + errors);
    return allSet;
}

bool GraphHandler::entityHasIncommingConnectionsSet(const ConnectionsByBlock& connectionsByBlock,
                                                    const EntityBlock& block, const Connections& connections,
                                                    std::string& errors) const
{
    // In blockDiagramIsValid a block missing from this map has already been removed, so this
    // branch guards calls with other maps.
    const auto listed = connectionsByBlock.find(block.getEntityID());
    if (listed == connectionsByBlock.end()) {
        const std::string text = "BlockEntity not found - EntityID: " + std::to_string(block.getEntityID());
        logShownText("GraphHandler::entityHasIncommingConnectionsSet", ERROR_LOG, text);
        errors += text;
        return false;
    }

    bool allSet = true;
    for (const auto& [name, connector] : block.getAllConnectorsByName()) {
        // Only connectors of the type In are required; any other type may stay unconnected.
        if (connector.getConnectorType() != ConnectorType::In)
            continue;
        bool set = false;
        for (const UID id : listed->second) {
            const auto connection = connections.find(id);
            // The lists per block are not updated when invalid connections are erased, so an id
            // may have no entry any more. An input whose only connection was dropped is therefore
            // reported as unset.
            if (connection == connections.end())
                continue;
            // Only the end at this block counts: the other block may have a connector of the same name.
            const GraphicsConnectionCfg line = connection->second->getConnectionCfg();
            // A line can be drawn from either side, so an input may be the origin as well as the
            // destination.
            if ((line.getOriginUid() == block.getEntityID() && line.getOriginConnectable() == name) ||
                (line.getDestinationUid() == block.getEntityID() && line.getDestinationConnectable() == name)) {
                set = true;
                break;
            }
        }
        if (!set) {
            // The comparison uses the connector's name, the message its title.
            errors += "Block \"" + getShortName(block) + "\" requires the port \"" + connector.getConnectorTitle() +
                      "\" to be set.\n";
            allSet = false;
        }
    }
    return allSet;
}

bool GraphHandler::buildGraph(const Blocks& blocks, const Connections& connections)
{
    // The graph object is local, but its nodes live on through the two maps filled by createGraph.
    const Graph graph = createGraph(blocks, connections);
    for (const std::shared_ptr<GraphNode>& node : graph.getNodes()) {
        // A node without predecessors waits for no other block. A block without inputs whose
        // connections were all dropped also ends up here and runs alone.
        if (node->getNumberOfPredecessors() == 0)
            m_startNodes.push_back(node);
    }

    std::string text;
    for (const std::shared_ptr<GraphNode>& start : m_startNodes) {
        // Two start nodes that lead into the same ring give one message each.
        if (graph.containsCycle(start))
            text += "ERROR: Cycle detected starting from block \"" + getShortName(*m_blocksByNode.at(start)) + "\"\n";
    }
    // A ring that no start node leads to would otherwise pass, and nothing of it would run.
    if (text.empty() && graph.containsCycle())
        text = "ERROR: Cycle detected: every block of the ring has a predecessor, so none of them can start.\n";
    // An empty diagram passes as well, with no start nodes.
    if (text.empty())
        return true;
    show(text);
    return false;
}

Graph GraphHandler::createGraph(const Blocks& blocks, const Connections& connections)
{
    Graph graph;
    // All nodes are created before the first edge, because the loop over the connections looks up
    // both ends with at().
    for (const auto& [id, block] : blocks) {
        const std::shared_ptr<GraphNode> node = graph.addNode();
        m_nodesByBlockId[id] = node;
        m_blocksByNode[node] = block;
    }
    for (const auto& [id, connection] : connections) {
        const GraphicsConnectionCfg line = connection->getConnectionCfg();
        const auto origin = blocks.find(line.getOriginUid());
        const auto destination = blocks.find(line.getDestinationUid());
        // removeInvalidConnections has already dropped connections to absent blocks, so in the
        // usual order this only stops a call with unfiltered maps.
        if (origin == blocks.end() || destination == blocks.end())
            throw std::runtime_error(graphCreationFailed);
        // Here each end must have exactly the connector that the line names for it.
        const Connector* const originConnector = findConnector(*origin->second, line.getOriginConnectable());
        const Connector* const destinationConnector =
            findConnector(*destination->second, line.getDestinationConnectable());
        if (!originConnector || !destinationConnector)
            throw std::runtime_error(graphCreationFailed);

        const std::shared_ptr<GraphNode>& originNode = m_nodesByBlockId.at(origin->first);
        const std::shared_ptr<GraphNode>& destinationNode = m_nodesByBlockId.at(destination->first);
        // Data flows from the Out connector, whichever way the line was drawn. A line from input
        // "x" of block B to output "y" of block A takes the second branch: A gets the edge to B
        // with output port "y" and input port "x", and B counts A as predecessor.
        if (originConnector->getConnectorType() == ConnectorType::Out) {
            originNode->addSuccessor(destinationNode, {line.getOriginConnectable(), line.getDestinationConnectable()});
            destinationNode->addPredecessor(originNode);
        } else if (destinationConnector->getConnectorType() == ConnectorType::Out) {
            destinationNode->addSuccessor(originNode, {line.getDestinationConnectable(), line.getOriginConnectable()});
            originNode->addPredecessor(destinationNode);
        } else {
            // Without an Out connector at either end the line has no direction, so no edge can be
            // made from it.
            throw std::runtime_error(graphCreationFailed);
        }
    }
    return graph;
}

} // namespace bv::pipeline
