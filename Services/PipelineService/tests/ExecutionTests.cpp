/*
 * Runs small pipelines of test blocks and checks the order of execution, the records handed along
 * the edges and the way a failure is passed on. PipelineRun holds the graph, the handler of each
 * node and one shared log. A test adds nodes, links them by name and starts at one of them; nodes
 * must exist before they are linked, since link() looks them up with at(). The log then shows
 * order and data flow together.
 */
#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "PipelineService/Execution/BlockHandler.h"
#include "PipelineService/Execution/SolverReport.h"
#include "PipelineService/Graph/Graph.h"

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

namespace bv::pipeline {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class NamedBlock : public EntityBlock {
public:
    explicit NamedBlock(const std::string& name) { setName(name); }
    std::unique_ptr<GraphicsItemCfg> createBlockCfg() override { return nullptr; }
};

/// Notes each execution and the record that reached it; it can wait for a second input, or fail.
class RecordingHandler : public BlockHandler {
public:
    RecordingHandler(const std::string& name, BlockHandlers* handlers, std::vector<std::string>& log)
        : BlockHandler(NamedBlock(name), handlers), m_log(log)
    {
        // The record's data are the block's own name, so "in=A" in a successor's log entry shows
        // that the record came from A.
        JsonDocument text;
        text.getRoot().SetString(name.c_str(), text.GetAllocator());
        m_output.setData(text);
        m_dataPerPort["out"] = &m_output;
    }

    std::string getBlockType() const override { return "Test Block"; }

    size_t waitFor = 0;
    bool fails = false;
    // Stays empty until the block has run, so a comparison with false also fails for a block that
    // was never executed.
    std::optional<bool> outputLeadsOn;

protected:
    bool executeSpecialized() override
    {
        std::string arrived;
        for (const auto& [port, data] : m_dataPerPort) {
            if (port != "out")
                arrived += " " + port + "=" + (data ? data->getData().GetString() : "null");
        }
        // Logged before the failure is thrown, so that a failing block still leaves its entry.
        m_log.push_back(m_blockName + arrived);
        outputLeadsOn = leadsOn("out");
        if (fails)
            throw std::runtime_error("boom");
        // The entry "out" is there from the constructor on and is not an input. With waitFor 2 and
        // only "left" set, 2 - 1 = 1 gives false; with "right" as well, 3 - 1 = 2 gives true.
        return m_dataPerPort.size() - 1 >= waitFor;
    }

private:
    PipelineData m_output;
    std::vector<std::string>& m_log;
};

struct PipelineRun {
    std::shared_ptr<GraphNode> node(const std::string& name)
    {
        auto node = graph.addNode();
        handlers[node] = std::make_shared<RecordingHandler>(name, &handlers, log);
        nodes[name] = node;
        return node;
    }
    RecordingHandler& handler(const std::string& name)
    {
        return static_cast<RecordingHandler&>(*handlers.at(nodes.at(name)));
    }
    void link(const std::string& from, const std::string& to, const std::string& port)
    {
        nodes.at(from)->addSuccessor(nodes.at(to), {"out", port});
        nodes.at(to)->addPredecessor(nodes.at(from));
    }
    void execute(const std::string& start) { handlers.at(nodes.at(start))->execute(nodes.at(start)); }

    ~PipelineRun()
    {
        // Cuts the edges while the graph still exists, so that no node is kept alive through an
        // edge of another.
        for (const auto& node : graph.getNodes())
            node->clearEdges();
    }

    Graph graph;
    BlockHandlers handlers;
    std::map<std::string, std::shared_ptr<GraphNode>> nodes;
    std::vector<std::string> log;
};

// D is reached twice in this diamond. The first time, by way of B, it has one of its two inputs;
// the second time, after C has run, it has both.
TEST(Execution, RunsEachBranchToItsEndBeforeTheNextEdgeAndHandsOnTheRecords)
{
    PipelineRun run;
    for (const char* name : {"A", "B", "C", "D"})
        run.node(name);
    run.link("A", "B", "in");
    run.link("A", "C", "in");
    run.link("B", "D", "left");
    run.link("C", "D", "right");
    run.handler("D").waitFor = 2;
    run.execute("A");
    EXPECT_THAT(run.log, ElementsAre("A", "B in=A", "D left=B", "C in=A", "D left=B right=C"));
    // The report is one instance for the whole process and may hold text of other tests, hence the
    // search for a part of it.
    EXPECT_THAT(SolverReport::instance().getText(), HasSubstr("\nExecuting Test Block: D\n"));
}

TEST(Execution, AFailureNamesTheBlockThatFailedAndStopsTheRest)
{
    PipelineRun run;
    for (const char* name : {"A", "B", "C"})
        run.node(name);
    run.link("A", "B", "in");
    run.link("A", "C", "in");
    run.handler("B").fails = true;
    try {
        run.execute("A");
        FAIL() << "the failure was not passed on";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Execution of block B failed: boom");
    }
    // C hangs on A's second edge, so its absence shows that the run ended with B.
    EXPECT_THAT(run.log, ElementsAre("A", "B in=A"));
}

TEST(Execution, ABlockKnowsWhichOfItsOutputsLeadOnWhenItRuns)
{
    // A block keeps nothing for an output that leads nowhere, as its data may be as large as a run can make them.
    PipelineRun run;
    for (const char* name : {"A", "B", "C"})
        run.node(name);
    run.link("A", "B", "in");
    run.execute("A");
    run.execute("C");
    EXPECT_EQ(run.handler("A").outputLeadsOn, true);
    EXPECT_EQ(run.handler("B").outputLeadsOn, false);
    EXPECT_EQ(run.handler("C").outputLeadsOn, false);
}

} // namespace
} // namespace bv::pipeline
