/*
 * Checks the envelope of status, text and values that services reply with: writing it, copying and
 * comparing it, and reading it from a reply of any form. Text that is no valid envelope turns into
 * a failed message, except for an empty reply, which counts as Ok. A shorter description for
 * display is derived from the same replies.
 */
#include "BVCore/Service/ReturnMessage.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Service/ReplyText.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;

TEST(ReturnMessage, WritesStatusTextAndValues)
{
    EXPECT_EQ(ReturnMessage::toJson(ReturnMessage::Ok), R"({"Status":"Ok","What":"","ReturnValues":{}})");

    // Passed by address below, so it is declared before the values that refer to it.
    const JsonValue elsewhere(2);
    ReturnValues values;
    values.addData("b", &elsewhere);
    values.addData("a", &elsewhere);
    values.addData("z", JsonValue(1));
    ReturnMessage message(std::move(values));
    // Assigning a status or a text replaces that part and keeps the others. In the output the
    // value passed directly comes first, then the ones passed by address, by name and not in the
    // order added.
    message = ReturnMessage::Retry;
    message = "later";
    EXPECT_EQ(message.toJson(), R"({"Status":"Retry","What":"later","ReturnValues":{"z":1,"a":2,"b":2}})");
}

TEST(ReturnMessage, CopiesAndComparesItsValues)
{
    // The name "a" occurs twice and both entries must survive. The long string needs memory
    // outside its value, which the copy has to own once the original is gone.
    const std::string text = R"({"Status":"True","What":"w","ReturnValues":{"a":["a text that is not inline"],"a":1}})";
    auto original = std::make_unique<ReturnMessage>(ReturnMessage::fromJson(text));
    const ReturnMessage copy = *original;
    EXPECT_EQ(copy, *original);

    original->getValues().addData("b", 2);
    EXPECT_NE(copy, *original);
    original.reset();
    EXPECT_EQ(copy.toJson(), text);
}

TEST(ReturnMessage, AnyReplyBecomesAnEnvelope)
{
    const std::string unreadable = "Failed to deserialize return message ";
    // A missing or unknown status, such as "ok" in lower case, reads as failed and keeps the text;
    // null is accepted for the values.
    const std::pair<const char*, ReturnMessage> cases[] = {
        {"", ReturnMessage::ok()},
        {"ERROR: x", ReturnMessage::failed(unreadable + R"("ERROR: x": Document is not an object)")},
        {"5", ReturnMessage::failed(unreadable + R"("5": Document is not an object)")},
        {"[]", ReturnMessage::failed(unreadable + R"("[]": Invalid format)")},
        {R"({"What":"w"})", ReturnMessage::failed("w")},
        {R"({"Status":"ok","What":"w"})", ReturnMessage::failed("w")},
        {R"({"Status":"Cancel","What":"w","ReturnValues":null})", ReturnMessage::cancel("w")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ReturnMessage::fromJson(text).toJson(), expected.toJson()) << text;

    const test::LogCapture log;
    // A reply that lacks ReturnValues must still give an object to which values can be added,
    // without a log message.
    ReturnMessage withoutValues = ReturnMessage::fromJson(R"({"Status":"Ok","What":""})");
    withoutValues.getValues().addData("a", 1);
    EXPECT_EQ(withoutValues.getValues().getValues().toJson(), R"({"a":1})");
    EXPECT_TRUE(log.isEmpty());
}

TEST(ReturnMessage, AReplyIsDescribedByItsWhatAlone)
{
    // Line breaks around the text are trimmed. A reply without a readable "What" is shown as it
    // came, not wrapped in the deserialization error that fromJson makes of it.
    const std::pair<std::string, std::string> cases[] = {
        {ReturnMessage::failed("\nERROR: No tetrahedrons have been generated.\n\n").toJson(),
         "ERROR: No tetrahedrons have been generated."},
        {R"({"Status":"Failed","What":"ERROR: a \"quoted\" text"})", R"(ERROR: a "quoted" text)"},
        {"ERROR: Unable to read\n", "ERROR: Unable to read"},
        {"{not json", "{not json"},
        {R"({"Status":"Ok"})", R"({"Status":"Ok"})"},
        {"", ""}};
    for (const auto& [reply, shown] : cases)
        EXPECT_EQ(describeReply(reply), shown) << reply;
}
