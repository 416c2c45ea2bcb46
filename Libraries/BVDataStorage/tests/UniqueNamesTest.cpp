/*
 * Tests two sources of unique values: numbers drawn by several threads at once, and file names
 * claimed in a folder. A number holds, from the top, seconds since 2020, 14 bits for the two
 * identifiers and a 14-bit counter.
 */
#include "BVDataStorage/Files/UniqueFileName.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVSystem/Files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <future>
#include <set>

namespace fs = std::filesystem;
using DataStorageAPI::UniqueFileName;

TEST(UniqueUIDGenerator, ThreadsDrawDistinctUIDsBeyondOneSecondsCounter)
{
    constexpr uint64_t unixTimeOf2020 = 1'577'836'800;
    const auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const uint64_t start = now();
    // Both identifiers are too large for their fields. Their low 6 and 8 bits remain, so 69
    // becomes 5 and 265 becomes 9.
    bv::UniqueUIDGenerator generator(64 + 5, 256 + 9);

    std::vector<std::future<std::vector<uint64_t>>> draws;
    // Four threads draw 20000 numbers, more than the 16384 one second's counter can hold, so the
    // generator has to move on to another second.
    for (int thread = 0; thread < 4; ++thread) {
        draws.push_back(std::async(std::launch::async, [&generator] {
            std::vector<uint64_t> uids(5000);
            for (uint64_t& uid : uids)
                uid = generator.getUID();
            return uids;
        }));
    }
    std::set<uint64_t> all;
    for (auto& draw : draws) {
        for (const uint64_t uid : draw.get()) {
            all.insert(uid);
            ASSERT_EQ(uid >> 14 & 0x3FFF, 5u << 8 | 9u);
        }
    }

    EXPECT_EQ(all.size(), 20'000u);
    EXPECT_EQ(*all.begin() & 0x3FFF, 0u);
    // The earliest number must belong to a second after the one in which the test began, and the
    // latest must not lie in the future.
    EXPECT_GT((*all.begin() >> 28) + unixTimeOf2020, start);
    EXPECT_LE((*all.rbegin() >> 28) + unixTimeOf2020, static_cast<uint64_t>(now()));
}

TEST(UniqueFileName, NeitherReusesANameNorFollowsALink)
{
    const bv::ScratchFolder scratch("names");
    const fs::path& folder = scratch.getPath();
    // A link to a missing target looks like a free name to a plain existence check, and creating a
    // file through it would create "victim".
    fs::create_symlink(folder / "victim", folder / "report(1).dat");

    EXPECT_EQ(UniqueFileName::GetUniqueFilePath(folder, "report", "dat"), folder / "report.dat");
    // The call before has already created "report.dat", and the link holds "(1)", so "(2)" is the
    // next free name.
    EXPECT_EQ(UniqueFileName::GetUniqueFilePath(folder / "report.dat"), folder / "report(2).dat");
    EXPECT_FALSE(fs::exists(folder / "victim"));
    EXPECT_THROW(UniqueFileName::GetUniqueFilePathUsingDirectory("", ".dat"), std::invalid_argument);

    const fs::path temporary = UniqueFileName::GetUniqueFilePathUsingDirectory(fs::temp_directory_path(), ".dat");
    // The file exists already and is open to its owner alone.
    EXPECT_EQ(fs::status(temporary).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(temporary);
}

TEST(UniqueFileName, RelativePathsLoseEveryKindOfRoot)
{
    // A drive, a server name and a leading slash all go, and backslashes become slashes.
    for (const char* path : {"C:\\data\\a.dat", "\\\\server\\data\\a.dat", "/data/a.dat", "data\\a.dat"})
        EXPECT_EQ(UniqueFileName::GetRelativeFilePath(path), "data/a.dat") << path;
}
