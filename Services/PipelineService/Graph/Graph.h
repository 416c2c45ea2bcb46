#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace bv::pipeline {

class GraphNode;

/// An edge always leaves an output connector: outputPort is the connector at the node that has the edge, inputPort the
/// one at its successor.
struct GraphEdge {
    std::shared_ptr<GraphNode> successor;
    std::string outputPort;
    std::string inputPort;
};

/// A block of a pipeline graph. Successors are held strongly and predecessors weakly, so that a graph is released with
/// the nodes that refer to it.
class GraphNode {
public:
    explicit GraphNode(int32_t id) : m_id(id) {}
    virtual ~GraphNode() = default;

    int32_t getId() const { return m_id; }

    void addSuccessor(const std::shared_ptr<GraphNode>& successor, const std::pair<std::string, std::string>& ports);
    void addPredecessor(const std::shared_ptr<GraphNode>& node) { m_predecessors.push_back(node); }

    int32_t getNumberOfPredecessors() const { return static_cast<int32_t>(m_predecessors.size()); }
    const std::list<std::shared_ptr<GraphNode>>& getSuccessors() const { return m_successors; }
    const std::list<GraphEdge>& getEdges() const { return m_edges; }

    /// Breaks the references of a ring, so that its nodes can be released.
    void clearEdges()
    {
        m_edges.clear();
        m_successors.clear();
        m_predecessors.clear();
    }

private:
    int32_t m_id;
    std::list<GraphEdge> m_edges;
    std::list<std::shared_ptr<GraphNode>> m_successors;
    std::list<std::weak_ptr<GraphNode>> m_predecessors;
};

/// The nodes of one diagram, numbered in the order of their creation.
class Graph {
public:
    std::shared_ptr<GraphNode> addNode();
    const std::list<std::shared_ptr<GraphNode>>& getNodes() const { return m_nodes; }

    /// Whether a cycle can be reached from the node.
    bool containsCycle(const std::shared_ptr<GraphNode>& start) const;
    /// Whether the graph has a cycle anywhere, also in a ring that no start node leads to.
    bool containsCycle() const;

private:
    int32_t m_nextNodeId = 0;
    std::list<std::shared_ptr<GraphNode>> m_nodes;
};

} // namespace bv::pipeline
