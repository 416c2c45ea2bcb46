/*
 * Tests walking a directory tree and the ignore rules that prune it. The fixture builds a small
 * project in a scratch folder, with a folder called build at two depths, and the tests compare
 * whole lists, so order counts as well as content. Links are checked against the find command as
 * an independent reference. The rule tests at the end need no files, as they match plain path
 * texts.
 */
#include "BVSystem/Directories/AdvancedDirectoryIterator.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gmock/gmock.h>

#include <fstream>

namespace bv {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using Walk = DirectoryIterator;

class DirectoryIteratorTest : public testing::Test {
protected:
    // The folders come first, because ofstream does not create missing parents. The expected lists
    // below depend on exactly these five files.
    DirectoryIteratorTest()
    {
        fs::create_directories(root / "sub/build");
        fs::create_directory(root / "build");
        for (const char* name : {"z.log", "a.txt", "sub/c.txt", "sub/build/d.o", "build/e.o"})
            std::ofstream(root / name) << name;
    }

    // The scratch folder must be declared before root, which is built from its path.
    const ScratchFolder scratch{"walk"};
    const fs::path root = scratch.getPath() / "project";
};

TEST_F(DirectoryIteratorTest, YieldsDirectoriesBeforeTheirContentInNameOrder)
{
    // The empty last part gives root a trailing slash, which must not shift the relative paths.
    EXPECT_THAT(Walk::getRelativePaths(root / "", Walk::Files | Walk::Directories | Walk::Recursive),
                ElementsAre("a.txt", "build", "build/e.o", "sub", "sub/build", "sub/build/d.o", "sub/c.txt", "z.log"));
    // With true the search stays in the folder itself, with false it goes down, which is why c.txt
    // is found below and then not.
    EXPECT_THAT(Walk::getFilePaths(root, true), ElementsAre(root / "a.txt", root / "z.log"));
    EXPECT_EQ(Walk::findFile(root, "c.txt", false).getPath(), root / "sub/c.txt");
    EXPECT_FALSE(Walk::hasFile(root, "c.txt", true));
    EXPECT_FALSE(Walk::hasFile(root, "sub", false));
    EXPECT_TRUE(Walk::hasDirectory(root, "sub", true));
}

TEST_F(DirectoryIteratorTest, CollectingLeavesTheWalkWhereItIs)
{
    Walk walk(root, Walk::Files);
    // Asking twice must not skip an entry: a.txt is still the next one.
    EXPECT_TRUE(walk.hasNext() && walk.hasNext());
    EXPECT_EQ(walk.next().getPath(), root / "a.txt");
    // The collection asks for directories although the walk yields files, and stays at the top
    // level as the walk is not recursive. The walk then goes on to z.log as if nothing had
    // happened.
    EXPECT_THAT(walk.getRelativeDirectoryPaths(), ElementsAre("build", "sub"));
    EXPECT_EQ(walk.next().getPath(), root / "z.log");
    EXPECT_THROW(walk.next(), OutOfBoundsException);

    walk.reset();
    EXPECT_TRUE(walk.hasNext());
    EXPECT_THROW(walk.reset(root / "missing"), fs::filesystem_error);
    // A failed reset leaves a walk without entries, not the one from before.
    EXPECT_FALSE(walk.hasNext());
}

TEST_F(DirectoryIteratorTest, FollowsLinksAsFindDoes)
{
    // This link leads back to an ancestor, so a walk that follows links must notice the loop to
    // end at all.
    fs::create_directory_symlink(root, root / "sub/cycle");
    fs::create_directory_symlink("sub", root / "alias");
    fs::create_symlink("nowhere", root / "dead");
    fs::create_symlink("self", root / "self");

    // -L makes find follow links. Its complaints about the loops are expected and are discarded.
    const ChildProcess find = ChildProcess::start({.program = "find",
                                                   .arguments = {"-L", root, "-type", "f"},
                                                   .output = ProcessOptions::Output::Capture,
                                                   .errors = ProcessOptions::Output::Discard});
    std::vector<fs::path> expected;
    while (const auto line = find.readLine())
        expected.emplace_back(*line);
    // The five real files, plus c.txt and build/d.o once more through alias. The dead and the
    // self-referring link add none.
    EXPECT_EQ(expected.size(), 7U);
    // find lists entries in no fixed order, so the comparison ignores order.
    EXPECT_THAT(Walk::getFilePaths(root, false), testing::UnorderedElementsAreArray(expected));

    std::vector<FileInformation::FileType> types;
    for (const FileInformation& link : Walk::getInfos(root, Walk::Symlinks))
        types.push_back(link.getType());
    // In name order these are alias, dead and self: a link that resolves has the type of its
    // target, one that does not stays a Symlink.
    EXPECT_THAT(types, ElementsAre(FileInformation::Directory, FileInformation::Symlink, FileInformation::Symlink));
    EXPECT_FALSE(FileInformation(root / "dead").isValid());
}

TEST_F(DirectoryIteratorTest, AnErrorOnTheWayIsNotAShorterList)
{
    // A name of 300 characters exceeds the usual limit of 255, so following the link fails with an
    // error other than a missing target. It must surface even when looking for z.log, which exists
    // but comes later in the walk.
    fs::create_symlink(std::string(300, 'x'), root / "sub/b");
    EXPECT_THROW(Walk::getFiles(root, false), fs::filesystem_error);
    EXPECT_THROW(Walk::hasFile(root, "z.log", false), fs::filesystem_error);
}

TEST_F(DirectoryIteratorTest, RulesSeePathsFromTheRootDown)
{
    // "project" names the root itself and must not empty the walk. "/build/" is anchored, so
    // sub/build stays, and "!e.o" cannot bring back a file whose folder is already left out.
    const AdvancedDirectoryIterator walk(root, Walk::Recursive,
                                         IgnoreRules::parseFromText("project\n/build/\n*.log\n!e.o"));
    EXPECT_THAT(walk.getRelativeFilePaths(), ElementsAre("a.txt", "sub/build/d.o", "sub/c.txt"));
}

TEST(IgnoreRules, TheLastMatchingRuleDecides)
{
    const struct {
        const char* rules;
        const char* path;
        bool isDirectory;
        bool ignored;
    } cases[] = {
        {"build/", "w/build", true, true},
        {"build/", "w/build", false, false},
        {"/build", "w/build", true, false},
        {"/build", "/build/x.o", false, true},
        {"a/b", "x/a/b/c", false, true},
        {"Build", "build", true, false},
        {"*.log", "x.log/readme.txt", false, true},
        {"?.txt", "ab.txt", false, false},
        {"a*b*c", "axbxbxc", false, true},
        {"*", "*odd", false, true},
        {"[ab].txt", "a.txt", false, false},
        {"foo/**", "x/foo", true, true},
        {"a/**/b", "a/b", false, true},
        {"a/**/b", "a/x/y/b", false, true},
        {"a/**/b", "a/x", true, false},
        {"*\r\n \t!*.json \r\n", "e.json", false, false},
        {"*.txt\n!a.txt\n*.txt", "a.txt", false, true},
        {"#a\n\n/", "#a", true, false},
        {"a\n!", "a", false, true},
    };
    for (const auto& [rules, path, isDirectory, ignored] : cases)
        EXPECT_EQ(IgnoreRules::parseFromText(rules).matches(path, isDirectory), ignored) << rules << " on " << path;
    EXPECT_THROW(IgnoreRules::parseFromFile("/missing/rules"), FileReadException);
}

} // namespace
} // namespace bv
