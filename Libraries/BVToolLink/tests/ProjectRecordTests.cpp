#include "BVToolLink/Project/FileNames.h"
#include "BVToolLink/Project/ProjectRecord.h"

#include <gtest/gtest.h>

using bv::toolLink::ProjectRecord;

TEST(ProjectRecord, ReadsAndWritesTheSameText)
{
    const std::string text = "amp.asc\nlab-1\n/home/ada/amp.asc\nC3PO\nC:\\work\\amp.asc\n";
    const ProjectRecord record = ProjectRecord::fromText(text);
    EXPECT_EQ(record.simpleFileName, "amp.asc");
    ASSERT_EQ(record.hosts.size(), 2u);
    EXPECT_EQ(record.getLocalFileName("C3PO"), "C:\\work\\amp.asc");
    EXPECT_EQ(record.getLocalFileName("elsewhere"), "");
    EXPECT_EQ(record.toText(), text);
}

TEST(ProjectRecord, PairsWithAnEmptyNameAreLostAndCarriageReturnsKept)
{
    const ProjectRecord record = ProjectRecord::fromText("amp.asc\r\nlab-1\n\nlab-2\n/b\n");
    EXPECT_EQ(record.simpleFileName, "amp.asc\r");
    ASSERT_EQ(record.hosts.size(), 1u);
    EXPECT_EQ(record.hosts[0], ProjectRecord::Host("lab-2", "/b"));
    EXPECT_EQ(ProjectRecord::fromText("").toText(), "\n");
}

TEST(ProjectRecord, AHostMovesToTheEndWithItsNewFile)
{
    ProjectRecord record = ProjectRecord::fromText("a\nlab-1\n/a\nlab-2\n/b\n");
    record.setLocalFileName("lab-1", "/c");
    EXPECT_EQ(record.toText(), "a\nlab-2\n/b\nlab-1\n/c\n");
    record.setLocalFileName("lab-3", "/d");
    EXPECT_EQ(record.hosts.back(), ProjectRecord::Host("lab-3", "/d"));
}

TEST(FileNames, SplitAtEitherSeparatorAndPassDrives)
{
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
