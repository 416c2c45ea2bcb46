/*
 * Checks the merging of JSON objects and the listing of their members as paths. Merging changes
 * the destination in place and uses its allocator for what it takes from the source; a flag
 * decides whether a conflict of types throws or is passed over. The paths listed for a document
 * are the ones by which single values are looked up again.
 */
#include "BVCore/Json/JSONVectoriser.h"
#include "BVCore/Json/Json.h"

#include <gmock/gmock.h>

using namespace bv;
using testing::ElementsAre;

namespace {

std::string merged(const char* destinationText, const char* sourceText, bool throwOnConflict)
{
    JsonDocument destination;
    destination.parse(destinationText);
    {
        // The source is gone before the result is written, so a merge that only pointed into it
        // would show.
        JsonDocument source;
        source.parse(sourceText);
        json::mergeObjects(destination, source, destination.GetAllocator(), throwOnConflict);
    }
    return destination.toJson();
}

} // namespace

TEST(JsonMerge, ReplacesAppendsAndDescends)
{
    // Plain values are replaced, even the integer 2 by 1.5. Lists are appended with the repeated 2
    // kept, objects are merged member by member, and new members go to the end.
    EXPECT_EQ(merged(R"({"f":true,"n":2,"l":[2,3],"o":{"y":2}})",
                     R"({"new":"a text that is not inline","o":{"x":1},"l":[1,2],"n":1.5,"f":false})", true),
              R"({"f":false,"n":1.5,"l":[2,3,1,2],"o":{"y":2,"x":1},"new":"a text that is not inline"})");
    EXPECT_EQ(merged(R"({"a":1})", "null", true), R"({"a":1})");
}

TEST(JsonMerge, TheCallerDecidesAboutConflictsAtEveryDepth)
{
    const char* destination = R"({"o":{"a":"text"}})";
    const char* source = R"({"o":{"a":1,"b":2}})";
    // The conflicting "a" keeps the destination's text, and the merge still goes on to "b".
    EXPECT_EQ(merged(destination, source, false), R"({"o":{"a":"text","b":2}})");
    EXPECT_THAT([&] { merged(destination, source, true); },
                testing::ThrowsMessage<std::runtime_error>("Type conflict in the field: a"));

    JsonDocument array(rapidjson::kArrayType);
    EXPECT_THROW(json::mergeArrays(array, JsonObject(), array.GetAllocator(), true), std::runtime_error);
    EXPECT_NO_THROW(json::mergeArrays(array, JsonObject(), array.GetAllocator(), false));
}

TEST(JSONVectoriser, ListsPathsAndFindsTheirValues)
{
    JsonDocument document;
    document.parse(R"({"a":1,"b":{"c":2,"d":{"b":3}},"f":[{"g":1}]})");
    const auto pathsWith = [&](Flags<JSONVectoriser::VectorisationFlag> flags) {
        std::list<std::string> paths;
        JSONVectoriser::vectorise(document, paths, "", flags);
        return paths;
    };
    // An array is listed but not entered, so "f~g" is neither listed here nor found below.
    EXPECT_THAT(pathsWith({}), ElementsAre("a", "b", "b~c", "b~d", "b~d~b", "f"));
    // Leaves out the entries that are objects themselves, "b" and "b~d", but still descends into
    // them.
    EXPECT_THAT(pathsWith(JSONVectoriser::SkipObjectEntries), ElementsAre("a", "b~c", "b~d~b", "f"));
    EXPECT_THAT(pathsWith(JSONVectoriser::NoRecursion), ElementsAre("a", "b", "f"));

    EXPECT_EQ(JSONVectoriser::getValue(document, "b~d~b").value().get().GetInt(), 3);
    for (const char* path : {"", "b~x", "a~c", "b~", "f~g"})
        EXPECT_FALSE(JSONVectoriser::getValue(document, path)) << path;
}
