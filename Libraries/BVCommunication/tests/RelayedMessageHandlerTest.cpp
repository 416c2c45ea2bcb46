/*
 * Checks the text frames that relay messages: type, receiver and id on a line each, then the
 * payload. Execute requests are given an id, and the response with that id is held until it is
 * grabbed.
 */
#include "BVCommunication/Relay/RelayedMessageHandler.h"

#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {
namespace {

using namespace testing;
using enum RelayedMessageHandler::RequestType;

TEST(RelayedMessageHandler, FramesHaveThreeLinesAndThenAnyPayload)
{
    RelayedMessageHandler relay;
    EXPECT_EQ(relay.createQueueRequest("h:1", "a\nb"), "queue\nh:1\n0\na\nb");
    EXPECT_EQ(relay.createResponseRequest("h:1", "a", 18446744073709551615u), "response\nh:1\n18446744073709551615\na");
    EXPECT_EQ(relay.createControlRequest("a"), "control\n\n0\na");

    // A blank and a carriage return around the id are accepted. The payload starts right after the
    // third line break and keeps its own line breaks.
    EXPECT_THAT(relay.requestReceived("execute\nh:1\n 12\r\n\na\n"), FieldsAre("h:1", Execute, 12, "\na\n"));
    EXPECT_THAT(relay.requestReceived("queue\nh:1\n0\n"), FieldsAre("h:1", Queue, 0, ""));
    EXPECT_THAT(relay.requestReceived("control\n\n0\na"), FieldsAre("", Control, 0, "a"));
}

TEST(RelayedMessageHandler, MalformedFramesAreInvalid)
{
    // The type must match exactly, the id needs its line break even without a payload, and the
    // last id is one above the largest 64-bit number.
    const std::pair<const char*, std::string> cases[] = {
        {"", "No message type"},
        {"execute\r\nh:1\n1\n", "Unknown message type \"execute\r\""},
        {"execute\nh:1", "No receiver url"},
        {"execute\nh:1\n1", "No message id"},
        {"execute\nh:1\n-1\n{}", "Invalid message id format: \"-1\""},
        {"queue\nh:1\n1 2\n{}", "Invalid message id format: \"1 2\""},
        {"response\nh:1\n18446744073709551616\n", "Invalid message id format: \"18446744073709551616\""}};
    test::LogCapture log;
    for (const auto& [frame, reason] : cases) {
        EXPECT_EQ(RelayedMessageHandler().requestReceived(frame).type, Invalid) << frame;
        EXPECT_THAT(log.takeTexts(), ElementsAre("Invalid request received: " + reason));
    }
}

TEST(RelayedMessageHandler, ResponsesFindTheirRequestsInAnyOrder)
{
    RelayedMessageHandler relay;
    std::string frame;
    uint64_t first = 0, second = 0;
    relay.createExecuteRequest("h:1", "a", frame, first);
    relay.createExecuteRequest("h:2", "b", frame, second);
    // Ids count up from 1, so the second request carries 2.
    EXPECT_EQ(frame, "execute\nh:2\n2\nb");

    // A response that was waited for comes back with id 0 and no payload; its text is kept for
    // grabResponse.
    EXPECT_THAT(relay.requestReceived("response\nh:2\n2\nto\nb"), FieldsAre("h:2", Response, 0, ""));
    EXPECT_TRUE(relay.isWaitingForResponse(first));
    EXPECT_FALSE(relay.isWaitingForResponse(second));
    relay.requestReceived("response\nh:1\n1\nto a");
    EXPECT_EQ(relay.grabResponse(first), "to a");
    // The second response has arrived but is not grabbed yet, and still counts here, unlike in
    // isWaitingForResponse.
    EXPECT_TRUE(relay.anyWaitingForResponse());
    EXPECT_EQ(relay.grabResponse(second), "to\nb");

    const test::LogCapture log;
    // Grabbing forgets the request, so a repeated response is unknown: it is logged and returned
    // with its text, and a second grab finds nothing.
    EXPECT_THAT(relay.requestReceived("response\nh:1\n1\nlate"), FieldsAre("h:1", Response, 0, "late"));
    EXPECT_EQ(relay.grabResponse(first), "");
    EXPECT_FALSE(relay.anyWaitingForResponse());
    EXPECT_THAT(log.getTexts(), ElementsAre("Received response message for unknown message id (1)",
                                            "Could not find response data for message id (1)"));
}

} // namespace
} // namespace bv
