/*
 * Reads project records from JSON text and compares what they write with that text, so the order
 * of members counts as well as their values. A compare flag that is not known must cost a log
 * message but not the rest of the record.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Project/ProjectCompareConfig.h"
#include "BVCore/Project/ProjectFilterData.h"
#include "BVCore/Project/ProjectInformation.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;

namespace {

// Needs a constructor from a JSON object; the record outlives the document and so must hold its
// own data.
template <typename Record>
Record read(const std::string& text)
{
    JsonDocument document;
    document.fromJson(text);
    return Record(document.getConstObject());
}

} // namespace

TEST(ProjectRecords, TheirJsonFormsComeBackUnchanged)
{
    // The times exceed 32 bits and differ in their last digit, which would reveal truncated or
    // swapped fields. The repeated tag must stay.
    const std::string project =
        R"({"Version":2,"Name":"Filter","Type":"3D","UserName":"ada","Collection":"c1",)"
        R"("CreationTime":1700000000001,"LastAccessTime":1700000000002,)"
        R"("LastModifiedTime":1700000000003,"Groups":["rf"],"Tags":["a","a"],"ProjectGroup":"g"})";
    EXPECT_EQ(read<ProjectInformation>(project).toJson(), project);
    EXPECT_EQ(read<ProjectInformation>(project).getLastAccessTime(), 1700000000002);

    const std::string filter = R"({"ProjectGroups":["a"],"ProjectTypes":["b"],"ProjectNames":["c"],"Tags":["d"],)"
                               R"("Owners":["e"],"UserGroups":[]})";
    EXPECT_EQ(read<ProjectFilterData>(filter).toJson(), filter);
}

TEST(ProjectRecords, AnUnknownCompareFlagIsLoggedAndLeftOut)
{
    test::LogCapture log;
    auto config = read<ProjectCompareConfig>(
        R"({"TargetProjectName":"P","TargetProjectVersion":"3","Flags":["CompareData","compareresults"]})");
    EXPECT_THAT(log.takeTexts(), testing::ElementsAre("Unknown ProjectCompareConfig flag string \"compareresults\""));

    // Flags are written in a fixed order: the one set last comes out first.
    config.setFlag(ProjectCompareConfig::CompareProperties, true);
    EXPECT_EQ(config.toJson(),
              R"({"TargetProjectName":"P","TargetProjectVersion":"3","Flags":["CompareProperties","CompareData"]})");
}
