/*
 * Checks the connections, item map, picker collections, packages and events of the graphics
 * editor. The item map gets most of the attention: it lists connections by item and connector and
 * searches the tree that hangs on one connector. That search is checked on a small hand-made scene
 * and then against a slower, independent calculation on random scenes. The remaining tests cover
 * merging of collections and the JSON forms, including events that carry whole item trees.
 */
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/Events/GraphicsConnectionDropEvent.h"
#include "BVGui/GraphicsBuilders/GraphicsFlowItemBuilder.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

namespace bv {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Creates a connection together with its UID, which the constructor does not take.
GraphicsConnectionInfo wire(UID uid, UID origin, const char* output, UID destination, const char* input)
{
    GraphicsConnectionInfo connection(origin, output, destination, input);
    connection.setUid(uid);
    return connection;
}

TEST(GraphicsConnectionCfg, ReversesBothEndsWithAllThatHangsOnThem)
{
    GraphicsConnectionCfg connection(12, "out", 34, "in");
    connection.setOriginPos(1, 2);
    connection.setOriginLineTip(std::make_unique<GraphicsItemFileCfg>("tip"));
    connection.setLineShape(GraphicsConnectionCfg::ConnectionShape::AutoXYLine);

    const GraphicsConnectionCfg reversed = connection.getReversedConnectionCfg();
    // The position (1, 2) and the line tip move from the origin to the destination along with the
    // UIDs and connectors, and the shape stays. The new origin has no tip because the old
    // destination had none. The large UID is the one a connection has before it is given its own.
    test::expectJsonForm(
        reversed,
        R"({"UID":18446744073709551615,"OriginUID":34,"OriginConnectable":"in","DestUID":12,"DestConnectable":"out",)"
        R"("HandleState":true,"OriginPos":{"x":0.0,"y":0.0},"OriginLineTip":{"Item":null},)"
        R"("DestinationPos":{"x":1.0,"y":2.0},"DestinationLineTip":{"Item":)" +
            connection.getOriginLineTip()->toJson() + R"(},"Shape":"AutoXYLine","Style":)" +
            PenFCfg(2.0, nullptr).toJson() + "}");

    // The key joins origin UID, origin connector, destination UID and destination connector
    // without separators.
    EXPECT_EQ(connection.createConnectionKey(), "12out34in");
    EXPECT_EQ(connection.createConnectionKeyReverse(), "34in12out");
    EXPECT_TRUE(connection.isSameConnection(reversed));
    // The direction does not matter for being the same, but the UID does: this connection has
    // equal ends and UID 1.
    EXPECT_FALSE(connection.isSameConnection(wire(1, 12, "out", 34, "in")));
}

TEST(GraphicsItemMap, ListsAConnectionOnceAtEachEndUntilItIsRemoved)
{
    const GraphicsConnectionInfo connection = wire(10, 1, "a", 2, "b");
    GraphicsItemMap built;
    built.addConnection(connection);
    built.addConnection(connection);
    // Item 2 exists already, because adding the connection created both of its ends. This call
    // adds "c" and must leave the connection on "b" alone.
    built.addItem(2, {"b", "c"});
    const std::string connections = R"("Connections":[)" + connection.toJson() + "]";
    test::expectJsonForm(built, R"({"ItemMap":[{"ItemID":1,"Connectors":[{"ConnectorName":"a",)" + connections +
                                    R"(}]},{"ItemID":2,"Connectors":[{"ConnectorName":"b",)" + connections +
                                    R"(},{"ConnectorName":"c","Connections":[]}]}]})");

    // Runs once on the map as built and once on the map read from its JSON. Each is taken by value
    // because the body removes things from it.
    for (GraphicsItemMap map : {built, test::readFrom<GraphicsItemMap>(built.toJson())}) {
        // Items and connections share one list of IDs: 1 and 2 are items, 10 is the connection.
        EXPECT_THAT(map.getAllIDs(), ElementsAre(1, 2, 10));
        map.removeItem(1);
        // Item 2 still lists the connection after its other end is gone.
        EXPECT_TRUE(map.hasConnection(10));

        GraphicsItemMap withoutConnector = map;
        // "b" is the last connector that lists the connection, so the connection disappears with
        // it. This happens in a copy, and map keeps its own entry for the steps below.
        withoutConnector.removeConnector(2, "b");
        EXPECT_FALSE(withoutConnector.hasConnection(10));

        // The connection hangs on "b", so removing it from "c" has no effect.
        map.removeConnectionFromItem(2, "c", 10);
        EXPECT_THAT(map.getItemConnections(2), ElementsAre(connection));
        map.removeConnection(10);
        EXPECT_FALSE(map.hasConnection(10));
        EXPECT_THAT(map.getAllIDs(), ElementsAre(2));
    }
}

TEST(GraphicsItemMap, SubTreeIsBreadthFirstAndEndsAtACycleThroughAnotherConnector)
{
    // Connectors "down" of item 1 lead to 2 and 3, which both lead to 4. Connection 11 is stored
    // from 3 to 1, so the search has to follow connections against their direction too.
    GraphicsItemMap map;
    for (const auto& connection :
         {wire(10, 1, "down", 2, "up"), wire(11, 3, "up", 1, "down"), wire(12, 2, "down", 4, "up"),
          wire(13, 3, "down", 4, "up"), wire(14, 4, "down", invalidUID, ""), wire(15, 1, "up", 5, "down")})
        map.addConnection(connection);

    const auto tree = map.findSubTree(1, "down");
    // Items 2 and 3 are one step away and 4 is two. Item 4 is reached through 12 and 13 but listed
    // once, and 5 is absent because it hangs on the start's other connector "up".
    EXPECT_THAT(tree.items, ElementsAre(2, 3, 4));
    // Connection 14 ends at no item, yet it belongs to the tree.
    EXPECT_THAT(tree.connections, ElementsAre(10, 11, 12, 13, 14));
    EXPECT_FALSE(tree.cycleFound);
    EXPECT_THAT(map.findSubTree(1, "left").items, IsEmpty());

    // Leads from item 2 back to the start item, but to "left" instead of the connector the search
    // began at, which makes it a cycle.
    map.addConnection(wire(16, 2, "left", 1, "left"));
    const auto cycle = map.findSubTree(1, "down");
    EXPECT_TRUE(cycle.cycleFound);
    // The search stops at the cycle: 10 and 11 leave the start, 12 and 16 leave item 2, and 13 and
    // 14 are not reached any more.
    EXPECT_THAT(cycle.connections, ElementsAre(10, 11, 12, 16));
}

TEST(GraphicsItemMap, SubTreeAgreesWithReachabilityOnRandomScenes)
{
    // Distances from the start connector, found by relaxing every connection until nothing changes. The start item
    // passes on nothing but what leaves its start connector, and a connection that reaches one of its other
    // connectors is a cycle.
    struct Expected {
        std::map<UID, int> distances;
        std::set<UID> connections;
        bool cycle = false;
    };
    // Works out the expected result from the plain list of connections, without using the item
    // map.
    const auto reachability = [](const std::vector<GraphicsConnectionInfo>& all, UID start, const std::string& from) {
        Expected expected;
        const auto isStart = [&](UID item, const std::string& connector) { return item == start && connector == from; };
        // Repeats whole passes until one changes nothing. This comes to an end because the set of
        // connections only grows and distances only shrink.
        for (bool changed = true; changed;) {
            changed = false;
            for (const GraphicsConnectionInfo& connection : all) {
                const std::pair<UID, std::string> ends[] = {
                    {connection.getOriginUid(), connection.getOriginConnectable()},
                    {connection.getDestinationUid(), connection.getDestinationConnectable()}};
                // Tries each connection from both ends, since either may be the one already
                // reached.
                for (int near = 0; near < 2; ++near) {
                    const auto& [item, connector] = ends[near];
                    const auto& [farItem, farConnector] = ends[1 - near];
                    const bool reached = expected.distances.contains(item);
                    if (item == invalidUID || !(isStart(item, connector) || reached))
                        continue;
                    // The second part of insert's result is true only for a new entry, so a known
                    // connection does not cause another pass.
                    changed |= expected.connections.insert(connection.getUid()).second;
                    // The start item never gets a distance. Coming back to it is a cycle unless it
                    // happens at the start connector itself.
                    if (farItem == start) {
                        expected.cycle |= farConnector != from;
                        continue;
                    }
                    // An item next to the start connector has distance 1, and any other is one
                    // step further than the item before it.
                    const int distance = reached ? expected.distances[item] + 1 : 1;
                    if (farItem != invalidUID &&
                        (!expected.distances.contains(farItem) || expected.distances[farItem] > distance)) {
                        expected.distances[farItem] = distance;
                        changed = true;
                    }
                }
            }
        }
        return expected;
    };

    // The fixed seed makes repeated runs draw the same scenes, so a failure can be reproduced.
    std::mt19937 random(11);
    const std::string connectors[] = {"a", "b", "c"};
    int cycles = 0;
    for (int scene = 0; scene < 200; ++scene) {
        std::vector<GraphicsConnectionInfo> all;
        GraphicsItemMap map;
        const UID count = 4 + random() % 12;
        // Connection UIDs start at 100 to stay clear of the item UIDs 1 to 6.
        for (UID uid = 100; uid < 100 + count; ++uid) {
            const UID origin = 1 + random() % 6;
            // One in eight connections is expected to end nowhere. For the others the offset of 0
            // to 4 never leads back to the origin: from origin 3 the destinations are 4, 5, 6, 1
            // and 2.
            const UID destination = random() % 8 == 0 ? invalidUID : 1 + (origin + random() % 5) % 6;
            all.push_back(wire(uid, origin, connectors[random() % 3].c_str(), destination,
                               destination == invalidUID ? "" : connectors[random() % 3].c_str()));
            map.addConnection(all.back());
        }

        const UID start = 1 + random() % 6;
        const std::string& from = connectors[random() % 3];
        SCOPED_TRACE(GraphicsItemMap(map).toJson() + " from " + std::to_string(start) + from);
        const auto tree = map.findSubTree(start, from);
        const Expected expected = reachability(all, start, from);
        ASSERT_EQ(tree.cycleFound, expected.cycle);
        // The search breaks off at a cycle, so its lists are incomplete and cannot be compared
        // with the full calculation.
        if (tree.cycleFound) {
            ++cycles;
            continue;
        }

        EXPECT_EQ(std::set(tree.connections.begin(), tree.connections.end()), expected.connections);
        // The sets above hide duplicates; equal sizes show that no connection is listed twice.
        EXPECT_EQ(tree.connections.size(), expected.connections.size());
        std::vector<int> distances;
        // at() throws for an item that the calculation did not reach, so an extra item fails the
        // test.
        for (const UID item : tree.items)
            distances.push_back(expected.distances.at(item));
        EXPECT_EQ(distances.size(), expected.distances.size());
        // Breadth first means that distances never fall along the list. Items at the same distance
        // may come in either order.
        EXPECT_TRUE(std::ranges::is_sorted(distances)) << "not breadth first";
    }
    // Makes sure that the random scenes cover both outcomes, with at least 11 of the 200 having a
    // cycle and at least 11 having none.
    EXPECT_GT(cycles, 10);
    EXPECT_LT(cycles, 190);
}

TEST(GraphicsPickerCollectionCfg, CollectionsOfOneNameMergeAtEveryDepth)
{
    test::LogCapture log;
    GraphicsPickerCollectionCfg root("R", "Root");
    // addChildCollection returns the stored child, so calls can be chained and inner refers to the
    // "B" inside root.
    GraphicsPickerCollectionCfg& inner = root.addChildCollection("A", "First").addChildCollection("B");
    // Collections that hold nothing but empty collections count as empty.
    EXPECT_TRUE(root.isEmpty());
    inner.addItem("x", "X", "x.png");
    EXPECT_FALSE(root.isEmpty());
    // Adding a name again returns the existing item unchanged, so the title is still "X".
    EXPECT_EQ(inner.addItem("x", "Other", "").getTitle(), "X");

    GraphicsPickerCollectionCfg other("A", "Second");
    other.addChildCollection("B").addItem("x", "Other", "");
    // This "B" is the one from the line before, so it now holds both "x" and "y".
    other.addChildCollection("B").addItem("y", "Y", "");
    // "A" exists in root, so the contents are merged one level after another: the title "First"
    // and the first "x" stay, and only "y" is new.
    root.addChildCollection(other);
    EXPECT_THAT(log.takeTexts(), ElementsAre(R"(Item already exists { "ItemName": "x" }. Ignoring...)"));
    test::expectJsonForm(
        root, R"({"Name":"R","Title":"Root","Collections":[{"Name":"A","Title":"First","Collections":[)"
              R"({"Name":"B","Title":"B","Collections":[],"Items":[{"Name":"x","Title":"X","PreviewIcon":"x.png"},)"
              R"({"Name":"y","Title":"Y","PreviewIcon":""}]}],"Items":[]}],"Items":[]})");
}

TEST(GraphicsPackages, JsonForms)
{
    const GraphicsPickerCollectionCfg collection("c", "C");
    GraphicsNewEditorPackage editor("e", "E");
    editor.addCollection(collection);
    editor.setPickerKey("k");
    test::expectJsonForm(editor,
                         R"({"Collections":[)" + collection.toJson() + R"(],"PickerKey":"k","Name":"e","Title":"E"})");

    GraphicsScenePackage scene("e");
    scene.setPickerKey("k");
    scene.addItem(std::make_unique<GraphicsItemFileCfg>());
    test::expectJsonForm(scene, R"({"Name":"e","Items":[)" + GraphicsItemFileCfg().toJson() + R"(],"PickerKey":"k"})");

    GraphicsConnectionPackage connections("e");
    connections.setPickerKey("k");
    // The four values must give the same JSON as a GraphicsConnectionCfg built from them.
    connections.addConnection(1, "a", 2, "b");
    test::expectJsonForm(connections, R"({"Connections":[)" + GraphicsConnectionCfg(1, "a", 2, "b").toJson() +
                                          R"(],"Name":"e","PickerKey":"k"})");
}

TEST(GuiEvents, GraphicsChangesCarryWholeItemTrees)
{
    GraphicsFlowItemBuilder builder;
    builder.addLeft("in", "In", GraphicsFlowItemConnector::Circle);
    const GraphicsConnectionCfg connection(1, "a", 2, "b");

    GraphicsChangeEvent event;
    event.setEditorName("e");
    EXPECT_TRUE(event.isEmpty());
    event.addChangedItem(builder.createGraphicsItem());
    event.addChangedConnection(connection);
    event.addSnapInfo(connection, true);
    // Copied before the event is overwritten below, so the copy must have item trees of its own.
    const GraphicsChangeEvent copy = event;

    const test::LogCapture log;
    // Reading replaces the old contents. The item of unknown type is logged and left out, and the
    // lists missing from the text are emptied, so the event ends up empty.
    event.setFromJsonObject(test::parsed(R"({"ChangedItems":[{"GIType":"?"}]})").getConstObject());
    EXPECT_TRUE(event.isEmpty());
    EXPECT_TRUE(log.contains("Failed to deserialize GraphicsItem"));
    // The builder creates the item anew here, which gives the same JSON as the one handed to the
    // event.
    test::expectJsonForm(copy, R"({"EventFlags":0,"EditorName":"e","ChangedItems":[)" +
                                   builder.createGraphicsItem()->toJson() + R"(],"ChangedConnections":[)" +
                                   connection.toJson() + R"(],"SnapInfos":[{"IsOrigin":true,"ConnectionCfg":)" +
                                   connection.toJson() + "}]}");

    GraphicsConnectionDropEvent drop;
    drop.setConnectionCfg(connection);
    drop.setScenePos({1, 2});
    test::expectJsonForm(drop, R"({"EventFlags":0,"EditorName":"","ConnectionCfg":)" + connection.toJson() +
                                   R"(,"ScenePos":{"x":1.0,"y":2.0}})");
}

} // namespace

} // namespace bv
