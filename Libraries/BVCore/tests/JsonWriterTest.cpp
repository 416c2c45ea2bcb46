/*
 * Checks that values of many kinds are written as the expected JSON, that what is stored in a
 * document is a full copy, and that the reader restores what the writer wrote. The round trips run
 * under a log capture that has to stay empty, so a value that is right but was read with a
 * complaint fails as well.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/LogFlag.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVCore/Types/BasicEntityInformation.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <set>

using namespace bv;

TEST(JsonWriter, WritesEveryKindOfValue)
{
    // Passed as a pointer below, and written as the record it points to.
    const auto record = std::make_unique<BasicEntityInformation>("Box", 12, invalidUID);
    JsonDocument document;
    document.add("n", nullptr).add("b", true).add("i", -3LL).add("u", std::uint8_t{7}).add("d", 1.0).add("f", 0.5f);
    document.add("s", std::string_view()).add("bits", std::vector{true, false}).add("none", std::optional<int>());
    document.add("map", std::map<std::string, std::list<int>>{{"k", {1, 2}}}).add("record", record);
    // Replaces the -3 added before and keeps its place in the object, where add() appends.
    document.getWriter()
        .set("i", 4)
        .addFlags("flags", LogFlags(ERROR_LOG), makeEnumTexts<LogFlag>({{NO_LOG, "0"}, {ERROR_LOG, "E"}}))
        .addObject("o", [](json::Writer& writer) { writer.add("a", JsonArray()); })
        .addObjects("os", std::list{1}, [](json::Writer& writer, int number) { writer.add("v", number); });

    EXPECT_EQ(document.toJson(),
              R"({"n":null,"b":true,"i":4,"u":7,"d":1.0,"f":0.5,"s":"","bits":[true,false],"none":null,)"
              R"("map":{"k":[1,2]},"record":{"EntityName":"Box","EntityID":12,"EntityVersion":18446744073709551615},)"
              R"("flags":["E"],"o":{"a":[]},"os":[{"v":1}]})");
}

TEST(JsonWriter, CopiesShareNothingWithTheirSource)
{
    char text[] = "a text too long to be stored inline";
    JsonDocument source;
    // StringRef makes the source refer to the array without copying it, so a later change of the
    // array shows in whatever still shares it.
    source.AddMember(rapidjson::StringRef(text), rapidjson::StringRef(text), source.GetAllocator());
    const std::string expected = source.toJson();

    const JsonDocument copy = source;
    JsonDocument holder;
    holder.add("document", source).add("view", source.getConstObject()).add("temporary", JsonDocument(source));
    EXPECT_EQ(source.toJson(), expected);
    // From here on, a copy that still pointed to the array would begin with '#', and one that
    // leaned on the source would have lost its memory.
    text[0] = '#';
    source = JsonDocument();

    EXPECT_EQ(copy.toJson(), expected);
    for (const auto& member : holder.getConstObject())
        EXPECT_EQ(json::toJson(member.value), expected);
}

TEST(JsonReader, ReadsBackWhatTheWriterWrote)
{
    const test::LogCapture log;
    const auto expectRoundTrip = [](const auto& value) {
        JsonDocument document;
        ASSERT_TRUE(document.fromJson(JsonDocument().add("v", value).toJson()));
        std::remove_cvref_t<decltype(value)> result{};
        // Reading an absent member has to leave the result just read untouched and log nothing.
        json::Reader(document).read("v", result).readIfPresent("absent", result);
        EXPECT_EQ(result, value);
    };
    expectRoundTrip(std::uint16_t{65535});
    // Needs more than 32 bits.
    expectRoundTrip(-5'000'000'000LL);
    // 0.1 has no exact binary form, so the comparison demands the very same float back.
    expectRoundTrip(0.1f);
    expectRoundTrip(BasicEntityInformation());
    expectRoundTrip(std::vector<BasicEntityInformation>{{"a", 1, 2}, {3, 4}});
    expectRoundTrip(std::set<std::string>{"a", "b"});
    expectRoundTrip(std::map<std::string, std::list<std::vector<double>>>{{"a", {{1, 2}, {}}}, {"b", {}}});
    EXPECT_THAT(log.getTexts(), testing::IsEmpty());
}
