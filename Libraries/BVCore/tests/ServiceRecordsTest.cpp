/*
 * Pins down the JSON and log texts that describe a service, the order of service records, the ID
 * stamped on messages and the names of login types. Texts are compared in full, so a renamed or
 * reordered member shows up here.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Service/DebugHelper.h"
#include "BVCore/Service/ThisService.h"
#include "BVCore/Types/LoginType.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <unistd.h>

using namespace bv;

TEST(ServiceRecords, HaveTheFormThatPeersExpect)
{
    const ServiceBase service("Mesher", "Tet", "host:1", 7, "site");
    EXPECT_EQ(service.toJson(),
              R"({"ID":7,"Name":"Mesher","Type":"Tet","URL":"host:1","SiteID":"site","SessionCount":1})");
    EXPECT_EQ(service.getBasicServiceInformation().toJson(), R"({"BSI.ServiceName":"Mesher","BSI.ServiceType":"Tet"})");

    ServiceBase copy;
    copy.setFromJsonObject(JsonDocument::of(service).getConstObject());
    // The session count takes no part in equality: 2 here against the initial 1 still compares
    // equal.
    copy.setSessionCount(2);
    EXPECT_EQ(copy, service);

    // Captures from the detailed level on, so that the setup message is included.
    const test::LogCapture log(DETAILED_LOG);
    DebugHelper::serviceSetupCompleted(service);
    EXPECT_THAT(log.getTexts(),
                testing::ElementsAre(R"(Service Setup Completed: {"ID":7,"Name":"Mesher","URL":"host:1",)"
                                     R"("WebsocketURL":"","ProcessID":)" +
                                     std::to_string(getpid()) + "}"));
}

TEST(ServiceRecords, OrderByNameAndThenByType)
{
    // The name decides first: "a" precedes "b" although its type "z" follows "y". With equal
    // names, the record made without a type comes first.
    EXPECT_LT(BasicServiceInformation("a", "z"), BasicServiceInformation("b", "y"));
    EXPECT_FALSE(BasicServiceInformation("b", "y") < BasicServiceInformation("a", "z"));
    EXPECT_LT(BasicServiceInformation("a"), BasicServiceInformation("a", "b"));
}

TEST(ThisService, StampsMessagesWithItsID)
{
    // The instance is shared by the whole process, so this ID stays set for tests that run later.
    ThisService::instance().setServiceID(65535);
    JsonDocument message;
    ThisService::addIdToJsonDocument(message);
    EXPECT_EQ(message.toJson(), R"({"Service.ID":65535})");
    EXPECT_EQ(ThisService::getIdFromJsonDocument(message), 65535);
}

TEST(LoginType, ConvertsExactTextsOnly)
{
    EXPECT_EQ(toString(LoginType::UsernamePassword), "Username/Password");
    EXPECT_EQ(stringToLoginType("Single Sign-on"), LoginType::SingleSignOn);
    // One capital letter is enough to be refused. The two directions throw different exception
    // types.
    EXPECT_THROW(stringToLoginType("Single Sign-On"), InvalidTypeException);
    EXPECT_THROW(toString(LoginType{2}), InvalidArgumentException);
}
