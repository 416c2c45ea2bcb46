/*
 * Pins the JSON form of the entity and library descriptions. The round-trip checks name a class
 * and give its JSON with the members filled in, together with the reports expected from reading an
 * empty object, so that a renamed key or a changed report fails a test. The last test reads two
 * objects into the same element to show that nothing is carried over from the first.
 */
#include "Support/Logging/DescriptionForms.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Library/LibraryElementRequest.h"
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"
#include "BVModelEntities/Library/UserLibraryElement.h"

using namespace bv;

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, EveryMemberIsWrittenAndReadBackAsBefore)
{
    // The numbered texts reveal members that were swapped. The ID exceeds 4294967295, the largest
    // unsigned 32-bit number; cut to 32 bits, 5000000001 would come back as 705032705.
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

    // The empty list says that an empty object is read without a single report, unlike the request
    // above, which reports each of its eight members.
    test::expectDescriptionForm<LibraryElement>(
        R"({"Name":"name1","Version":1700000000002,"FileName":"file3","Hash":"hash4",)"
        R"("Data":"data5","RequestingEntityID":5000000006,"CollectionName":"collection7",)"
        R"("EntityType":"type8","NewEntityFolder":"folder9","CallbackService":"service10",)"
        R"("PropertyName":"property11","LibraryElementID":5000000012,"MetaData":{"Author":"author14",)"
        R"("Description":"description13"},"AdditionalInfos":{"DependencyID":"dependency15"}})",
        {});
}

// The entity's stored version with its class, the user's own shelf element and the selection of one; the requesting
// entity's ID is stored signed, and read back in either width.
TEST(DescriptionForms, EntityAndLibraryRecordsAreWrittenAndReadBackAsBefore)
{
    test::expectDescriptionForm<EntityInformation>(
        R"({"EntityName":"text1","EntityID":5000000002,"EntityVersion":5000000003,"EntityType":"text4"})",
        {"bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getUInt64: JSON object member \"EntityID\" missing",
         "bv::json::getUInt64: JSON object member \"EntityVersion\" missing",
         "bv::json::getString: JSON object member \"EntityType\" missing"});

    // The text is that of `LibraryElement` in the first test with "Owner" and "OwnerID" added at
    // the end, so a change to the shared members has to be made in both places.
    test::expectDescriptionForm<UserLibraryElement>(
        R"({"Name":"name1","Version":1700000000002,"FileName":"file3","Hash":"hash4",)"
        R"("Data":"data5","RequestingEntityID":5000000006,"CollectionName":"collection7",)"
        R"("EntityType":"type8","NewEntityFolder":"folder9","CallbackService":"service10",)"
        R"("PropertyName":"property11","LibraryElementID":5000000012,"MetaData":{"Author":"author14",)"
        R"("Description":"description13"},"AdditionalInfos":{"DependencyID":"dependency15"},)"
        R"("Owner":"owner16","OwnerID":"id17"})",
        {});

    // Held in a variable because two variants with other IDs are derived from it further down.
    constexpr const char* selection =
        R"({"CollectionName":"text1","AdditionalFilters":[{"FieldName":"text2","Value":"text3"},)"
        R"({"FieldName":"text4","Value":"text5"}],"MetadataInfo":[{"FieldName":"text6","Value":"text7"}],)"
        R"("CallbackService":"text8","CallbackAction":"text9","EntityType":"text10",)"
        R"("RequestingEntityID":5000000011,"UiServiceURL":"text12","AdditionalInfo":"text13",)"
        R"("NewEntityFolder":"text14","PropertyName":"text15"})";
    // The reports follow the order of reading, not of writing: "RequestingEntityID" is the seventh
    // member of the text but is reported last, and by the signed getter. The lists
    // "AdditionalFilters" and "MetadataInfo" may be absent without a report.
    const std::vector<std::string> selectionMissing{
        "bv::json::getString: JSON object member \"CollectionName\" missing",
        "bv::json::getString: JSON object member \"CallbackService\" missing",
        "bv::json::getString: JSON object member \"CallbackAction\" missing",
        "bv::json::getString: JSON object member \"EntityType\" missing",
        "bv::json::getString: JSON object member \"UiServiceURL\" missing",
        "bv::json::getString: JSON object member \"AdditionalInfo\" missing",
        "bv::json::getString: JSON object member \"NewEntityFolder\" missing",
        "bv::json::getString: JSON object member \"PropertyName\" missing",
        "bv::json::getInt64: JSON object member \"RequestingEntityID\" missing"};
    test::expectDescriptionForm<LibraryElementSelectionCfg>(selection, selectionMissing);
    std::string highID = selection;
    highID.replace(highID.find("5000000011"), 10, "18446744073709551615");
    std::string signedID = selection;
    signedID.replace(signedID.find("5000000011"), 10, "-1");
    // 18446744073709551615 is 2^64 - 1 and has the same 64 bits as -1. A selection given the
    // unsigned form is therefore expected in the signed form when it is written.
    test::expectDescriptionForm<LibraryElementSelectionCfg>(highID, signedID, selectionMissing);
}

// An element read again keeps no owner of the one read before.
TEST(DescriptionForms, UserLibraryElementReadWithoutOwnerHasNone)
{
    JsonDocument owned;
    ASSERT_TRUE(owned.fromJson(R"({"Name":"name1","Owner":"owner2","OwnerID":"id3"})"));
    JsonDocument unowned;
    ASSERT_TRUE(unowned.fromJson(R"({"Name":"name4"})"));
    // The same element is filled twice on purpose, since a fresh one would have no owner in any
    // case.
    UserLibraryElement element;
    element.setFromJsonObject(owned.getConstObject());
    // Stops the test if the first read set no owner, as the empty owner checked below would then
    // prove nothing.
    ASSERT_EQ(element.getOwner(), "owner2");
    element.setFromJsonObject(unowned.getConstObject());
    EXPECT_EQ(element.getOwner(), "");
    EXPECT_EQ(element.getOwnerID(), "");
    // Shows that the second object was really read and did not merely clear the element.
    EXPECT_EQ(element.getName(), "name4");
}
