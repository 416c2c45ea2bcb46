#include "BVCore/Types/FileRecord.h"
#include "BVCore/Json/Json.h"
#include "BVSystem/Files/ScratchFolder.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <fstream>

using namespace bv;

TEST(FileRecord, DescribesAFileInUnixTime)
{
    const ScratchFolder folder("record");
    const std::string path = folder.getPath() / "data.txt";
    EXPECT_EQ(FileRecord::fromFileSystem(path).toJson(), R"({"P":"","S":0,"M":0})");

    std::ofstream(path) << "12345";
    const utimbuf times{1, 1'700'000'000};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    const FileRecord received(JsonDocument::of(FileRecord::fromFileSystem(path)).getConstObject());
    EXPECT_EQ(received.toJson(), R"({"P":")" + path + R"(","S":5,"M":1700000000})");
    EXPECT_THROW(FileRecord::fromFileSystem(folder.getPath()), std::filesystem::filesystem_error);
}
