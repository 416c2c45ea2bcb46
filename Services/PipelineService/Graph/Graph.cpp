/*
 * Builds the nodes and edges of a diagram and searches them for cycles, depth first. Ids count up
 * from 0 without gaps, so they serve directly as indices into the vector of marks; a start node
 * must therefore come from the same graph.
 */
#include "PipelineService/Graph/Graph.h"

#include <vector>

namespace bv::pipeline {

namespace {

// OnPath means the node lies on the path being walked, Done that nothing behind it leads to a
// cycle. In the diamond 0-1, 0-2, 1-3, 2-3, node 3 is Done when it is met again through 2, so it
// is not taken for a cycle.
enum class Mark : uint8_t { Unvisited, OnPath, Done };

/// Iterative, so that a long chain of blocks cannot overflow the stack.
bool reachesCycle(const std::shared_ptr<GraphNode>& start, std::vector<Mark>& marks)
{
    if (marks[start->getId()] != Mark::Unvisited)
        return false;
    struct Frame {
        const GraphNode* node;
        std::list<std::shared_ptr<GraphNode>>::const_iterator next;
    };
    std::vector<Frame> path{{start.get(), start->getSuccessors().begin()}};
    marks[start->getId()] = Mark::OnPath;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.node->getSuccessors().end()) {
            marks[frame.node->getId()] = Mark::Done;
            path.pop_back();
            continue;
        }
        // The iterator advances before the push_back below, which may move the frames and leave
        // the reference dangling.
        const GraphNode* successor = (frame.next++)->get();
        Mark& mark = marks[successor->getId()];
        // For the ring 0-1-2-0 the path is 0, 1, 2 when node 0 turns up again as OnPath.
        if (mark == Mark::OnPath)
            return true;
        if (mark == Mark::Unvisited) {
            mark = Mark::OnPath;
            path.push_back({successor, successor->getSuccessors().begin()});
        }
    }
    return false;
}

} // namespace

void GraphNode::addSuccessor(const std::shared_ptr<GraphNode>& successor,
                             const std::pair<std::string, std::string>& ports)
{
    m_successors.push_back(successor);
    m_edges.push_back({successor, ports.first, ports.second});
}

std::shared_ptr<GraphNode> Graph::addNode()
{
    return m_nodes.emplace_back(std::make_shared<GraphNode>(m_nextNodeId++));
}

bool Graph::containsCycle(const std::shared_ptr<GraphNode>& start) const
{
    std::vector<Mark> marks(static_cast<size_t>(m_nextNodeId), Mark::Unvisited);
    return reachesCycle(start, marks);
}

bool Graph::containsCycle() const
{
    std::vector<Mark> marks(static_cast<size_t>(m_nextNodeId), Mark::Unvisited);
    // The marks are shared by all starting points, so a node finished in one search is not walked
    // again in the next.
    for (const std::shared_ptr<GraphNode>& node : m_nodes) {
        if (reachesCycle(node, marks))
            return true;
    }
    return false;
}

} // namespace bv::pipeline
