/*
 * Creates a handler for every block and starts execution at each start node; from there the
 * handlers pass control on among themselves through the shared map m_blockHandlers. Messages
 * collect in this thread's SolverReport, which is flushed at the end of a successful run and after
 * a failure. The report needs its name before runAll is called, since a flush without a name
 * stores nothing.
 */
#include "PipelineService/Execution/PipelineHandler.h"

#include "BVBlockEntities/Pipelines/EntityBlockDatabaseAccess.h"
#include "BVBlockEntities/Pipelines/EntityBlockDisplay.h"
#include "BVBlockEntities/Pipelines/EntityBlockFileWriter.h"
#include "BVBlockEntities/Pipelines/EntityBlockPython.h"
#include "BVBlockEntities/Pipelines/EntityBlockRefinement.h"
#include "BVBlockEntities/Pipelines/EntityBlockStorage.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/TimeFormatter.h"
#include "BVServiceFoundation/Transactions/TransactionEntryBuilder.h"
#include "BVServiceFoundation/Ui/FrontendLogNotifier.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "PipelineService/Application/Application.h"
#include "PipelineService/Blocks/BlockHandlerDatabaseAccess.h"
#include "PipelineService/Blocks/BlockHandlerDisplay.h"
#include "PipelineService/Blocks/BlockHandlerPython.h"
#include "PipelineService/Blocks/BlockHandlerRefinement.h"
#include "PipelineService/Blocks/BlockHandlerStorage.h"
#include "PipelineService/Execution/SolverReport.h"

#include <stdexcept>

namespace bv::pipeline {

namespace {

// Without a connected client there is no component, and the text is then found only in the report.
void show(components::UiComponent* ui, const std::string& text)
{
    if (ui)
        ui->displayMessage(text);
}

} // namespace

bool PipelineHandler::runAll(const std::list<std::shared_ptr<GraphNode>>& startNodes,
                             const NodesByBlockId& nodesByBlockId, const Blocks& blocks)
{
    SolverReport& report = SolverReport::instance();
    try {
        // Stands inside the try, so that an unsupported block is reported like any other failure.
        // All handlers must exist before the first execute, which looks up successors in the map.
        createBlockHandlers(nodesByBlockId, blocks);
        report.append("Starting pipeline at: " + TimeFormatter::createCurrentDateTimeString());
        Application& application = Application::instance();
        TransactionEntryBuilder& transaction = TransactionEntryBuilder::INSTANCE();
        for (const std::shared_ptr<GraphNode>& start : startNodes) {
            // The calls to initiate and log enclose one start node's whole branch, because execute
            // returns only after the blocks behind it have run. With start nodes A and B, A's
            // branch is logged before B's is initiated.
            transaction.initiate(application.getCollectionName(), application.getLogInUserName());
            m_blockHandlers.at(start)->execute(start);
            transaction.log();
        }
        const std::string done = "Pipeline executed successfull.\n";
        report.append(done);
        show(getUiComponent(), done);
        // A flush that throws leads to the catch below, so a run whose blocks all succeeded still
        // returns false when its report cannot be stored. The text is kept in that case, and the
        // second attempt carries both the success line and the error.
        report.flush();
        return true;
    } catch (const std::exception& error) {
        const std::string text = "ERROR: Pipeline execution failed with error: " + std::string(error.what()) + "\n";
        logShownText("PipelineHandler::runAll", ERROR_LOG, text);
        report.append(text);
        // The user must learn of the failure, and its text belongs to this solver's report, not the next one's.
        show(getUiComponent(), text);
        // Needs a try of its own: an exception thrown inside a catch block is not caught by its
        // sibling handlers and would leave runAll.
        try {
            report.flush();
        } catch (const std::exception& storing) {
            const std::string reason = "The report could not be stored: " + std::string(storing.what());
            logShownText("PipelineHandler::runAll", ERROR_LOG, reason);
            show(getUiComponent(), "ERROR: " + reason + "\n");
        }
        return false;
    }
}

void PipelineHandler::createBlockHandlers(const NodesByBlockId& nodesByBlockId, const Blocks& blocks)
{
    // Drops the handlers of the previous run together with their port records, so that a block
    // cannot mistake an old input for a new one.
    m_blockHandlers.clear();
    for (const auto& [id, block] : blocks) {
        // Every block needs a node under its id; at() throws std::out_of_range otherwise, which
        // runAll reports as a failed run.
        const std::shared_ptr<GraphNode>& node = nodesByBlockId.at(id);
        const std::shared_ptr<BlockHandler> handler = createBlockHandler(*block);
        handler->setModelComponent(getModelComponent());
        handler->setUIComponent(getUiComponent());
        // Keyed by node rather than by block id, because an edge names its successor by node.
        m_blockHandlers[node] = handler;
    }
}

// Chooses the handler by the runtime type of the block, and the first match wins; a class derived
// from another one in this chain has to be tested before its base. Each handler keeps the address
// of m_blockHandlers, so it must not be used after this object is gone.
std::shared_ptr<BlockHandler> PipelineHandler::createBlockHandler(const EntityBlock& block)
{
    if (const auto* access = dynamic_cast<const EntityBlockDatabaseAccess*>(&block))
        return std::make_shared<BlockHandlerDatabaseAccess>(*access, &m_blockHandlers);
    if (const auto* python = dynamic_cast<const EntityBlockPython*>(&block))
        return std::make_shared<BlockHandlerPython>(*python, &m_blockHandlers);
    if (const auto* display = dynamic_cast<const EntityBlockDisplay*>(&block))
        return std::make_shared<BlockHandlerDisplay>(*display, &m_blockHandlers);
    if (const auto* writer = dynamic_cast<const EntityBlockFileWriter*>(&block))
        return std::make_shared<BlockHandlerFileWriter>(*writer, &m_blockHandlers);
    if (const auto* storage = dynamic_cast<const EntityBlockStorage*>(&block))
        return std::make_shared<BlockHandlerStorage>(*storage, &m_blockHandlers);
    if (const auto* refinement = dynamic_cast<const EntityBlockRefinement*>(&block))
        return std::make_shared<BlockHandlerRefinement>(*refinement, &m_blockHandlers);
    throw std::runtime_error("Not supported block type detected.");
}

} // namespace bv::pipeline
