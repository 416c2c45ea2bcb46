/*
 * Checks BSON documents from their bytes up to their JSON text: which type each C++ argument is
 * stored as, how values read back, what must throw, and what survives a round trip. The tests need
 * no server, and each builds its own documents.
 */
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Bson/Value.h"

#include <gmock/gmock.h>

#include <cmath>
#include <list>
#include <set>

using namespace bv::bson;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Bson, WritesTheBytesOfTheFormatsOwnExample)
{
    // The literals are split because a hex escape takes in every hex digit that follows: "\x04"
    // directly before "BSON" would swallow the B. The length 0x31 is passed since the text holds
    // zero bytes; it equals the total size that the first four bytes state.
    const std::string expected(
        "\x31\x00\x00\x00\x04"
        "BSON\x00\x26\x00\x00\x00\x02\x30\x00\x08\x00\x00\x00"
        "awesome\x00\x01\x31\x00\x33\x33\x33\x33\x33\x33\x14\x40\x10\x32\x00\xc2\x07\x00\x00\x00\x00",
        0x31);
    const Document written = document("BSON", array("awesome", 5.05, 1986));
    EXPECT_EQ(std::string(written.getBytes().begin(), written.getBytes().end()), expected);
}

TEST(Bson, TheArgumentsTypeDecidesTheStoredType)
{
    // The same empty vector is used twice below, plain as an array and wrapped in Binary as bytes.
    // Unsigned types show the widening: uint16_t fits Int32, while 1u needs Int64 because its type
    // can exceed the Int32 range.
    const std::vector<uint8_t> none;
    const std::pair<Value, Type> cases[] = {{true, Type::Boolean},      {uint16_t{1}, Type::Int32},
                                            {Type::Date, Type::Int32},  {1u, Type::Int64},
                                            {1LL, Type::Int64},         {1.0f, Type::Double},
                                            {"text", Type::String},     {std::string_view(), Type::String},
                                            {nullptr, Type::Null},      {Binary(none), Type::Binary},
                                            {none, Type::Array},        {Date{5}, Type::Date},
                                            {Regex{"^a"}, Type::Regex}, {Document(), Type::Document},
                                            {array(), Type::Array}};
    for (const auto& [value, type] : cases)
        EXPECT_EQ(value.getType(), type);
}

TEST(Bson, ValuesReadBackIntoContainersAndOutliveTheirBuilder)
{
    const std::vector<std::list<double>> matrix = {{1.5, 2}, {}};
    // The explicit length keeps the zero byte and what follows it, which a plain literal would
    // lose.
    const std::string text("a\0b", 3);
    const ObjectId id = ObjectId::generate();
    Builder builder;
    builder.append("Matrix", matrix).append("UID", ~uint64_t{0}).append("Inner", document("Text", text, "ID", id));
    builder.append("Flags", std::vector<bool>{true, false}).append("Mixed", array(3, int64_t{1}));
    const Document stored = builder.extract();
    EXPECT_TRUE(builder.getView().isEmpty());
    // Writing to the emptied builder again must not reach the extracted document; the checks below
    // would then find 0 in place of the matrix.
    builder.append("Matrix", 0);

    EXPECT_EQ(stored["Matrix"].get<std::vector<std::list<double>>>(), matrix);
    EXPECT_EQ(stored["UID"].getUInt64(), ~uint64_t{0});
    EXPECT_EQ(stored["Inner"]["Text"].getString(), text);
    EXPECT_EQ(ObjectId(stored["Inner"]["ID"].getObjectId().toString()), id);
    EXPECT_EQ(stored["Flags"].get<std::vector<bool>>(), (std::vector{true, false}));
    // The array mixes Int32 and Int64, and both must read as int.
    EXPECT_EQ(stored["Mixed"].get<std::set<int>>(), (std::set{1, 3}));
    EXPECT_EQ(stored["Mixed"].getArray().count(), 2u);
    // Looking inside a missing member gives another missing one, so a whole path can be read with
    // a single fallback at its end.
    EXPECT_EQ(stored["Absent"]["Deeper"].getOr(7), 7);

    Builder copy;
    for (const Element& member : stored)
        copy.append(member);
    EXPECT_EQ(copy.getView(), View(stored));
}

TEST(Bson, WhatCannotBeReadThrowsAndNamesTheMember)
{
    const Document stored = document("Name", "a", "Large", int64_t{1} << 40, "Half", 0.5);
    EXPECT_THAT([&] { stored["Absent"].getString(); }, ThrowsMessage<Exception>(HasSubstr("\"Absent\" is missing")));
    // A fallback stands in for a missing member only; one that is present with the wrong type
    // still throws.
    EXPECT_THAT([&] { stored["Name"].getOr(1.0); }, ThrowsMessage<Exception>(HasSubstr("\"Name\" is not a number")));
    // 2^40 does not fit 32 bits, and 0.5 is not whole: a read that would change the number throws.
    EXPECT_THROW(stored["Large"].getInt32(), Exception);
    EXPECT_THROW(stored["Half"].getInt64(), Exception);
    EXPECT_THROW(Builder().append("Copy", stored["Absent"]), Exception);
    EXPECT_THROW(Builder().append(std::string("a\0b", 3), 1), Exception);
    EXPECT_THROW(ObjectId("0123"), Exception);

    std::vector<uint8_t> bytes(stored.getBytes().begin(), stored.getBytes().end());
    // Index 10 follows from the layout: 4 bytes of total size, 1 of type and 5 for "Name" with its
    // zero. A length of 200 runs past the end of the whole document.
    bytes[10] = 200; // The length of the first string.
    EXPECT_THROW(Document(std::vector(bytes))["Half"], Exception);
    // Now the final zero byte is missing and the stated total size no longer fits, so construction
    // alone must throw, without any lookup.
    bytes.pop_back();
    EXPECT_THROW(Document(std::vector(bytes)), Exception);
}

TEST(Bson, JsonKeepsNumbersAndExtendedTypes)
{
    const std::vector<uint8_t> bytes = {1, 2, 3};
    const Document stored = document("_id", ObjectId("0123456789abcdef01234567"), "Whole", 1.0, "Tenth", 0.1, "Wide",
                                     int64_t{1} << 60, "List", array(1, nullptr, document("$gt", true)), "Date",
                                     Date{1'700'000'000'000}, "Bytes", Binary(bytes), "Pattern", Regex{"^a", "i"});
    // A whole double is written as 1.0 and not as 1, so that it comes back as a Double. "AQID" is
    // the Base64 form of the bytes 1, 2, 3.
    const std::string text =
        R"({"_id":{"$oid":"0123456789abcdef01234567"},"Whole":1.0,"Tenth":0.1,)"
        R"("Wide":1152921504606846976,"List":[1,null,{"$gt":true}],"Date":{"$date":1700000000000},)"
        R"("Bytes":{"$binary":"AQID","$type":"00"},"Pattern":{"$regex":"^a","$options":"i"}})";
    EXPECT_EQ(toJson(stored), text);
    EXPECT_EQ(fromJson(text), stored);

    // Reading accepts more forms than the text above holds, such as numbers wrapped in strings.
    // The last number is 2^64 - 1, the largest uint64_t.
    EXPECT_EQ(fromJson(R"({"a":{"$numberLong":"1"},"b":{"$numberDouble":"-Infinity"},"c":18446744073709551615})"),
              document("a", int64_t{1}, "b", -INFINITY, "c", ~uint64_t{0}));
    // In turn: no text at all, an array at the top, an id that is too short, a number where a
    // string is required, and a name holding a zero byte.
    for (const char* invalid : {"", "[]", R"({"a":{"$oid":"12"}})", R"({"a":{"$numberDouble":1}})", R"({"a\u0000":1})"})
        EXPECT_THROW(fromJson(invalid), Exception) << invalid;
}
