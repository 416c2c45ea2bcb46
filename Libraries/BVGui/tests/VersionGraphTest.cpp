/*
 * Checks a version graph whose dotted names alone say where each version sits: in "3.1.2" the last
 * number is the place in the branch "3.1", which forks from "3". Graphs are built through graphOf
 * or read from JSON, and search results are turned into names for comparison. One test compares
 * the searches with an independent map from child to parent, while the others pin fixed cases,
 * including the exact log texts of failing calls.
 */
#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <random>

namespace bv {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Version = VersionGraphVersionCfg;
using VersionNames = std::vector<std::string>;

VersionGraphCfg graphOf(const VersionNames& names)
{
    VersionGraphCfg graph;
    for (const std::string& name : names)
        graph.insertVersion(Version(name));
    return graph;
}

std::string versionName(const Version* version)
{
    // A null result becomes "", the same value that the model below stores as the parent of the
    // root, so "no version" compares equal on both sides.
    return version ? version->getName() : "";
}

VersionNames versionNames(const std::list<const Version*>& versions)
{
    VersionNames names;
    std::ranges::transform(versions, std::back_inserter(names), versionName);
    return names;
}

TEST(VersionGraph, NameArithmetic)
{
    test::LogCapture log;
    // The last number is raised as a number and not as a digit, so "3.1.9" gives "3.1.10".
    for (const auto& [name, next] : {std::pair{"", "1"}, {"7", "8"}, {"3.1.9", "3.1.10"}})
        EXPECT_EQ(VersionGraphCfg::incrementVersion(name), next);
    for (const char* name : {"", "3.", ".3", "3..1", "3.a"})
        EXPECT_FALSE(Version::isValid(name)) << name;
    // A trailing dot is tolerated here, although isValid rejects "3.".
    EXPECT_THAT(Version::getVersionNumbers("3.1."), ElementsAre(3, 1));
    EXPECT_EQ(Version::createBranchNodeFromBranch("3.1.2.1").getName(), "3.1.2");
    EXPECT_TRUE(log.isEmpty());

    EXPECT_EQ(VersionGraphCfg::incrementVersion("3.x"), "");
    EXPECT_EQ(Version("3.1").getBranchNodeName(), "");
    EXPECT_EQ(Version::getVersionNumber("3.1.2a"), 2);
    EXPECT_THAT(Version::getVersionNumbers("3..2"), ElementsAre(3));
    // One message for each of the four calls above, in call order. "3..2" keeps the 3 and stops at
    // the empty part between the dots, which is why the last message quotes "".
    EXPECT_THAT(log.takeTexts(),
                ElementsAre(R"(Version syntax error on version "3.x")",
                            R"(Version name format error. ThisVersion "3.1")",
                            R"(Failed to convert version "2a" to number)", R"(Invalid version syntax "")"));
}

TEST(VersionGraph, BranchOrderDoesNotDependOnTheOrderOfInsertion)
{
    // The names must start in ascending order: next_permutation then passes through all 720 orders
    // before it reports false.
    VersionNames names{"1", "2.1.1", "2.1.3.1.1", "2.1.5.1.1", "2.2.1", "4.1.1"};
    do {
        VersionNames order;
        const VersionGraphCfg graph = graphOf(names);
        for (const auto& branch : graph.getBranches())
            order.push_back(branch.front().getBranchName());
        ASSERT_THAT(order, ElementsAre("", "4.1", "2.1", "2.1.5.1", "2.1.3.1", "2.2"));
    } while (std::ranges::next_permutation(names).found);
}

TEST(VersionGraph, AgreesWithAParentPointerModel)
{
    // Every third version forks from version 1, which so gets more than ten branches.
    std::mt19937 random(5);
    std::map<std::string, std::string> parents{{"1", ""}};
    std::map<std::string, int> forkCounts;
    VersionNames names{"1"};
    while (names.size() < 60) {
        const std::string parent = names.size() % 3 == 0 ? "1" : names[random() % names.size()];
        // A version first gets its successor in the same branch and forks only when that name is
        // taken. The first pass can only pick "1" and adds "2", so later picks of "1" add "1.1.1",
        // "1.2.1" and so on.
        std::string name = VersionGraphCfg::incrementVersion(parent);
        if (parents.contains(name))
            name = parent + "." + std::to_string(++forkCounts[parent]) + ".1";
        parents[name] = parent;
        names.push_back(name);
    }
    // Lists the versions from the root down to the given one, both included. An empty name gives
    // an empty path.
    const auto pathTo = [&](std::string name) {
        VersionNames path;
        for (; !name.empty(); name = parents[name])
            path.insert(path.begin(), name);
        return path;
    };

    // Shuffling makes children arrive before their parents, and the trip through JSON puts the
    // reader under the same checks.
    std::ranges::shuffle(names, random);
    const auto graph = test::readFrom<VersionGraphCfg>(graphOf(names).toJson());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(versionName(graph.findPreviousVersion(name)), parents[name]);
        EXPECT_EQ(graph.getBranchesCountFromNode(name), forkCounts[name]);
        // Forks do not count here: a version ends its branch when its direct successor is absent.
        EXPECT_EQ(graph.versionIsEndOfBranch(name), !parents.contains(VersionGraphCfg::incrementVersion(name)));

        const std::string branch = Version(name).getBranchName();
        // The active path of a branch runs from the root to the last version of that branch.
        const VersionNames active = pathTo(versionName(graph.findLastVersion(branch)));
        VersionNames descendants;
        for (const std::string& other : names) {
            // The search starts at the parent of the other version, so a version is not its own
            // descendant.
            if (std::ranges::count(pathTo(parents[other]), name) > 0)
                descendants.push_back(other);
            EXPECT_EQ(Version::isOnActivePath(other, branch), std::ranges::count(active, other) > 0) << other;
        }
        EXPECT_THAT(versionNames(graph.findAllNextVersions(name)), testing::UnorderedElementsAreArray(descendants));

        // The root has no previous version to start from. For the others the result leaves out the
        // start "1", hence the step past the first element.
        if (const VersionNames path = pathTo(name); path.size() > 1) {
            EXPECT_EQ(versionNames(graph.findNextVersions("1", branch, name)),
                      VersionNames(path.begin() + 1, path.end()));
            EXPECT_EQ(versionName(graph.findNextVersion(parents[name], branch)), name);
        }
    }
}

TEST(VersionGraph, SearchesStepOverRemovedVersions)
{
    VersionGraphCfg graph = graphOf({"1", "2", "3", "4", "3.1.1", "3.1.1.1.1"});
    // Forks of a version are listed before its successor in the same branch, so 4 comes last.
    EXPECT_THAT(versionNames(graph.findAllNextVersions("2")), ElementsAre("3", "3.1.1", "3.1.1.1.1", "4"));

    graph.setActiveVersionName("3");
    graph.removeVersion("3");
    graph.removeVersion("3.1.1");
    EXPECT_EQ(graph.getActiveVersionName(), "");
    EXPECT_FALSE(graph.getBranchExists("3.1"));
    // Both 3.1.1 and 3 are gone, so the search climbs on to 2.
    EXPECT_EQ(versionName(graph.findPreviousVersion("3.1.1.1.1")), "2");
    EXPECT_EQ(versionName(graph.findNextVersion("2")), "4");

    test::LogCapture log;
    // The last version has no successor, which is an ordinary null result without a message; the
    // unknown "9" is logged.
    EXPECT_FALSE(graph.findNextVersion("4"));
    EXPECT_FALSE(graph.findNextVersion("9"));
    EXPECT_THAT(graph.findAllNextVersions("9"), IsEmpty());
    // Inserting an existing name does not take over the new label.
    EXPECT_EQ(graph.insertVersion("2", "", "Again", "").getLabel(), "");
    EXPECT_THAT(log.takeTexts(), ElementsAre(R"(Version not found "9")", R"(Version "9" not found)",
                                             R"(Version "2" already exists in branch "")"));
}

TEST(VersionGraph, JsonFormAndDamagedGraphs)
{
    VersionGraphCfg graph;
    graph.insertVersion("3.1.1", "3", "l", "d");
    graph.setActiveVersionName("3.1.1");
    graph.setActiveBranchName("3.1");
    test::expectJsonForm(graph, R"({"Active":"3.1.1","ActiveBranch":"3.1","Branches":[[)"
                                R"({"Name":"3.1.1","Label":"l","Description":"d","ParentVersion":"3"}]]})");

    // The input has an empty branch and also spreads branch 3.1 over two lists; reading it throws.
    EXPECT_THROW(test::readFrom<VersionGraphCfg>(R"({"Branches":[[{"Name":"3.1.1"}],[],[{"Name":"3.1.2"}]]})"),
                 std::runtime_error);

    // The second branch holds the version that it forks from.
    const auto loop =
        test::readFrom<VersionGraphCfg>(R"({"Branches":[[{"Name":"3"}],[{"Name":"3.1.1"},{"Name":"3"}]]})");
    // Following the links blindly would go from 3 to 3.1.1 and back to 3 without end. Both
    // searches must stop after one round, even when the target "9" does not exist.
    EXPECT_THAT(versionNames(loop.findAllNextVersions("3")), ElementsAre("3.1.1", "3"));
    EXPECT_THAT(versionNames(loop.findNextVersions("3", "3.1", "9")), ElementsAre("3.1.1", "3"));
}

} // namespace

} // namespace bv
