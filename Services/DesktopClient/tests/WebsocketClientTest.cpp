/*
 * Drives a WebsocketClient against a RelayStandIn whose mode string picks how it behaves, and
 * checks answers, queued actions, lost connections, refused connections and the log. Apart from
 * the URL check, each test starts a relay, gets a client from the fixture's connect and sends
 * requests that block until an answer fills a string or the wait fails. Messages that are not
 * answers go through the handler to the shared received list. Tests that expect such messages let
 * Qt's event loop run, through waitUntil or qWait, before they count them.
 */
#include "RelayStandIn.h"

#include "DesktopClient/Session/WebsocketClient.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Widgets/WidgetTest.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "Support/Logging/LogCapture.h"

#include <QTimer>
#include <memory>

namespace {

struct Received {
    std::string action;
    int index = -1;
};

class WebsocketClientTest : public bv::test::WidgetTest {
protected:
    // Runs before each test body, so the trusted authority is also in force where the relay shows
    // a foreign certificate.
    WebsocketClientTest() { bv::test::Certificates::trusted().setVariables(); }

    // The handler captures the fixture, so a client must not outlive it. Clients made in one test
    // share the received list.
    std::unique_ptr<WebsocketClient> connect(const RelayStandIn& relay, const std::string& secret = c_secret)
    {
        return std::make_unique<WebsocketClient>(
            relay.address(), secret, [this](const std::string& json, const std::string&) {
                bv::JsonDocument document;
                EXPECT_TRUE(document.fromJson(json)) << json;
                // A message without "Index" is recorded with -1, which no numbered message of the
                // flood carries.
                received.push_back({bv::json::getString(document, "action"),
                                    bv::json::exists(document, "Index") ? bv::json::getInt(document, "Index") : -1});
            });
    }

    std::vector<Received> received;
};

} // namespace

TEST_F(WebsocketClientTest, TheLoopbackAddressBecomesLocalhost)
{
    const std::pair<const char*, const char*> cases[] = {{"127.0.0.1:4567", "wss://localhost:4567"},
                                                         {"10.0.0.5:4567", "wss://10.0.0.5:4567"}};
    for (const auto& [address, url] : cases) {
        const WebsocketClient client(address, c_secret, [](const std::string&, const std::string&) {});
        EXPECT_EQ(client.getUrl().toString().toStdString(), url);
    }
}

TEST_F(WebsocketClientTest, ResponsesThatComeOutOfOrderReachTheirCallers)
{
    const RelayStandIn relay("out-of-order", bv::test::Certificates::trusted());
    auto client = connect(relay);
    std::string first;
    std::string second;
    bool secondSent = false;
    // The second request is made while the first waits, as a handler's request would be.
    QTimer::singleShot(300, [&] { secondSent = client->sendMessage(WebsocketClient::Execute, "b:2", "B", second); });
    // The timer fires inside this call's wait, so the second request runs nested in it and returns
    // first. That is why secondSent and second can be checked as soon as this call is back.
    ASSERT_TRUE(client->sendMessage(WebsocketClient::Execute, "a:1", "A", first));
    EXPECT_TRUE(secondSent);
    EXPECT_EQ(first, "first:A");
    EXPECT_EQ(second, "second:B");
}

TEST_F(WebsocketClientTest, ThePingOfTheRelayIsAnsweredWhileTheClientWaits)
{
    const RelayStandIn relay("ping-during-wait", bv::test::Certificates::trusted());
    auto client = connect(relay);
    std::string response;
    ASSERT_TRUE(client->sendMessage(WebsocketClient::Execute, "a:1", R"({"action":"Work"})", response));
    bv::JsonDocument answers;
    ASSERT_TRUE(answers.fromJson(response)) << response;
    // The response holds the client's own answers to what the relay sent during the wait, keyed
    // "77" and "78".
    EXPECT_EQ(bv::json::getString(answers, "77"), "Ping");
    // Only pings are executed for the relay; anything else is refused and named.
    EXPECT_THAT(bv::json::getString(answers, "78"), testing::HasSubstr("Failed"));
    EXPECT_THAT(bv::json::getString(answers, "78"), testing::HasSubstr("Shutdown"));
}

TEST_F(WebsocketClientTest, QueuedActionsWaitForTheResponseAndKeepTheirOrder)
{
    const RelayStandIn relay("flood", bv::test::Certificates::trusted());
    auto client = connect(relay);
    std::string response;
    ASSERT_TRUE(client->sendMessage(WebsocketClient::Execute, "a:1", "{}", response));
    EXPECT_EQ(response, "flooded");
    // Nothing was handed over while the client waited for its response.
    EXPECT_TRUE(received.empty());
    // Must be an assertion that stops the test, because the loop below indexes 250 entries without
    // checking the size.
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 250; }));
    for (int index = 0; index < 250; ++index) {
        EXPECT_EQ(received[index].action, "Flood");
        EXPECT_EQ(received[index].index, index);
    }
    // waitUntil returns at the 250th entry; the extra 200 ms give a duplicate time to show up.
    QTest::qWait(200);
    EXPECT_EQ(received.size(), 250u);
    // Control and queue frames reach the relay as such.
    client->updateLogFlags(bv::LogFlags{bv::ERROR_LOG});
    std::string ignored;
    ASSERT_TRUE(client->sendMessage(WebsocketClient::Queue, "a:1", R"({"action":"Queued"})", ignored));
    ASSERT_TRUE(client->sendMessage(WebsocketClient::Execute, "a:1", R"({"action":"Recorded"})", response));
    // The relay lists the kinds of frame it got in order: the first request, the log flags, the
    // queued message and this request.
    EXPECT_EQ(response, R"(["execute", "control", "queue", "execute"])");
}

TEST_F(WebsocketClientTest, ALostConnectionIsReportedOnceAndNeverReopened)
{
    const RelayStandIn relay("drop", bv::test::Certificates::trusted());
    auto client = connect(relay);
    std::string response;
    EXPECT_FALSE(client->sendMessage(WebsocketClient::Execute, "a:1", "{}", response));
    // Keeps the event loop running long enough for a second report to arrive, if there were one.
    QTest::qWait(300);
    // The frames that waited for the response are dropped with the connection.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].action, "Service.ConnectionLost");
    // A further request fails without a new connection and without a second report, so the count
    // stays at 1.
    EXPECT_FALSE(client->sendMessage(WebsocketClient::Execute, "a:1", "{}", response));
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(WebsocketClientTest, NoConnectionWithAnotherAuthorityOrWithoutTheSecret)
{
    WebsocketClient::setConnectionLimit(3'000);
    {
        const RelayStandIn relay("echo", bv::test::Certificates::foreign());
        auto client = connect(relay);
        std::string response;
        EXPECT_FALSE(client->sendMessage(WebsocketClient::Execute, "a:1", "{}", response));
        EXPECT_FALSE(client->isConnected());
        EXPECT_TRUE(received.empty());
    }
    {
        const RelayStandIn relay("echo", bv::test::Certificates::trusted());
        auto client = connect(relay, "a-guessed-secret");
        std::string response;
        EXPECT_FALSE(client->sendMessage(WebsocketClient::Execute, "a:1", "{}", response));
        // The relay closes such a connection at once, which the client takes for a lost session.
        ASSERT_TRUE(waitUntil([&] { return !received.empty(); }));
        EXPECT_EQ(received[0].action, "Service.ConnectionLost");
        // Emptied so that the check at the end of the test sees only what comes after the refusal,
        // including anything reported while both clients are destroyed.
        received.clear();
        auto rightful = connect(relay);
        ASSERT_TRUE(rightful->sendMessage(WebsocketClient::Execute, "a:1", "{}", response));
        EXPECT_EQ(response, "echo:{}");
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(WebsocketClientTest, ClosingTheSessionEndsAWaitWithFailure)
{
    const RelayStandIn relay("out-of-order", bv::test::Certificates::trusted());
    auto client = connect(relay);
    // The wait must still be open when this fires after 300 ms; no second request is sent here,
    // unlike in the other test of this mode.
    QTimer::singleShot(300, [&] { client->prepareSessionClosing(); });
    std::string response;
    EXPECT_FALSE(client->sendMessage(WebsocketClient::Execute, "a:1", "A", response));
    EXPECT_TRUE(response.empty());
    EXPECT_TRUE(received.empty());
}

TEST_F(WebsocketClientTest, CredentialsOfRelayedMessagesAreMaskedInTheLog)
{
    const RelayStandIn relay("echo", bv::test::Certificates::trusted());
    auto client = connect(relay);
    const bv::test::LogCapture log(bv::OUTGOING_MESSAGE_LOG);
    std::string response;
    ASSERT_TRUE(client->sendMessage(WebsocketClient::Execute, "a:1",
                                    R"({"action":"UI.ModelDialog","DB.Password":"open-sesame","Password":"hunter2"})",
                                    response));
    // The echo still carries the password, so masking touches the log and not the message that is
    // sent.
    EXPECT_THAT(response, testing::HasSubstr("open-sesame"));
    // Checked before the loop, which would pass without testing anything on an empty log.
    ASSERT_EQ(log.getTexts().size(), 2u);
    for (const std::string& text : log.getTexts()) {
        EXPECT_THAT(text, testing::HasSubstr("UI.ModelDialog"));
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("open-sesame")));
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("hunter2")));
    }
}
