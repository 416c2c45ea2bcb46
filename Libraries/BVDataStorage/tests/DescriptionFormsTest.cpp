#include "Support/Logging/DescriptionForms.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"

using namespace bv;

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, EveryMemberIsWrittenAndReadBackAsBefore)
{
    test::expectDescriptionForm<GridFSFileInfo>(
        R"({"Collection":"text1","ID":"text2","IsCompressed":true,"UncompressedSize":5000000004})",
        {"bv::json::getString: JSON object member \"Collection\" missing",
         "bv::json::getString: JSON object member \"ID\" missing",
         "bv::json::getBool: JSON object member \"IsCompressed\" missing",
         "bv::json::getUInt64: JSON object member \"UncompressedSize\" missing"});
}
