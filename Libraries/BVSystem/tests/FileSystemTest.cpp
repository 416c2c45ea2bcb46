/*
 * Tests reading, replacing and confining files, temporary files and scratch folders against the
 * real file system. Each fixture test works in a scratch folder of its own, and several count its
 * entries at the end to show that no helper file stays behind. Failures are provoked with real
 * means: a file size limit, dangling links, and child processes that are killed. Child processes
 * and the test keep in step through a pipe and waitpid, so the counts do not depend on timing.
 */
#include "BVSystem/Files/FileSystem.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/ConfinedFiles.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Files/TemporaryFile.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

namespace bv {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public testing::Test {
protected:
    // A default-constructed iterator is the end. Only direct entries count, not what lies in
    // subfolders.
    ptrdiff_t countEntries() const { return std::distance(fs::directory_iterator(folder), {}); }

    // The order of declaration matters: folder takes its path from scratch, and file from folder.
    const ScratchFolder scratch{"files"};
    const fs::path folder = scratch.getPath();
    const fs::path file = folder / "a.txt";
};

TEST_F(FileSystemTest, ReadsBytesAndLinesButNoFolders)
{
    FileSystem::replaceFile(file, "a\r\n\r\nb");
    std::string content;
    uint64_t size = 0;
    EXPECT_TRUE(FileSystem::readFile(file, content, size));
    EXPECT_EQ(content, "a\r\n\r\nb");
    EXPECT_EQ(size, 6U);
    // The carriage returns go, the empty line stays, and the last line counts without a line end.
    EXPECT_THAT(FileSystem::readLines(file), testing::ElementsAre("a", "", "b"));

    EXPECT_FALSE(FileSystem::readFile(folder, content, size));
    // The failed read must also clear what the successful one left in both outputs.
    EXPECT_EQ(content.size() + size, 0U);
    EXPECT_THROW(FileSystem::readLines(folder), FileOpenException);
    // This file can be opened, but reading at address 0 fails, which separates a read error from
    // an open error.
    EXPECT_THROW(FileSystem::readFile("/proc/self/mem"), FileReadException);
}

TEST_F(FileSystemTest, FailedReplacementKeepsTheOldContent)
{
    FileSystem::replaceFile(file, "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Four bytes stand in for a full disk. The hard limit is kept, so that the soft one can be
    // raised again afterwards.
    const rlimit full{4, usual.rlim_max};
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_THROW(FileSystem::replaceFile(file, "more than fits"), FileWriteException);
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_THROW(FileSystem::replaceFileWith(file, [](const fs::path&) { throw RuntimeException("failed"); }),
                 RuntimeException);
    EXPECT_THROW(FileSystem::replaceFile(folder / "missing/a.txt", "new"), FileOpenException);
    EXPECT_EQ(FileSystem::readFile(file), "old");
    // Just the old file is left, so none of the three failures leaves a partial file in the
    // folder.
    EXPECT_EQ(countEntries(), 1);
}

TEST_F(FileSystemTest, ReplacementKeepsModeAndLinks)
{
    FileSystem::replaceFile(file, "old", FileSystem::Access::OwnerOnly);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));

    // The mode is changed in between, so the replacement must take over the file's current mode,
    // not the one it was created with.
    fs::permissions(file, fs::perms(0750));
    fs::create_symlink(file, folder / "link");
    FileSystem::replaceFile(folder / "link", "new");
    // Reading the target, not the link, shows that the write went through the link and did not put
    // a file in its place.
    EXPECT_EQ(FileSystem::readFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0750));
}

TEST_F(FileSystemTest, NamesCannotLeaveTheirFolder)
{
    fs::create_directory_symlink("/etc", folder / "out");
    fs::create_symlink("/missing-target", folder / "dead");

    // The dots are resolved within the name, and "..c.txt" is an ordinary name despite its two
    // leading dots.
    EXPECT_EQ(FileSystem::resolveInside(folder, "a/../b/..c.txt"), folder / "b/..c.txt");
    // The folder itself need not exist yet.
    EXPECT_EQ(FileSystem::resolveInside(folder / "new/", "a"), folder / "new/a");
    // "out/passwd" has no dots but leaves through a link. "dead" points outside too, although its
    // target does not exist.
    for (const char* name : {"", ".", "..", "../a", "a/../../b", "/etc/passwd", "out/passwd", "dead", "dead/a"})
        EXPECT_THROW(FileSystem::resolveInside(folder, name), InvalidArgumentException) << name;
    // The explicit length keeps the zero byte. A C function would stop there and see "..", the
    // parent folder.
    EXPECT_THROW(FileSystem::resolveInside(folder, std::string("..\0a", 4)), InvalidArgumentException);
}

TEST_F(FileSystemTest, TellsAccessFromModification)
{
    // utimensat takes the access time first and the modification time second: one day, and 1.25
    // seconds, after the epoch.
    const timespec times[] = {{86'400, 0}, {1, 250'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    EXPECT_EQ(FileSystem::getLastAccessTime(folder, false), DateTime(1970, 1, 2, 0, 0, 0, 0));
    EXPECT_EQ(FileSystem::getLastModifiedTime(folder, false), DateTime(1970, 1, 1, 0, 0, 1, 250));
    // A missing file gives the default DateTime, not an exception.
    EXPECT_EQ(FileSystem::getLastModifiedTime(file, false), DateTime());
}

TEST_F(FileSystemTest, ScratchFolderIsPrivateAndLeavesNothing)
{
    {
        const ScratchFolder inner("inner", folder);
        EXPECT_EQ(fs::status(inner.getPath()).permissions(), fs::perms::owner_all);
        fs::create_directories(inner.getPath() / "a/b");
    }
    EXPECT_EQ(countEntries(), 0);
    // A prefix must not lead out of the folder it is given.
    EXPECT_THROW(ScratchFolder("../outside", folder), FileException);
}

/// Runs `work` in a child that is then killed, so that no destructor and no end handler runs.
template <typename Work>
void runAndKill(Work work)
{
    // The child ends by SIGKILL in here and so does not return into the test, where it would run
    // the remaining steps a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by a signal, not a normal exit, shows that the child did not leave through its end
    // handlers.
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(FileSystemTest, ScratchFolderOfAKilledProcessGoesWithTheNextOneAndOnlyIt)
{
    // A process that holds its folder while the others are killed.
    int ready[2];
    // The pipe tells the test when the holder's folder exists. Without it the counts below could
    // run ahead of the holder.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const ScratchFolder live("run", folder);
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
        ::pause();
    }
    char byte = 0;
    // Blocks until the holder has made its folder.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);

    // The temporary ends before the kill, so keep() alone decides that its folder stays and its
    // lock file goes.
    runAndKill([&] { ScratchFolder("run", folder).keep(); });
    // The signal is raised inside the work, while the folder object is still alive, so its
    // destructor does not clean up.
    runAndKill([&] {
        const ScratchFolder left("run", folder);
        fs::create_directories(left.getPath() / "a/b");
        std::ofstream(left.getPath() / "a/b/result.txt") << "partial";
        ::raise(SIGKILL);
    });
    // Each folder and its lock file, but the kept folder without one.
    ASSERT_EQ(countEntries(), 5);

    EXPECT_EQ(ScratchFolder::removeAbandoned("other", folder), 0U);
    // "ru" is the beginning of "run" but another prefix, so it must not match.
    EXPECT_EQ(ScratchFolder::removeAbandoned("ru", folder), 0U);
    // One folder goes, with its lock: the killed process's. The holder still runs, and the kept
    // folder has no lock.
    EXPECT_EQ(ScratchFolder::removeAbandoned("run", folder), 1U);
    EXPECT_EQ(countEntries(), 3) << "the live process's folder and lock, and the kept folder";
    EXPECT_EQ(ScratchFolder::removeAbandoned("run", folder), 0U);

    // The next process's first folder of the prefix clears what the holder leaves; its own goes when it ends.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // Here the folder object ends before the signal, so its own folder is removed normally. Making
    // it is what clears the dead holder's.
    runAndKill([&] {
        { const ScratchFolder next("run", folder); }
        ::raise(SIGKILL);
    });
    EXPECT_EQ(countEntries(), 1);
    EXPECT_TRUE(fs::is_directory(fs::directory_iterator(folder)->path())) << "the kept folder";
}

TEST_F(FileSystemTest, FileCarriesItsBytesToAnotherPath)
{
    // The length is explicit because the bytes contain a zero, at which a C string would end.
    const std::string bytes("a\0\r\n", 4);
    FileSystem::replaceFile(file, bytes);
    File copy = File::readFile(file, "name");
    // The content is held in memory, so a new path changes where it is written and leaves the
    // first file alone.
    copy.setFilePath(folder / "b");
    copy.writeFile();
    EXPECT_EQ(FileSystem::readFile(folder / "b"), bytes);

    EXPECT_TRUE(copy.deleteFile());
    // Deleting a file that is already gone is reported with false, not with an exception.
    EXPECT_FALSE(copy.deleteFile());
    EXPECT_THROW(copy.readFile(), FileOpenException);
    EXPECT_THROW(File().writeFile(), InvalidArgumentException);
}

TEST_F(FileSystemTest, TemporaryFileEndsWithItsLastOwner)
{
    {
        TemporaryFile owner(folder / "first", "1", 1, "first");
        // The assignment must remove "first", which the owner held until now, and the temporary on
        // the right must not take "a.txt" with it when it ends.
        owner = TemporaryFile(file, "2", 1, "second");
        EXPECT_EQ(FileSystem::readFile(file), "2");
    }
    EXPECT_EQ(countEntries(), 0);
}

TEST(FileSize, DropsOnlyZerosAfterThePoint)
{
    // 500 keeps its zeros, as they stand before the point. 1,048,575 bytes are 1023.999 KB: the
    // unit is chosen before rounding, which gives 1024KB and not 1MB.
    const std::tuple<uint64_t, int, const char*> cases[] = {
        {0, 2, "0B"},       {500, 2, "500B"},         {500, 0, "500B"},
        {1536, 2, "1.5KB"}, {1'048'575, 2, "1024KB"}, {UINT64_MAX, 2, "16EB"}};
    for (const auto& [bytes, decimals, text] : cases)
        EXPECT_EQ(FileSystem::toFileSizeString(bytes, decimals), text);
}

} // namespace
} // namespace bv

namespace bv {

TEST(ConfinedFiles, AreReadOnlyAsRegularFilesBelowTheirFolderWithoutFollowingLinks)
{
    const ScratchFolder outside("secret");
    const ScratchFolder folder("confined");
    const fs::path root = folder.getPath();
    std::ofstream(outside.getPath() / "key.pem") << "the key";
    fs::create_directory(root / "run");
    std::ofstream(root / "run" / "result.txt") << "a result";
    std::ofstream(root / "plain.txt") << "plain";
    // The links cover three cases: a file outside, a folder outside, and a folder inside the root.
    // The last is refused as well, since the rule is about links and not about where they lead.
    fs::create_symlink(outside.getPath() / "key.pem", root / "result.vtu");
    fs::create_directory_symlink(outside.getPath(), root / "linked");
    fs::create_directory_symlink(root / "run", root / "inner");
    // Opening a FIFO for reading normally waits for a writer, so a careless read would hang here.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(ConfinedFiles::read(root, root / "plain.txt"), "plain");
    EXPECT_EQ(ConfinedFiles::read(root, root / "run" / "result.txt"), "a result");
    // Dots are accepted as long as the path stays below the root.
    EXPECT_EQ(ConfinedFiles::read(root, root / "run" / ".." / "plain.txt"), "plain");
    for (const fs::path& refused :
         {root / "result.vtu", root / "linked" / "key.pem", root / "inner" / "result.txt", root / "fifo", root / "run",
          root / "missing", root / ".." / "x", outside.getPath() / "key.pem", root})
        EXPECT_EQ(ConfinedFiles::read(root, refused), std::nullopt) << refused;

    // A sparse file takes no room on the disk, but would take its whole size in the reader.
    fs::resize_file(root / "run" / "result.txt", 4096);
    // The limit is inclusive: 4096 bytes pass with a limit of 4096 and are refused with 4095.
    EXPECT_EQ(ConfinedFiles::read(root, root / "run" / "result.txt", 4096)->size(), 4096u);
    EXPECT_EQ(ConfinedFiles::read(root, root / "run" / "result.txt", 4095), std::nullopt);

    EXPECT_TRUE(ConfinedFiles::isFolder(root, root / "run"));
    // The root counts as a folder inside itself, although reading it as a file is refused above.
    EXPECT_TRUE(ConfinedFiles::isFolder(root, root));
    for (const fs::path& refused : {root / "linked", root / "inner", root / "plain.txt", root / "missing"})
        EXPECT_FALSE(ConfinedFiles::isFolder(root, refused)) << refused;
}

} // namespace bv
