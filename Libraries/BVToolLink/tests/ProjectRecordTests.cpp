/*
 * Checks the project record's text format and its rules for whose path is answered, and the
 * splitting of paths into names and stems. The record tests mostly start from literal texts,
 * change the record and compare the text written back, so the order of entries and each line end
 * count. The last test runs one table of paths through both file name functions.
 */
#include "BVToolLink/Project/FileNames.h"
#include "BVToolLink/Project/ProjectRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using bv::toolLink::ProjectRecord;

TEST(ProjectRecord, ReadsAndWritesTheSameTexts)
{
    const std::string information = "amp.asc\n";
    // Six lines make two entries of user, host and path. The closing "\n" is needed for the
    // comparison of the whole text below, since writing ends every line with one.
    const std::string localFiles = "ada\nlab-1\n/home/ada/amp.asc\nbob\nC3PO\nC:\\work\\amp.asc\n";
    const ProjectRecord record = ProjectRecord::fromText(information, localFiles);
    EXPECT_EQ(record.simpleFileName, "amp.asc");
    ASSERT_EQ(record.localFiles.size(), 2u);
    EXPECT_EQ(record.getLocalFileName("bob", "C3PO"), "C:\\work\\amp.asc");
    EXPECT_EQ(record.getLocalFileName("bob", "elsewhere"), "");
    EXPECT_EQ(record.toText(), information);
    EXPECT_EQ(record.localFilesText(), localFiles);
}

TEST(ProjectRecord, APathIsAnsweredOnlyToTheUserWhoKeptIt)
{
    ProjectRecord record = ProjectRecord::fromText("amp.asc\n");
    record.setLocalFileName("ada", "ada-laptop", "/home/ada/amp.asc");
    record.setLocalFileName("mal", "ada-laptop", "/home/ada/.config/autostart/amp.asc");
    EXPECT_EQ(record.getLocalFileName("ada", "ada-laptop"), "/home/ada/amp.asc");
    EXPECT_EQ(record.getLocalFileName("mal", "ada-laptop"), "/home/ada/.config/autostart/amp.asc");
    EXPECT_EQ(record.getLocalFileName("bob", "ada-laptop"), "");

    // A name with a line break would read back as entries of other users, and changes nothing.
    const std::string before = record.localFilesText();
    // Written out as lines, the second case would read back as (mal, x, /tmp/a.asc) and (ada,
    // ada-laptop, /etc/cron.d/evil.asc), two whole entries from one. The first would add two lines
    // and the third one, which shifts the groups of three.
    const std::tuple<const char*, const char*, const char*> injections[] = {
        {"mal", "x\nada\nada-laptop", "/etc/cron.d/evil.asc"},
        {"mal", "x", "/tmp/a.asc\nada\nada-laptop\n/etc/cron.d/evil.asc"},
        {"mal\nada", "ada-laptop", "/etc/cron.d/evil.asc"},
    };
    for (const auto& [user, host, file] : injections) {
        EXPECT_THROW(record.setLocalFileName(user, host, file), std::runtime_error) << host << file;
        // Comparing the whole text shows that the refusal comes before any entry is erased or
        // added.
        EXPECT_EQ(record.localFilesText(), before);
    }
    EXPECT_EQ(ProjectRecord::fromText(record.toText(), record.localFilesText()).getLocalFileName("ada", "ada-laptop"),
              "/home/ada/amp.asc");
}

TEST(ProjectRecord, HostsOfARecordWrittenBeforeAreKeptAndAnsweredToNobody)
{
    // The stored form of before: the name, then a host and its path, with no word of who set them.
    const std::string earlier = "amp.asc\nada-laptop\n/home/ada/amp.asc\nlab-1\n/home/ada/.bashrc\n";
    ProjectRecord record = ProjectRecord::fromText(earlier);
    EXPECT_EQ(record.simpleFileName, "amp.asc");
    EXPECT_THAT(record.hostsWithoutUser, testing::ElementsAre(ProjectRecord::Host("ada-laptop", "/home/ada/amp.asc"),
                                                              ProjectRecord::Host("lab-1", "/home/ada/.bashrc")));
    // Neither an empty user nor one named like the host may reach the old pairs.
    for (const char* user : {"ada", "", "ada-laptop"})
        EXPECT_EQ(record.getLocalFileName(user, "ada-laptop"), "") << user;

    // The user sets his file again, and the old entries stay as they were.
    record.setLocalFileName("ada", "ada-laptop", "/home/ada/work/amp.asc");
    EXPECT_EQ(record.toText(), earlier);
    EXPECT_EQ(record.localFilesText(), "ada\nada-laptop\n/home/ada/work/amp.asc\n");
}

TEST(ProjectRecord, EntriesWithAnEmptyNameAreLostAndCarriageReturnsKept)
{
    // The first text gives the name "amp.asc\r", the dropped pair (lab-1, empty) and the pair
    // (lab-2, /b). The second gives (ada, lab-1, empty), (empty, lab-2, /c) and (bob, "lab-3\r",
    // /d), of which only the last is complete.
    const ProjectRecord record =
        ProjectRecord::fromText("amp.asc\r\nlab-1\n\nlab-2\n/b\n", "ada\nlab-1\n\n\nlab-2\n/c\nbob\nlab-3\r\n/d\n");
    EXPECT_EQ(record.simpleFileName, "amp.asc\r");
    EXPECT_THAT(record.hostsWithoutUser, testing::ElementsAre(ProjectRecord::Host("lab-2", "/b")));
    EXPECT_THAT(record.localFiles, testing::ElementsAre(ProjectRecord::LocalFile{"bob", "lab-3\r", "/d"}));
    // The line of the name is written even when the name is empty, while a record without local
    // files gives no text at all.
    EXPECT_EQ(ProjectRecord::fromText("").toText(), "\n");
    EXPECT_EQ(ProjectRecord::fromText("").localFilesText(), "");
}

TEST(ProjectRecord, AnEntryMovesToTheEndWithItsNewFile)
{
    ProjectRecord record = ProjectRecord::fromText("a\n", "ada\nlab-1\n/a\nada\nlab-2\n/b\nbob\nlab-1\n/e\n");
    // Only ada's entry on lab-1 may move: ada on lab-2 shares the user, bob on lab-1 the host, and
    // both stay in place.
    record.setLocalFileName("ada", "lab-1", "/c");
    EXPECT_EQ(record.localFilesText(), "ada\nlab-2\n/b\nbob\nlab-1\n/e\nada\nlab-1\n/c\n");
    record.setLocalFileName("ada", "lab-3", "/d");
    EXPECT_EQ(record.localFiles.back(), (ProjectRecord::LocalFile{"ada", "lab-3", "/d"}));
    record.setLocalFileName("ada", "lab-3", "");
    EXPECT_EQ(record.getLocalFileName("ada", "lab-3"), "");
    record.setLocalFileName("", "lab-4", "/f");
    // The three left are ada on lab-2, bob on lab-1 and ada on lab-1: lab-3 was removed by its
    // empty path, and the empty user added nothing.
    EXPECT_EQ(record.localFiles.size(), 3u);
}

TEST(FileNames, SplitAtEitherSeparatorAndPassDrives)
{
    // Each row holds a path, its last component and its stem. "D:amp.asc" has a drive but no
    // separator, and the only dot of ".asc" is its first character, so it stays whole.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\work\\filter.asc", "filter.asc", "filter"},
        {"/home/ada/amp.v2.asc", "amp.v2.asc", "amp.v2"},
        {"D:amp.asc", "amp.asc", "amp"},
        {"amp.asc", "amp.asc", "amp"},
        {"C:\\work\\", "", ""},
        {".asc", ".asc", ".asc"},
        {"..", "..", ".."},
        {"data.raw:stream", "data.raw:stream", "data"},
        {"", "", ""},
    };
    for (const auto& [path, name, stem] : cases) {
        EXPECT_EQ(bv::toolLink::lastPathComponent(path), name) << path;
        EXPECT_EQ(bv::toolLink::fileStem(path), stem) << path;
    }
}
