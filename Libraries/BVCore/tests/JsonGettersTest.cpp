/*
 * Checks the tolerant side of the JSON layer: getters that return a default and log one message
 * when a member is missing or has another type, and parsing that reports damaged text as a result
 * instead of failing hard. Most tests parse a short text, call getters while a log capture
 * listens, and compare both the values and the logged texts. The capture must exist before the
 * calls whose messages it is to hold. Later tests cover moved documents, two ways of parsing the
 * same text, and randomly damaged input.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonTakenText.h"
#include "BVCore/Types/BasicEntityInformation.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <random>

using namespace bv;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

// A parse error is recorded with the text, but the test goes on with the document as it is.
JsonDocument parsed(const std::string& text)
{
    JsonDocument document;
    EXPECT_FALSE(document.parse(text).IsError()) << text;
    return document;
}

} // namespace

TEST(JsonGetters, AcceptNumbersAsTheyAreWritten)
{
    // The second text lists the getters that refuse the number, in the order in which they are
    // called below, each followed by a space. So "5" is refused as Float and Double, while "5.0"
    // is refused by the four integer getters.
    const std::pair<const char*, const char*> refusedBy[] = {
        {"5", "Float Double "},
        {"5.0", "Int Uint Int64 Uint64 "},
        {"-2147483648", "Uint Uint64 Float Double "},
        {"2147483648", "Int Float Double "},
        {"4294967296", "Int Uint Float Double "},
        {"18446744073709551615", "Int Uint Int64 Float Double "},
        {"1e39", "Int Uint Int64 Uint64 Float "},
        {"\"5\"", "Int Uint Int64 Uint64 Float Double "},
    };
    for (const auto& [number, expected] : refusedBy) {
        const JsonDocument document = parsed(std::string("{\"n\":") + number + "}");
        test::LogCapture log;
        std::string words;
        const auto check = [&](const auto& getter) {
            const auto value = getter(document, "n", 77);
            // Cutting off the fixed beginning of the message leaves the type name alone, such as
            // "Float".
            for (const std::string& text : log.getTexts())
                words += text.substr(std::strlen("JSON object member \"n\" is not a ")) + " ";
            // A refusal must give the default 77, an accepted number its own value. takeTexts()
            // also empties the log, so the next getter starts afresh; GetDouble() is not reached
            // when the getter has refused, as for the text "5" in quotes.
            EXPECT_EQ(static_cast<double>(value), log.takeTexts().empty() ? document["n"].GetDouble() : 77) << number;
        };
        // The fold over the comma runs from left to right, which fixes the order of the collected
        // names.
        std::apply(
            [&](const auto&... getter) { (check(getter), ...); },
            std::tie(json::getInt, json::getUInt, json::getInt64, json::getUInt64, json::getFloat, json::getDouble));
        EXPECT_EQ(words, expected) << number;
    }
}

TEST(JsonGetters, ReportWhatIsMissingOnceAndUnderTheirOwnName)
{
    // The name "a" occurs twice; the look-ups below find the first one, the array, and not the
    // number.
    const JsonDocument document = parsed(R"({"a":[false,"x"],"a":1})");
    const ConstJsonArray array = json::getArray(document.getConstObject(), std::string("a"));
    const test::LogCapture log;

    EXPECT_FALSE(json::getBool(array, 0, true));
    EXPECT_EQ(json::getString(document["a"], 1), "x");
    // Type tests answer false for an index past the end or an absent member and log nothing.
    EXPECT_TRUE(json::isString(array, 1) && !json::isString(array, 2) && !json::isNull(document, "b"));
    EXPECT_TRUE(log.isEmpty());

    EXPECT_EQ(json::getString(document, "A", "default"), "default");
    EXPECT_EQ(json::getObject(array, 2).MemberCount(), 0u);
    EXPECT_EQ(json::getInt(array, -1), 0);
    EXPECT_TRUE(json::getArray(document, 0).Empty());
    // One message for each of the four calls above, in their order. For the index -1 only the end
    // of the text is compared.
    EXPECT_THAT(log.getTexts(), ElementsAre(R"(JSON object member "A" missing)", R"(Array entry "2" is not a Object)",
                                            testing::EndsWith("is not a Int"), R"(Array entry "0" is not a Array)"));
    // The record names the getter that the caller used, not a helper beneath it.
    EXPECT_EQ(log.getMessages().at(0).getFunctionName(), "bv::json::getString");
}

TEST(JsonGetters, AnEntryOfAnotherTypeFailsValuesAndShortensViews)
{
    const JsonDocument document = parsed(R"({"good":[3,1,3],"empty":[],"bad":[1,"2",null],"objects":[{"a":1},5,{}]})");
    test::LogCapture log;
    // Starts at 9 so that the 0 expected for the empty array shows that the getter has written it.
    unsigned size = 9;

    EXPECT_THAT(json::getIntList(document, "good"), ElementsAre(3, 1, 3));
    EXPECT_THAT(json::getIntVector(document, "empty", {7}), ElementsAre());
    // The caller owns the returned array and has to release it with delete[], which the unique_ptr
    // does here.
    EXPECT_EQ(std::unique_ptr<int[]>(json::getIntArray(document, "good", size))[2], 3);
    // An empty list gives a pointer that is not null, so null is left to mean failure.
    EXPECT_NE(std::unique_ptr<double[]>(json::getDoubleArray(document, "empty", size)), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(log.isEmpty());

    // One wrong entry discards the whole list in favour of the default; the sound 1 before it is
    // not returned.
    EXPECT_THAT(json::getIntVector(document, "bad", {7}), ElementsAre(7));
    EXPECT_THAT(json::getIntList(parsed("[[1,2.0]]"), 0, {7}), ElementsAre(7));
    EXPECT_EQ(json::getIntArray(document, "bad", size), nullptr);
    // The size is that of the JSON array even though no array was returned, so the pointer has to
    // be tested and not the size.
    EXPECT_EQ(size, 3u);
    // Three calls give three messages: "bad" has wrong entries at 1 and 2, but reading ends at the
    // first.
    EXPECT_THAT(log.takeTexts(), testing::AllOf(SizeIs(3), testing::Each(R"(Array entry at index "1" is not a Int)")));

    // Views behave differently from values: the objects before the wrong entry are kept, and the
    // empty object behind the 5 is not reached.
    const std::vector<ConstJsonObject> objects = json::getObjectVector(document, "objects");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(json::toJson(objects[0]), R"({"a":1})");
    EXPECT_THAT(log.takeTexts(), ElementsAre(R"(Array entry at index "1" is not a Object)"));
}

TEST(JsonGetters, NameAndTestTypes)
{
    // The name is that of the smallest fitting kind: 3000000000 exceeds the 2147483647 of an
    // int32, and 1e300 exceeds the range of a float.
    const std::pair<const char*, const char*> names[] = {{"false", "bool"},       {"7", "int32"},
                                                         {"3000000000", "int64"}, {"0.5", "float"},
                                                         {"1e300", "double"},     {"\"\"", "string"}};
    for (const auto& [text, name] : names) {
        EXPECT_EQ(json::getTypeName(parsed(text)), name);
        EXPECT_TRUE(json::isOfType(parsed(text), name)) << text;
        EXPECT_FALSE(json::isOfType(parsed(text), "char")) << text;
    }
    EXPECT_TRUE(json::isOfType(parsed("[1,2]"), "Complex"));
    // This is one more than the largest int64, and no type name covers it.
    EXPECT_THROW(json::getTypeName(parsed("9223372036854775808")), std::runtime_error);
    // Type names are compared with their case, and an unknown name is an error of the caller and
    // not a plain "no".
    EXPECT_THROW(json::isOfType(parsed("1"), "Int32"), std::runtime_error);
}

TEST(MalformedJson, GivesLoggedErrorsAndDefaults)
{
    // Nests deeply enough that a parser with unbounded recursion would exhaust the stack.
    std::string deepObjects;
    for (int depth = 0; depth < 200'000; ++depth)
        deepObjects += "{\"a\":";
    const std::string texts[] = {"",
                                 "{",
                                 "[]",
                                 "5",
                                 "\"text\"",
                                 "null",
                                 "{\"EntityID\":1} x",
                                 "{\"EntityID\":NaN}",
                                 "[1e999]",
                                 "[\"\\ud800\"]",
                                 "\xff\xfe",
                                 std::string(1'000'000, '['),
                                 deepObjects,
                                 R"({"EntityName":1,"EntityID":-1,"EntityVersion":[]})"};
    for (const std::string& text : texts) {
        JsonDocument document;
        // The member added first must not outlive the text that follows: if it did, the look-up of
        // "EntityID" below would find 1 and not the default 9.
        document.add("EntityID", 1).fromJson(text);

        const test::LogCapture log;
        // Starts with values of its own, so the comparison shows that failed members are reset and
        // do not keep their former content.
        BasicEntityInformation entity("former", 1, 1);
        entity.setFromJsonObject(document.getConstObject());
        EXPECT_EQ(entity, BasicEntityInformation(0, 0)) << text.substr(0, 40);
        EXPECT_EQ(json::getUInt64(document, "EntityID", 9), 9u);
        // Three messages come from the members of the entity and one from the getter above. The
        // capture starts after parsing, so the parser's own messages are not counted.
        EXPECT_THAT(log.getTexts(), SizeIs(4));
    }
}

TEST(MalformedJson, IsExplained)
{
    // One bracket more than allowed. The last case takes that one away and closes the rest, which
    // shows that exactly maxDepth levels are still accepted.
    const std::string tooDeep(JsonDocument::maxDepth + 1, '[');
    const std::pair<std::string, const char*> cases[] = {
        {" ", "The document is empty"},
        {"[1,]", "Invalid value (at offset 3)"},
        {"[9e308]", "Number too big to be stored in double (at offset 1)"},
        {tooDeep, "Parsing was terminated (at offset 513)"},
        {tooDeep.substr(1) + std::string(JsonDocument::maxDepth, ']'), "None"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(json::toErrorString(JsonDocument().parse(text)), error);
}

TEST(MalformedJson, ANonFiniteNumberIsNamed)
{
    // Offsets count from 0: {"Value": fills the places 0 to 8, so NaN begins at 9. For -Infinity
    // the offset 5 is that of the letter behind the minus at 4, yet the sign belongs to the name
    // told.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Value":NaN})", "NaN is no number that JSON can hold (at offset 9)"},
        {R"({"Value":Infinity})", "Infinity is no number that JSON can hold (at offset 9)"},
        {R"([1, -Infinity])", "-Infinity is no number that JSON can hold (at offset 5)"},
        {"NaN", "NaN is no number that JSON can hold (at offset 0)"},
        {R"({"Value":Nope})", "Invalid value (at offset 9)"},
        {"[1,]", "Invalid value (at offset 3)"},
    };
    for (const auto& [text, description] : cases)
        EXPECT_EQ(json::describeInvalidJson(text, JsonDocument().parse(text)), description) << text;
}

TEST(JsonValue, ComparesWithPlainValuesOnEitherSide)
{
    const JsonDocument document = parsed(R"({"count":4,"share":2.5,"on":true,"name":"a"})");
    EXPECT_TRUE(document["count"] == 4 && 4u == document["count"] && document["count"] != 5);
    EXPECT_TRUE(document["share"] == 2.5 && document["on"] == true && "a" == document["name"]);
    // A comparison with a value of another type is false and does not throw.
    EXPECT_FALSE(document["name"] == 4 || document == 4);
}

TEST(JsonDocument, CanBeUsedAgainAfterAMove)
{
    // The text must be too long for the inline storage of a value, so that it lies in the
    // document's allocator and is readable after the move only if that memory moved along.
    JsonDocument source = parsed(R"({"a":"too long to lie inside the value"})");
    JsonDocument target = std::move(source);
    EXPECT_EQ(target.toJson(), R"({"a":"too long to lie inside the value"})");

    // The source is used again right after it was moved from. It has to start as an empty
    // document, so the result holds "b" alone, and the same holds for "c" after the second move.
    target = std::move(source.add("b", 1));
    EXPECT_EQ(target.toJson(), R"({"b":1})");
    EXPECT_EQ(source.add("c", 2).toJson(), R"({"c":2})");
}

TEST(JsonDocument, ATextTakenIsReadAsACopyOfItIs)
{
    // With and without a byte order mark, numbers beyond a double's digits, and errors at the same offsets.
    for (const std::string text : {"\xEF\xBB\xBF{\"a\":[1.0,\"x\"]}", "[0.1000000000000000055511151231257827]",
                                   "{\"a\":1,}", "\xEF\xBB\xBF[1,", "1e400", ""}) {
        JsonDocument copied;
        JsonDocument taken;
        const rapidjson::ParseResult copiedResult = copied.parse(text);
        // Gets a string of its own to use up, while the original stays for the messages and the
        // next comparison.
        const rapidjson::ParseResult takenResult = json::parseTaking(taken, std::string(text));
        EXPECT_EQ(takenResult.Code(), copiedResult.Code()) << text;
        EXPECT_EQ(takenResult.Offset(), copiedResult.Offset()) << text;
        EXPECT_EQ(taken.toJson(), copied.toJson()) << text;
    }
    EXPECT_EQ(parsed("\xEF\xBB\xBF{\"a\":[1.0,\"x\"]}").toJson(), R"({"a":[1.0,"x"]})");
}

TEST(MalformedJson, MisusedValuesThrowInsteadOfAborting)
{
    const JsonDocument document = parsed(R"({"a":1})");
    // Direct access is the strict counterpart of the getters: a wrong type or a missing member
    // throws where they would log and return a default.
    EXPECT_THROW(document["a"].GetString(), std::runtime_error);
    EXPECT_THROW(document["b"], std::runtime_error);
}

TEST(MalformedJson, DamagedTextsAreRefusedOrSurviveAnotherRound)
{
    const std::string sound =
        R"({"a":[1,-2.5e-3,1e300,true,null,{"b":"\u00e4\ud83d\ude00\n"}],"c":18446744073709551615})";
    const std::string alphabet = "{}[]\",:\\-+.eEu0139d \x80";
    // The fixed seed repeats the same damage in every run of one build, so a failure can be
    // reproduced.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 20'000; ++round) {
        std::string text = sound;
        // Rounds take one, two or three damages in turn, as round % 3 is 0, 1 or 2.
        for (int damage = 0; damage <= round % 3; ++damage) {
            const std::size_t position = random() % text.size();
            // Zero to three copies of one character replace zero to two bytes, so a damage may
            // insert, delete, overwrite or change nothing.
            const std::string insertion(random() % 4, alphabet[random() % alphabet.size()]);
            text.replace(position, random() % 3, insertion);
        }
        if (JsonDocument document; document.fromJson(text)) {
            ++accepted;
            // Compares the first written form with the second and not with the damaged text, which
            // may spell the same values differently.
            ASSERT_EQ(parsed(document.toJson()).toJson(), document.toJson()) << text;
        } else {
            // A refused text must not leave a half-built object or array behind.
            ASSERT_FALSE(document.IsObject() || document.IsArray()) << text;
        }
    }
    // Makes sure that the branch for accepted texts was really exercised.
    EXPECT_GT(accepted, 1000);
}
