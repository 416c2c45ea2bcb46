/*
 * Checks message sending end to end against a hosted echo service, next to a reserved port where
 * no test starts a listener. The Send fixture starts the service, captures the log and supplies a
 * response string; its tests compare return values, replies, the last error and exact log texts.
 * Two plain tests need no service and cover repeated JSON members and sender addresses.
 */
#include "BVCommunication/Sending/Send.h"

#include "BVCommunication/Sending/IpConverter.h"
#include "BVCommunication/Sending/ReceivedRequest.h"
#include "Support/Host/HostedService.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"

#include <gmock/gmock.h>

namespace bv {
namespace {

using namespace testing;

class Send : public Test {
protected:
    test::HostedService m_echo{test::testsFolder() / "EchoService.so"};
    const std::string m_nobody = "127.0.0.1:" + std::to_string(test::reservePort());
    test::LogCapture m_log{ALL_LOG_FLAGS};
    // Starts non-empty to show that a reply is appended and that a failed send leaves the text
    // alone.
    std::string m_response = "before ";
};

TEST_F(Send, AppendsTheReplyAndLogsItWithoutSecrets)
{
    const std::string route =
        R"({ "Sender": "me:1", "Receiver": ")" + m_echo.getUrl() + R"(", "Endpoint": "Execute" })";
    EXPECT_TRUE(msg::send("me:1", m_echo.getUrl(), MessageType::Execute, R"({"DatabasePassword":"hunter2"})",
                          m_response, msg::DefaultTimeout, msg::LogRequest));
    EXPECT_EQ(m_response, R"(before {"DatabasePassword":"hunter2"})");
    EXPECT_THAT(m_log.getTexts(), ElementsAre(StartsWith("Sending message to " + route + ". Message: \"{"),
                                              StartsWith(".. Message sent successful " + route + ". Response = \"")));
    EXPECT_FALSE(m_log.contains("hunter2"));
}

TEST_F(Send, TheLastErrorOutlivesWhatIsNoFailedTransfer)
{
    // Only this send fails in transfer and sets the error; the calls below it must leave that
    // error in place.
    EXPECT_FALSE(msg::send("", m_nobody, MessageType::ExecuteOneWayTls, "{}", m_response));
    const std::string error = msg::getLastError();
    EXPECT_THAT(error, EndsWith(R"("Receiver": ")" + m_nobody + R"(", "Endpoint": "Execute one way TLS" })"));

    EXPECT_FALSE(msg::send("", "", MessageType::Execute, "{}", m_response));
    // Sender and receiver are the same address, which counts as success although nobody listens
    // there; m_response stays unchanged.
    EXPECT_TRUE(msg::send(m_nobody, m_nobody, MessageType::Execute, "{}", m_response));
    EXPECT_FALSE(msg::send("", m_echo.getUrl(), AllMessageTypes.toEnum(), "{}", m_response));
    EXPECT_EQ(m_echo.execute("1"), "1");

    EXPECT_EQ(msg::getLastError(), error);
    EXPECT_EQ(m_response, "before ");
    EXPECT_THAT(m_log.getTexts(), ElementsAre("Unknown message type"));
}

TEST_F(Send, ARequestReadAsReceivedIsWhatTheReceivingServiceGets)
{
    const char* const texts[] = {
        R"({"action":"Allowed","action":"Other"})",
        R"({"action":"Other","Name":"a","action":"Allowed"})",
        R"({"Filter":{"Owner":"me","Owner":"you"},"List":[{"k":1,"k":2},{"k":3}]})",
        R"({"a":{"b":1},"a":{"c":2}})",
    };
    for (const char* text : texts) {
        const std::optional<JsonDocument> checked = msg::readAsReceived(text);
        ASSERT_TRUE(checked) << text;
        JsonDocument received;
        ASSERT_TRUE(received.fromJson(m_echo.execute(text))) << text;
        // Compared as values: the host also puts the members in order.
        EXPECT_TRUE(checked->getRoot() == received.getRoot()) << text << " gave " << checked->toJson();
    }
    // The whole text must be a JSON object: a list, a number, a bare string, cut-off text and
    // empty text are refused.
    for (const char* text : {"[1]", "7", "{", "", R"("action")"})
        EXPECT_FALSE(msg::readAsReceived(text)) << text;
}

TEST(ReceivedRequest, ARepeatedMemberIsFoundInTheObjectItselfOnly)
{
    // Names are compared with case, and neither nested objects nor list elements count. A root
    // that is no object has no members to repeat.
    const std::pair<const char*, bool> cases[] = {
        {R"({"action":"A","action":"A"})", true},
        {R"({"action":"A","Name":"x","action":"B"})", true},
        {R"({"action":"A","Action":"B"})", false},
        {R"({"action":"A","Filter":{"k":1,"k":2}})", false},
        {R"({"action":"A","List":[{"k":1,"k":2}]})", false},
        {"[1]", false},
    };
    for (const auto& [text, repeats] : cases) {
        JsonDocument document;
        document.parse(text);
        EXPECT_EQ(msg::repeatsAMember(document), repeats) << text;
    }
}

TEST_F(Send, ReachesAServiceThatWasRestartedOnItsPort)
{
    const uint16_t port = test::reservePort();
    // The temporary host is destroyed at the end of each statement, so the port must be free again
    // before the second one starts.
    for (int life = 0; life < 2; ++life)
        EXPECT_EQ(test::HostedService(test::testsFolder() / "EchoService.so", {.port = port}).execute("1"), "1");
}

TEST_F(Send, InTheBackgroundGoesOnAfterAReceiverFails)
{
    msg::sendAsync("", {m_echo.getUrl(), m_nobody, m_echo.getUrl(), ""}, MessageType::Queue, "{}");
    // The empty receiver is the last of the four, so its failure message shows that the earlier
    // ones have been dealt with.
    ASSERT_TRUE(m_log.waitFor("message to \"\""));
    EXPECT_THAT(m_log.getTexts(), ElementsAre("[ASYNC] Failed to send message to \"" + m_nobody + '"', _));
    // The answer 2 matches the two places the echo service has in the list of receivers.
    EXPECT_EQ(m_echo.execute("\"queued\""), "2");
}

TEST(IpConverter, GivesTheSendersHostAnotherPort)
{
    EXPECT_EQ(IpConverter::filterIpFromSender("Some(V4(10.0.0.5:51234))", "8001"), "10.0.0.5:8001");
    EXPECT_EQ(IpConverter::filterIpFromSender("10.0.0.5:51234", "8001"), "10.0.0.5:8001");
    EXPECT_THROW(IpConverter::filterIpFromSender("None", "8001"), std::exception);
    EXPECT_EQ(IpConverter::portFromIp("host:80"), "80");
}

} // namespace
} // namespace bv
