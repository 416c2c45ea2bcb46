#include "BVSystem/Files/FolderTree.h"

#include "BVSystem/Files/Descriptor.h"
#include "BVSystem/Files/ScratchFolder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace bv {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t Unbounded = ~uint64_t(0);

/// Makes `levels` nested folders of `name` below `top` by descriptors, as no path reaches the deepest of them, and
/// writes `bytes` into a file at the bottom.
void makeNested(const fs::path& top, const std::string& name, size_t levels, size_t bytes)
{
    Descriptor folder(::open(top.c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(folder.isOpen());
    for (size_t level = 0; level < levels; ++level) {
        ASSERT_EQ(::mkdirat(folder.get(), name.c_str(), 0700), 0) << level;
        folder = Descriptor(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_TRUE(folder.isOpen()) << level;
    }
    const Descriptor file(::openat(folder.get(), "bottom.bin", O_WRONLY | O_CREAT, 0600));
    ASSERT_TRUE(file.isOpen());
    ASSERT_EQ(::ftruncate(file.get(), off_t(bytes)), 0);
}

TEST(FolderTree, CountsWhatLiesBelowPathsTooLongToNameAndBlocksBeyondAFilesEnd)
{
    const ScratchFolder scratch("folder-tree");
    // 100 levels of 200 characters make a path of more than 20,000, five times what a path may be.
    makeNested(scratch.getPath(), std::string(200, 'd'), 100, 30 << 20);
    const FolderTree::Usage deep = FolderTree::measure(scratch.getPath(), Unbounded, Unbounded);
    EXPECT_GE(deep.bytes, uint64_t(30) << 20);
    EXPECT_EQ(deep.entries, 101u);
    EXPECT_EQ(deep.unreadable, 0u);

    // Blocks kept beyond the end of a file of no size are the disk's all the same.
    const ScratchFolder kept("folder-tree");
    const Descriptor file(::open((kept.getPath() / "kept").c_str(), O_WRONLY | O_CREAT, 0600));
    ASSERT_EQ(::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, 8 << 20), 0);
    EXPECT_EQ(fs::file_size(kept.getPath() / "kept"), 0u);
    EXPECT_GE(FolderTree::measure(kept.getPath(), Unbounded, Unbounded).bytes, uint64_t(8) << 20);

    // Deeper than a walk goes is unreadable, not nothing; so is a link in the folder's place, which is not followed.
    const ScratchFolder deeper("folder-tree");
    makeNested(deeper.getPath(), "d", FolderTree::MostDepth + 10, 1);
    EXPECT_GT(FolderTree::measure(deeper.getPath(), Unbounded, Unbounded).unreadable, 0u);
    fs::create_directory_symlink(scratch.getPath(), deeper.getPath() / "link");
    EXPECT_EQ(FolderTree::measure(deeper.getPath() / "link", Unbounded, Unbounded).unreadable, 1u);
    EXPECT_EQ(FolderTree::measure(deeper.getPath() / "none", Unbounded, Unbounded).entries, 0u);
}

TEST(FolderTree, StopsOncePastABound)
{
    const ScratchFolder scratch("folder-tree");
    // Whole blocks, so that a file's size and its blocks agree.
    for (int number = 0; number < 50; ++number)
        std::ofstream(scratch.getPath() / std::to_string(number)) << std::string(8192, 'x');
    EXPECT_EQ(FolderTree::measure(scratch.getPath(), Unbounded, 10).entries, 11u);
    EXPECT_EQ(FolderTree::measure(scratch.getPath(), 20000, Unbounded).bytes, 3u * 8192);
    EXPECT_EQ(FolderTree::measure(scratch.getPath(), Unbounded, Unbounded).entries, 50u);
}

TEST(FolderTree, RemovesWhatIsNotKeptAtAnyDepthAndFollowsNoLink)
{
    const ScratchFolder scratch("folder-tree");
    const ScratchFolder outside("folder-tree-outside");
    std::ofstream(outside.getPath() / "precious") << "mine";
    const fs::path top = scratch.getPath();
    fs::create_directories(top / "12/package");
    std::ofstream(top / "12/package/__init__.py") << "ANSWER = 7\n";
    std::ofstream(top / "bulk.bin") << "x";
    fs::create_directory_symlink(outside.getPath(), top / "link");
    fs::create_directory(top / "13");
    fs::create_directory_symlink(outside.getPath(), top / "13/inner");
    makeNested(top, "n", 3 * FolderTree::MostDepth + 5, 100);

    const auto keepTwelve = [](std::string_view name, bool isFolder) { return isFolder && name == "12"; };
    EXPECT_TRUE(FolderTree::removeEntries(top, keepTwelve));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(top))
        left.push_back(entry.path().filename().string());
    EXPECT_THAT(left, testing::ElementsAre("12"));
    EXPECT_TRUE(fs::exists(top / "12/package/__init__.py"));
    EXPECT_TRUE(fs::exists(outside.getPath() / "precious"));
}

} // namespace
} // namespace bv
