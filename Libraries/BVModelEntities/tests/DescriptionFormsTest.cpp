#include "Support/Logging/DescriptionForms.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Library/LibraryElementRequest.h"

using namespace bv;

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, EveryMemberIsWrittenAndReadBackAsBefore)
{
    test::expectDescriptionForm<LibraryElementRequest>(
        R"({"RequestingEntityID":5000000001,"CollectionName":"text2","CallBackAction":"text3",)"
        R"("EntityType":"text4","NewEntityFolder":"text5","PropertyName":"text6","CallbackService":"text7",)"
        R"("Value":"text8"})",
        {"bv::json::getUInt64: JSON object member \"RequestingEntityID\" missing",
         "bv::json::getString: JSON object member \"CollectionName\" missing",
         "bv::json::getString: JSON object member \"CallBackAction\" missing",
         "bv::json::getString: JSON object member \"EntityType\" missing",
         "bv::json::getString: JSON object member \"NewEntityFolder\" missing",
         "bv::json::getString: JSON object member \"PropertyName\" missing",
         "bv::json::getString: JSON object member \"CallbackService\" missing",
         "bv::json::getString: JSON object member \"Value\" missing"});

    test::expectDescriptionForm<LibraryElement>(
        R"({"Name":"name1","Version":1700000000002,"FileName":"file3","Hash":"hash4",)"
        R"("Data":"data5","RequestingEntityID":5000000006,"CollectionName":"collection7",)"
        R"("EntityType":"type8","NewEntityFolder":"folder9","CallbackService":"service10",)"
        R"("PropertyName":"property11","LibraryElementID":5000000012,"MetaData":{"Author":"author14",)"
        R"("Description":"description13"},"AdditionalInfos":{"DependencyID":"dependency15"}})",
        {});
}
