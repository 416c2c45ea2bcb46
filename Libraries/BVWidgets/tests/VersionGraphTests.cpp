/*
 * Loads version histories into a manager and checks which versions its graph shows, how they are
 * linked and how it answers to clicks. What is on view depends on the view mode, the search text
 * and the active version together, so the fixture turns it into one string that can be compared
 * with the expected one. Two tests also watch the captured log, which must stay empty while
 * versions are hidden and linked anew. The click test records signals in their order instead.
 */
#include "BVWidgets/GraphicsEditor/GraphicsConnectionItem.h"
#include "BVWidgets/Versions/VersionGraph.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLineEdit>
#include <QTest>

namespace bv {

class VersionHistory : public test::WidgetTest {
protected:
    using enum VersionGraphManager::ViewMode;

    /// Versions 1 to 10, of which 3 has a label and 9 a description.
    void load(const std::vector<std::string>& branched, const std::string& active)
    {
        VersionGraphCfg history;
        for (int number = 1; number <= 10; ++number)
            names.push_back(std::to_string(number));
        // Branch versions follow the main line, and shown() lists the versions in this same order,
        // whatever their place in the graph.
        names.insert(names.end(), branched.begin(), branched.end());
        for (const std::string& name : names)
            history.insertVersion(name, "", name == "3" ? "Coarse mesh" : "",
                                  name == "9" ? "Changed the Material" : "");
        history.setActiveVersionName(active);
        // The branch is worked out from the number of the active version, so the two cannot
        // disagree.
        history.setActiveBranchName(VersionGraphVersionCfg(active).getBranchName());
        manager.setupConfig(std::move(history));
    }

    /// A version whose direct parent is hidden follows a tilde.
    std::string shown() const
    {
        std::string text;
        for (const std::string& name : names) {
            // Hidden versions have no item in the graph and are skipped. The tilde needs a shown
            // parent too: the first version of a chain gets none, even if its real parent is
            // hidden, as with "7 ~9".
            if (const VersionGraphItem* item = graph.findVersion(name))
                text +=
                    (item->getParentVersionItem() && item->getVersionConfig().getDirectParentIsHidden() ? " ~" : " ") +
                    name;
        }
        // Drops the leading blank. At least one version must be on view, as substr(1) throws on an
        // empty string.
        return text.substr(1);
    }

    void search(const QString& text) { manager.getQWidget()->findChild<QLineEdit*>()->setText(text); }

    // Declared before the manager, so it is already listening while the manager is built and still
    // there when it is destroyed. The graph reference comes last because it is obtained from the
    // manager.
    test::LogCapture log;
    std::vector<std::string> names;
    VersionGraphManager manager;
    VersionGraph& graph = *manager.getGraph();
};

TEST_F(VersionHistory, ModesAndSearchesChooseTheVersions)
{
    load({}, "7");
    // With 7 active, Compact keeps the first and last version and 7 with its neighbours;
    // CompactLabeled adds 3, which has a label, but not 9, which has just a description. A search
    // looks into both, ignores case and keeps the active version, so "material" finds 9 and "MESH"
    // finds 3. Iterator gives the same versions as Compact despite its search text.
    const std::tuple<VersionGraphManager::ViewMode, const char*, const char*> cases[] = {
        {ViewAll, "", "1 2 3 4 5 6 7 8 9 10"},   {Compact, "", "1 ~6 7 8 ~10"},
        {CompactLabeled, "", "1 ~3 ~6 7 8 ~10"}, {LabeledOnly, "", "1 ~3 ~7"},
        {Iterator, "material", "1 ~6 7 8 ~10"},  {ViewAll, "material", "1 ~7 ~9"},
        {Compact, "material", "7 ~9"},           {LabeledOnly, "MESH", "3 ~7"}};
    for (const auto& [mode, text, expected] : cases) {
        manager.setCurrentViewMode(mode);
        search(text);
        EXPECT_EQ(manager.getCurrentViewMode(), mode);
        EXPECT_EQ(shown(), expected) << mode << text;
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(VersionHistory, BranchesHangOffTheNearestShownVersion)
{
    load({"2.1.1", "2.1.2", "2.1.2.1.1", "4.1.1", "4.1.2", "4.1.3"}, "4.1.2");
    const auto parentOf = [&](const char* name) { return graph.findVersion(name)->getParentVersionItem(); };
    // Compares the painter of the line to the parent with that of a selection border, so the
    // version must be on view and linked to a parent.
    const auto isOnActivePath = [&](const char* name) {
        return GraphicsItem::createSelectionBorderPainter()->isEqualTo(
            graph.findVersion(name)->getParentConnection()->getLineStyle().getPainter());
    };
    // Since 2.1.1 is hidden, 2.1.2 hangs off 2 and gets a tilde.
    EXPECT_EQ(shown(), "1 2 ~4 ~10 ~2.1.2 2.1.2.1.1 4.1.1 4.1.2 4.1.3");
    const VersionGraphItem* node = parentOf("4.1.1");
    ASSERT_EQ(node, graph.findVersion("4"));
    // The first version of the branch starts 60 units right of the node it leaves and 80 down.
    EXPECT_EQ(graph.findVersion("4.1.1")->pos(), QPointF(node->x() + node->getCurrentSize().width() + 60, 80));
    // The marked path runs from the start through 4 into the active branch and on to its end,
    // beyond the active 4.1.2. The rest of the main line and other branches stay unmarked.
    EXPECT_TRUE(isOnActivePath("2") && isOnActivePath("4.1.3"));
    EXPECT_FALSE(isOnActivePath("10") || isOnActivePath("2.1.2"));
    EXPECT_TRUE(graph.isVersionEndOfBranch("4.1.3"));
    EXPECT_FALSE(graph.isCurrentVersionEndOfBranch());

    manager.setCurrentViewMode(CompactLabeled);
    manager.getQWidget()->resize(1200, 500);
    show(*manager.getQWidget());
    for (const char* style : {"Bright", "Dark"}) {
        useStyle(style);
        screenshot(*manager.getQWidget(), "versions-active");
        graph.resetView();
        screenshot(*manager.getQWidget(), QString("versions-") + style);
    }

    manager.setCurrentViewMode(LabeledOnly);
    // 4.1.1 and 4 are hidden in this mode, so the search for a parent goes back from 4.1.2 to the
    // labelled 3.
    EXPECT_EQ(parentOf("4.1.2"), graph.findVersion("3"));
    EXPECT_TRUE(log.isEmpty());
}

// A click selects, a click beside the versions deselects, and a double click selects and then asks
// for activation. Once the graph is read-only with both flags set, neither the double click on 7
// nor the call for 1 adds to the list.
TEST_F(VersionHistory, ClicksSelectAndDoubleClicksActivate)
{
    load({}, "7");
    std::vector<std::string> signalled;
    QObject::connect(&graph, &VersionGraph::versionSelected,
                     [&](const std::string& name) { signalled.push_back(name); });
    QObject::connect(&graph, &VersionGraph::versionDeselected, [&] { signalled.push_back("none"); });
    // The graph only sends a request; the version becomes active because this handler passes it on
    // to the manager.
    QObject::connect(&graph, &VersionGraph::versionActivateRequest, [&](const std::string& name) {
        manager.activateVersion(name, "");
        signalled.push_back("activate " + name);
    });
    QWidget& window = *manager.getQWidget();
    window.resize(900, 400);
    show(window);
    // Worked out for each click, as selecting or activating may move the items. Grabbing the
    // window first carries out pending layout, and the scene point is then mapped through the
    // viewport to the window, which receives the events.
    const auto at = [&](const char* name, double below = 0.0) {
        window.grab();
        return graph.viewport()->mapTo(
            &window, graph.mapFromScene(graph.findVersion(name)->getSceneCenter() + QPointF(0, below)));
    };

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at("6"));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::ControlModifier, at("7"));
    // 45 units below the centre of 7 lies outside it, on empty ground.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at("7", 45));
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at("8"));
    graph.selectVersion("9");
    EXPECT_EQ(graph.getActiveVersion(), "8");

    graph.setVersionGraphConfigFlags(VersionGraph::IgnoreActivationRequestOnReadOnly |
                                     VersionGraph::IgnoreSelectionOnReadOnly);
    graph.setReadOnly(true);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at("7"));
    graph.selectVersion("1");
    EXPECT_EQ(signalled, (std::vector<std::string>{"6", "7", "none", "8", "activate 8", "9"}));
}

} // namespace bv
