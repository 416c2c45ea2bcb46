#include "Support/Logging/DescriptionForms.h"
#include "BVCommunication/Records/ServiceRunData.h"

using namespace bv;

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, EveryMemberIsWrittenAndReadBackAsBefore)
{
    test::expectDescriptionForm<ServiceRunData>(
        R"({"Services":[{"ID":40003,"Name":"text4","Type":"text5","URL":"text6","SiteID":"text7",)"
        R"("SessionCount":108},{"ID":40010,"Name":"text11","Type":"text12","URL":"text13",)"
        R"("SiteID":"text14","SessionCount":115}]})",
        {"bv::json::getObjectList: JSON object member \"Services\" missing"});
}
