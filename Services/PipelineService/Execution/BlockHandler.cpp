/*
 * Runs a block's own work, then hands its output records to the successors and executes them by
 * recursion. Records travel as plain pointers in m_dataPerPort, which holds inputs and outputs
 * alike by port name. The shared handler map must be complete before the first execute, because
 * successors are looked up in it.
 */
#include "PipelineService/Execution/BlockHandler.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "PipelineService/Execution/SolverReport.h"
#include "PipelineService/Graph/Graph.h"

#include <chrono>
#include <stdexcept>

namespace bv::pipeline {

BlockHandler::BlockHandler(const EntityBase& block, BlockHandlers* blockHandlers)
    : m_blockName(block.getName()), m_blockHandlers(blockHandlers)
{}

BlockHandler::~BlockHandler() = default;

void BlockHandler::report(const std::string& text) const
{
    SolverReport::instance().append(text);
    show(text);
}

void BlockHandler::show(const std::string& text) const
{
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayMessage(text);
}

PipelineData* BlockHandler::findPortData(const std::string& portName) const
{
    const auto found = m_dataPerPort.find(portName);
    return found == m_dataPerPort.end() ? nullptr : found->second;
}

void BlockHandler::execute(const std::shared_ptr<GraphNode>& node)
{
    // Rebuilt before the block runs, because leadsOn answers from it during executeSpecialized.
    m_connectedOutputPorts.clear();
    for (const GraphEdge& edge : node->getEdges())
        m_connectedOutputPorts.insert(edge.outputPort);
    bool goOn = false;
    try {
        report("\nExecuting " + getBlockType() + ": " + m_blockName + "\n");
        const auto start = std::chrono::steady_clock::now();
        goOn = executeSpecialized();
        const auto end = std::chrono::steady_clock::now();
        report("Block execution took: " + TimeFormatter::formatDuration(start, end) + "\n");
    } catch (const std::exception&) {
        throw std::runtime_error("Execution of block " + m_blockName + " failed: " + describeCurrentException());
    }
    if (!goOn)
        return;
    // With the edges A-B, A-C, B-D and C-D, D is executed twice: after B's record it still lacks
    // an input and returns false, after C's record it can run.
    for (const GraphEdge& edge : node->getEdges()) {
        const std::shared_ptr<BlockHandler>& successor = m_blockHandlers->at(edge.successor);
        // An output port that was given no record passes on null, since operator[] inserts one.
        successor->setPortData(m_dataPerPort[edge.outputPort], edge.inputPort);
        successor->execute(edge.successor);
    }
}

} // namespace bv::pipeline
