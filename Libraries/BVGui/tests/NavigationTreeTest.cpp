/*
 * Checks trees of named items, where an item's path is made of the texts of its ancestors and its
 * own. Trees are read from JSON, merged and filtered, and the result is compared as a list of leaf
 * paths, so that structure, order and parent links are tested together.
 */
#include "BVGui/Dialogs/SelectEntitiesDialogCfg.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using namespace test;
using testing::ElementsAre;
using Item = NavigationTreeItemCfg;

Item branch(std::string text, Item::Items children)
{
    return {std::move(text), "", std::move(children)};
}

/// The paths of the leaves, which also shows whether every item knows its parent.
std::vector<std::string> listLeaves(const Item::Items& items)
{
    std::vector<std::string> paths;
    for (const Item& item : items) {
        if (item.getChildItems().empty())
            paths.push_back(item.itemPath());
        for (const std::string& path : listLeaves(item.getChildItems()))
            paths.push_back(path);
    }
    return paths;
}

TEST(NavigationTreeCfg, ItemsKnowTheirParentsAfterReading)
{
    SelectEntitiesDialogCfg dialog;
    dialog.setTitle("Pick");
    dialog.setFlag(NavigationTreeCfg::ItemsDefaultExpanded);
    // Bit 40 lies beyond 32 bits and must come back as 1099511627776. The single icon path is used
    // for both the visible and the hidden state.
    dialog.addRootItem(Item("A", "a.png", {Item("B", Item::ItemFlags(1ull << 40))}));
    expectJsonForm(dialog, R"({"Title":"Pick","Flags":["ItemsDefaultExpanded"],"RootItems":[{"Text":"A",)"
                           R"("Icon":{"Visible":"a.png","Hidden":"a.png"},"Childs":[{"Text":"B",)"
                           R"("Icon":{"Visible":"","Hidden":""},"Childs":[],"Flags":1099511627776}],"Flags":0}]})");
    EXPECT_THAT(listLeaves(readFrom<NavigationTreeCfg>(dialog.toJson()).rootItems()), ElementsAre("A/B"));
}

TEST(NavigationTreeCfg, MergingFoldsNamesakesIntoTheFirst)
{
    NavigationTreeCfg tree;
    // The two B's are already namesakes within one parent, so folding has to happen below the
    // roots too.
    tree.addRootItem(branch("A", {branch("B", {Item("X")}), branch("B", {Item("Y")})}));
    tree.addRootItem(Item("D"));
    tree.addRootItem(branch("A", {branch("C", {Item("V")}), branch("B", {Item("Z"), Item("X")})}));
    tree.addRootItem(Item("A", "other.png", {branch("C", {Item("W")})}));

    const LogCapture log;
    tree.mergeItems();
    EXPECT_THAT(listLeaves(tree.rootItems()), ElementsAre("A/B/X", "A/B/Y", "A/B/Z", "A/C/V", "A/C/W", "D"));
    // Only the fourth root has a different icon path, hence a single message.
    EXPECT_THAT(log.getTexts(), ElementsAre("Icon path differs on merge. Ignoring"));

    Item item = branch("A", {Item("B"), Item("B")});
    // An item of another name gives nothing, yet afterwards the item's own two B's are one.
    item.merge(branch("Other", {Item("C")}));
    EXPECT_THAT(listLeaves(item.getChildItems()), ElementsAre("A/B"));
    item.merge(branch("A", {Item("C")}));
    // Merging with itself must neither double the children nor lose them.
    item.merge(item);
    EXPECT_THAT(listLeaves(item.getChildItems()), ElementsAre("A/B", "A/C"));
}

TEST(NavigationTreeItemCfg, FilterKeepsThePathsToFlaggedItems)
{
    Item item = branch("A", {branch("B", {Item("X"), Item("Y", Item::ItemMayBeAdded)}), branch("C", {Item("Z")})});
    // Y carries the flag and B leads to it, so both stay. X goes, and C goes once Z is removed.
    EXPECT_TRUE(item.filter(Item::ItemMayBeAdded | Item::RemoveItemWhenEmpty));
    EXPECT_THAT(listLeaves(item.getChildItems()), ElementsAre("A/B/Y"));
    // No item carries this flag, so the children are removed and the result is false.
    EXPECT_FALSE(item.filter(Item::RemoveItemWhenEmpty));
    EXPECT_TRUE(item.getChildItems().empty());
}

} // namespace

} // namespace bv
