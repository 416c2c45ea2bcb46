/*
 * Feeds JSON texts to the init, run and debug records and compares what they write back. The
 * shared round trip checks member names, their order and an empty log. The tests then look at
 * single values, and at what a round trip cannot show: defaults, narrowed numbers, refused entries
 * and withheld passwords.
 */
#include "BVCommunication/Debug/HDSDebugInfo.h"
#include "BVCommunication/Debug/HSSDebugInfo.h"
#include "BVCommunication/Debug/SDRDebugInfo.h"
#include "BVCommunication/Debug/SSSDebugInfo.h"
#include "BVCommunication/Records/ServiceInitData.h"
#include "BVCommunication/Records/ServiceRunData.h"
#include "BVCore/Json/Json.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {
namespace {

using namespace testing;

// A text that does not parse is reported with its content, and the test goes on with the document
// as it was left.
JsonDocument parsed(const std::string& text)
{
    JsonDocument document;
    EXPECT_TRUE(document.fromJson(text)) << text;
    return document;
}

/// Reads the text, twice to show that nothing piles up, and expects the record to write the same members in that order.
template <typename Record>
Record readAndWriteBack(const std::string& text)
{
    // Records report missing members in the log, so an empty log shows that the text names each
    // member that is read.
    const test::LogCapture log;
    const JsonDocument document = parsed(text);
    Record record;
    record.setFromJsonObject(document.getConstObject());
    record.setFromJsonObject(document.getConstObject());
    // Both sides are written anew, so blanks and line breaks in the test's text do not matter, but
    // the order of members does. A list that grew on the second read would differ here.
    EXPECT_EQ(record.toJson(), document.toJson());
    EXPECT_THAT(log.getTexts(), IsEmpty());
    return record;
}

TEST(Records, InitData)
{
    auto data =
        readAndWriteBack<ServiceInitData>(R"({"LogFlags":["Warning","Error"], "LoggerUrl":"log:1", "Name":"name",
        "Type":"type", "ServiceID":7, "SessionServiceURL":"sss:1", "SessionID":"session", "SessionType":"kind",
        "AuthUrl":"auth:1", "SFSUrl":"shelf:1", "DatabaseUrl":"db:1", "Username":"ann", "DatabaseUsername":"dbUser",
        "DatabasePassword":"secret", "UserCollection":"settings"})");
    EXPECT_EQ(data.getLogFlags(), WARNING_LOG | ERROR_LOG);
    EXPECT_THAT(HDSDebugInfo::infoFromInitData(data), FieldsAre("name", "type", 7, "session", "sss:1"));

    const test::LogCapture log;
    // 65537 is 65536 + 1 and keeps its low 16 bits, so the ID becomes 1. The other members fall
    // back to their defaults instead of keeping what was read before.
    data.setFromJsonObject(parsed(R"({"ServiceID":65537})").getConstObject());
    ServiceInitData expected;
    expected.setServiceID(1);
    EXPECT_EQ(data.toJson(), expected.toJson());
    // The record has 15 members and the text gives one of them, which leaves 14 reports.
    EXPECT_THAT(log.getTexts(), SizeIs(14));
}

TEST(Records, RunData)
{
    const ServiceBase model("Model", "Model", "h:1", 3);
    const auto data =
        readAndWriteBack<ServiceRunData>(R"({"Services":[)" + model.toJson() + ',' + model.toJson() + "]}");
    // Two equal services stay two entries; the list does not merge them.
    EXPECT_THAT(data.getServices(), ElementsAre(model, model));
}

TEST(Records, HubDirectoryDebugInfo)
{
    const auto info = readAndWriteBack<HDSDebugInfo>(R"({"Url":"a", "HSSUrl":"b", "StartupWorkerRunning":true,
        "StartupWorkerStopping":false,
        "RequestedServices":[{"Name":"c", "Type":"d", "ID":1, "SessionID":"e", "SSSUrl":"f"}],
        "SDRList":[{"Url":"g", "ServiceID":2, "SupportedServices":["h","i"],
                    "Services":[{"Name":"j", "Type":"k", "ID":3, "SessionID":"l", "SSSUrl":"m"}]}]})");
    // FieldsAre goes by the declared order of the struct's fields and needs all of them, so a
    // field added or moved there must be followed here.
    EXPECT_THAT(info.getSiteDirectoryServices(),
                ElementsAre(FieldsAre("g", 2, ElementsAre("h", "i"), ElementsAre(FieldsAre("j", "k", 3, "l", "m")))));
}

TEST(Records, HubSessionDebugInfo)
{
    const auto info = readAndWriteBack<HSSDebugInfo>(R"({"Url":"a", "DatabaseUrl":"b", "AuthorizationUrl":"c",
        "HubDirectoryUrl":"d", "ShelfUrl":"e", "WorkerRunning":false, "SessionToSssList":[{"SessionID":"f", "SssID":1}],
        "SssList":[{"ID":2, "Url":"g", "ActiveSessions":[{"SessionID":"h", "UserName":"i", "Flags":["j"]}],
                    "InitializingSessions":[]}]})");
    EXPECT_THAT(info.getSSSList(),
                ElementsAre(FieldsAre(2, "g", ElementsAre(FieldsAre("h", "i", SizeIs(1))), IsEmpty())));
    // The default is true, so the false in the text above proves that the member is really read.
    EXPECT_TRUE(HSSDebugInfo().isWorkerRunning());
}

TEST(Records, SiteDirectoryDebugInfo)
{
    const std::string service = R"({"ID":8, "Name":"k", "Type":"l", "SessionID":"m", "SSSURL":"n", "URL":"o",
        "WebSocketURL":"p", "StartCounter":9, "IniAttempt":10, "MaxCrashRestarts":11, "MaxStartupRestarts":12,
        "IsShuttingDown":true})";
    auto info = readAndWriteBack<SDRDebugInfo>(R"({"URL":"a", "ID":1, "HDSURL":"b", "HDSConnected":true,
        "ServicesIPAddress":"c", "LastError":"d",
        "Config":{"ConfigImported":true, "LauncherPath":"e", "ServicesLibraryPath":"f", "ServiceStartWorkerCount":2,
            "InitializeWorkerCount":3, "DefaultMaxCrashRestarts":4, "DefaultMaxStartupRestarts":5,
            "SupportedServices":[{"Name":"g", "Type":"h", "MaxCrashRestarts":6, "MaxStartupRestarts":7}]},
        "UsedPorts":[80,65535], "WorkerRunning":false, "ServiceCheckAliveFrequency":-1,
        "AliveSessions":[{"SessionInfo":{"SessionID":"i", "SSSURL":"j"}, "Services":[]}],
        "RequestedServices":[], "InitializingServices":[], "FailedServices":[)" +
                                               service + R"(],
        "NewStoppingServices":[], "StoppingServices":[]})");
    // Distinct values reveal fields that are swapped in both reading and writing, which the round
    // trip alone would miss.
    EXPECT_THAT(info.getFailedServices(), ElementsAre(FieldsAre(8, "k", "l", "m", "n", "o", "p", 9, 10, 11, 12, true)));

    // Reading an empty object brings the filled record back to the state of a new one, instead of
    // leaving the old values in place.
    info.setFromJsonObject(JsonDocument().getConstObject());
    EXPECT_EQ(info.toJson(), SDRDebugInfo().toJson());
}

TEST(Records, PortsKeepTheirLowBitsAndOneBadEntryEmptiesTheirList)
{
    // A number above 65535 loses its high bits: 70000 - 65536 = 4464. A negative number or a text
    // is refused instead, and takes the valid 80 before it along, so the list ends empty.
    const std::pair<std::string, std::list<uint16_t>> cases[] = {
        {"[80,443]", {80, 443}}, {"[70000]", {4464}}, {"[80,-1]", {}}, {R"([80,"x"])", {}}};
    const test::LogCapture log;
    for (const auto& [ports, expected] : cases) {
        SDRDebugInfo directory;
        directory.setFromJsonObject(parsed(R"({"ID":65537,"UsedPorts":)" + ports + "}").getConstObject());
        SSSDebugInfo session;
        session.setFromJsonObject(parsed(R"({"BlockedPorts":)" + ports + "}").getConstObject());
        EXPECT_EQ(directory.getUsedPorts(), expected) << ports;
        EXPECT_EQ(session.getBlockedPorts(), expected) << ports;
        // The ID is narrowed in the same way, whatever becomes of the ports.
        EXPECT_EQ(directory.getId(), 1);
    }
}

TEST(Records, SiteSessionDebugInfoKeepsPasswordsToItself)
{
    // The passwords are empty because a text with real ones would not come back unchanged.
    auto info = readAndWriteBack<SSSDebugInfo>(R"({"IsWorkerRunning":true, "Url":"a", "ID":1, "HSSUrl":"b",
        "HSSConnected":false, "HDSUrl":"c", "HDSConnected":true, "AuthUrl":"d", "DBUrl":"e", "SFSUrl":"f",
        "DebugServices":["g"], "MandatoryServices":[{"SessionType":"h", "Services":["i"]}],
        "ShutdownQueue":[{"Session":"j", "IsEmergency":true}], "ShutdownCompletedQueue":["k"], "BlockedPorts":[2],
        "Sessions":[{"SessionID":"l", "SessionType":"m", "UserName":"n", "ProjectName":"o", "CollectionName":"p",
            "UserCollection":"q", "UserCredName":"r", "UserCredPassword":"", "DataBaseCredName":"s",
            "DataBaseCredPassword":"", "IsHealthCheckRunning":true, "IsShuttingDown":false,
            "Services":[{"ID":3, "Name":"t", "Type":"u", "URL":"v", "WebsocketUrl":"w", "ConnectedType":"x",
                "IsDebug":true, "IsRequested":false, "IsAlive":true, "IsRunning":false, "IsShuttingDown":true,
                "IsHidden":false}]}]})");

    SSSDebugInfo::SessionInfo session;
    session.userCredPassword = session.dataBaseCredPassword = "hunter2";
    info.addSession(session);
    EXPECT_THAT(info.toJson(), Not(HasSubstr("hunter2")));
}

} // namespace
} // namespace bv
