/*
 * Draws small block diagrams and checks which of them the graph handler accepts and what graph it
 * makes of them. Diagram collects blocks and connections in the maps that the handler takes;
 * check() derives the connections of each block and starts the validation. The handler may remove
 * entries from these maps, so a test reads from the diagram what was dropped, and from the handler
 * the start nodes and edges.
 */
#include "BVBlockEntities/Blocks/BlockHelper.h"
#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "PipelineService/Graph/GraphHandler.h"

#include <gmock/gmock.h>

namespace bv::pipeline {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A block with whatever connectors a test needs: "in", "out" and "opt" stand for the three kinds.
class TestBlock : public EntityBlock {
public:
    TestBlock(UID id, const std::string& name, const std::vector<std::pair<ConnectorType, std::string>>& connectors)
        : EntityBlock(id)
    {
        // The name is a full path, while the messages show only its last part, such as "A".
        setName("Data Processing/Pipeline/Blocks/" + name);
        // The title differs from the connector's name, so a test can tell which of the two a
        // message shows.
        for (const auto& [type, connector] : connectors)
            addConnector({type, connector, connector + " title"});
    }
    std::unique_ptr<GraphicsItemCfg> createBlockCfg() override { return nullptr; }
};

constexpr ConnectorType In = ConnectorType::In;
constexpr ConnectorType Out = ConnectorType::Out;
constexpr ConnectorType Optional = ConnectorType::InOptional;

class Diagram {
public:
    // Returns the diagram so that calls can be chained. An ID used twice replaces the earlier
    // block.
    Diagram& block(UID id, const std::string& name, std::vector<std::pair<ConnectorType, std::string>> connectors)
    {
        blocks[id] = std::make_shared<TestBlock>(id, name, connectors);
        return *this;
    }

    /// From (origin, connector) to (destination, connector), as the user drew it.
    Diagram& connect(UID origin, const std::string& from, UID destination, const std::string& to)
    {
        GraphicsConnectionCfg line;
        line.setOriginUid(origin);
        line.setOriginConnectable(from);
        line.setDestinationUid(destination);
        line.setDestinationConnectable(to);
        // The first connection gets the ID 1001. In the long chain below, connection IDs and block
        // IDs overlap, which is possible because the two are kept in separate maps.
        auto connection = std::make_shared<EntityBlockConnection>(++m_nextConnection);
        connection->setName("Data Processing/Pipeline/Connections/" + std::to_string(m_nextConnection));
        connection->createProperties();
        connection->setConnectionCfg(line);
        connections[m_nextConnection] = connection;
        return *this;
    }

    // The connections of each block are worked out anew for each check, so a diagram can be
    // extended and checked again with the same handler.
    bool check(GraphHandler& handler)
    {
        ConnectionsByBlock byBlock = BlockHelper::buildMap(connections, blocks);
        return handler.blockDiagramIsValid(connections, blocks, byBlock);
    }

    Blocks blocks;
    Connections connections;

private:
    UID m_nextConnection = 1000;
};

/// The block IDs of the start nodes, and of each start node's successors by edge.
std::vector<UID> startBlocks(const GraphHandler& handler)
{
    // The handler maps block IDs to nodes. This turns the map round, so that each start node can
    // be given back as its block ID, in the order of the handler's list.
    std::map<const GraphNode*, UID> ids;
    for (const auto& [id, node] : handler.getNodesByBlockId())
        ids[node.get()] = id;
    std::vector<UID> found;
    for (const auto& node : handler.getStartNodes())
        found.push_back(ids.at(node.get()));
    return found;
}

// Every input in the refused diagrams has a connection, so the refusal comes from the cycle and
// not from an open port. The last two hold a ring that no start node leads to: a search that began
// only at start nodes would miss it, even where a valid chain stands beside it.
TEST(Graph, RefusesEveryCycleAlsoARingWithoutStart)
{
    const struct {
        const char* what;
        std::function<void(Diagram&)> draw;
        bool valid;
    } cases[] = {
        {"a chain",
         [](Diagram& d) {
             d.block(1, "A", {{Out, "out"}}).block(2, "B", {{In, "in"}, {Out, "out"}}).block(3, "C", {{In, "in"}});
             d.connect(1, "out", 2, "in").connect(2, "out", 3, "in");
         },
         true},
        {"a ring of two that a start block feeds",
         [](Diagram& d) {
             d.block(1, "S", {{Out, "out"}}).block(2, "A", {{In, "in"}, {Optional, "back"}, {Out, "out"}});
             d.block(3, "B", {{In, "in"}, {Out, "out"}});
             d.connect(1, "out", 2, "in").connect(2, "out", 3, "in").connect(3, "out", 2, "back");
         },
         false},
        {"a ring with no block outside it",
         [](Diagram& d) {
             d.block(1, "A", {{Optional, "in"}, {Out, "out"}}).block(2, "B", {{Optional, "in"}, {Out, "out"}});
             d.connect(1, "out", 2, "in").connect(2, "out", 1, "in");
         },
         false},
        {"a ring beside a valid chain",
         [](Diagram& d) {
             d.block(1, "S", {{Out, "out"}}).block(2, "T", {{In, "in"}});
             d.block(3, "A", {{Optional, "in"}, {Out, "out"}}).block(4, "B", {{Optional, "in"}, {Out, "out"}});
             d.connect(1, "out", 2, "in").connect(3, "out", 4, "in").connect(4, "out", 3, "in");
         },
         false},
    };
    for (const auto& example : cases) {
        Diagram diagram;
        example.draw(diagram);
        GraphHandler handler;
        EXPECT_EQ(diagram.check(handler), example.valid) << example.what;
    }
}

TEST(Graph, AnInputIsSetOnlyByAConnectionThatEndsAtIt)
{
    // The connection leaves A's output and ends at B's connector "in": A's own input "in" stays open.
    Diagram diagram;
    // Both blocks have an input called "in". A check that compared connector names without the
    // block would take A's input as set by the connection that ends at B.
    diagram.block(1, "A", {{In, "in"}, {Out, "out"}}).block(2, "B", {{In, "in"}});
    diagram.connect(1, "out", 2, "in");
    GraphHandler handler;
    std::string errors;
    ConnectionsByBlock byBlock = BlockHelper::buildMap(diagram.connections, diagram.blocks);
    EXPECT_FALSE(handler.entityHasIncommingConnectionsSet(byBlock, *diagram.blocks.at(1), diagram.connections, errors));
    EXPECT_EQ(errors, "Block \"A\" requires the port \"in title\" to be set.\n");
    EXPECT_TRUE(handler.entityHasIncommingConnectionsSet(byBlock, *diagram.blocks.at(2), diagram.connections, errors));
    // One open required input is enough to refuse the whole diagram.
    EXPECT_FALSE(diagram.check(handler));
}

TEST(Graph, EdgesLeaveOutputsWhicheverEndTheUserDrewFrom)
{
    Diagram diagram;
    // The blocks are added as 7 and then 3, but the start nodes are expected as 3, 7: they follow
    // the block IDs and not the order of drawing.
    diagram.block(7, "Late", {{Out, "out"}}).block(3, "Early", {{Out, "out"}});
    // The input "extra" stays open on purpose: an optional input does not keep the diagram from
    // being valid.
    diagram.block(5, "Sink", {{In, "first"}, {In, "second"}, {Optional, "extra"}});
    diagram.block(9, "Alone", {{Out, "out"}});
    // Drawn from the sink's input to the source's output.
    diagram.connect(5, "first", 7, "out").connect(3, "out", 5, "second");
    GraphHandler handler;
    // An assertion that ends the test, because the lines below look up nodes that exist only after
    // a successful check.
    ASSERT_TRUE(diagram.check(handler));

    EXPECT_FALSE(diagram.blocks.contains(9)) << "a block without connections is dropped";
    EXPECT_THAT(startBlocks(handler), ElementsAre(3, 7));
    const auto& late = handler.getNodesByBlockId().at(7);
    ASSERT_EQ(late->getEdges().size(), 1u);
    EXPECT_EQ(late->getEdges().front().outputPort, "out");
    EXPECT_EQ(late->getEdges().front().inputPort, "first");
    EXPECT_EQ(late->getEdges().front().successor, handler.getNodesByBlockId().at(5));
    // Both sources count as predecessors of the sink, although one line was drawn from the sink
    // and the other towards it.
    EXPECT_EQ(handler.getNodesByBlockId().at(5)->getNumberOfPredecessors(), 2);
}

TEST(Graph, DropsBrokenConnectionsAndRefusesOnesWithoutAnOutput)
{
    Diagram dangling;
    dangling.block(1, "A", {{Out, "out"}}).block(2, "B", {{In, "in"}});
    // Of the three connections the first is sound, the second names connectors that neither block
    // has, and the third ends at block 99, which does not exist. Only the first is left, and it is
    // enough for a valid diagram.
    dangling.connect(1, "out", 2, "in").connect(1, "missing", 2, "absent").connect(1, "out", 99, "in");
    GraphHandler handler;
    EXPECT_TRUE(dangling.check(handler));
    EXPECT_EQ(dangling.connections.size(), 1u);

    Diagram inputs;
    inputs.block(1, "A", {{In, "in"}}).block(2, "B", {{In, "in"}});
    // Both ends exist but both are inputs, so there is no direction for an edge. This throws,
    // where a broken connection is just dropped.
    inputs.connect(1, "in", 2, "in");
    EXPECT_THROW(
        {
            try {
                inputs.check(handler);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Graph creation failed.");
                // Thrown on after its text was compared, so that EXPECT_THROW can check the type
                // as well.
                throw;
            }
        },
        std::runtime_error);

    Diagram empty;
    // An empty diagram is valid. The handler found a start node in the first diagram, so the empty
    // list below also shows that results of earlier checks are not kept.
    EXPECT_TRUE(empty.check(handler));
    EXPECT_THAT(handler.getStartNodes(), IsEmpty());
}

TEST(Graph, ACycleInALongChainIsFoundWithoutDeepRecursion)
{
    Diagram diagram;
    // A search that called itself once per block would go 5000 calls deep here.
    constexpr UID length = 5000;
    for (UID id = 1; id <= length; ++id)
        diagram.block(id, "B" + std::to_string(id), {{Optional, "in"}, {Out, "out"}});
    for (UID id = 1; id < length; ++id)
        diagram.connect(id, "out", id + 1, "in");
    GraphHandler handler;
    EXPECT_TRUE(diagram.check(handler));
    // Closes a ring from block 5000 back to block 2500, so the cycle has 2501 blocks and begins
    // far from the start node.
    diagram.connect(length, "out", length / 2, "in");
    EXPECT_FALSE(diagram.check(handler));
}

} // namespace
} // namespace bv::pipeline
