#include "BVCore/Variable/ExplicitStringValueConverter.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/StringToVariableConverter.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/Variable/TupleDescriptionSingle.h"
#include "BVCore/Variable/VariableData.h"
#include "BVCore/Variable/VariableHelper.h"
#include "BVCore/Variable/VariableToJSONConverter.h"
#include "BVCore/Variable/VariableToStringConverter.h"
#include "BVSystem/Exceptions/Exception.h"
#include "ErrorText.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;

namespace {

using Complex = std::complex<double>;

/// Kind and exact value, since the equality of variables is tolerant and none equals nothing.
std::string describe(const Variable& value)
{
    JsonAllocator allocator;
    return value.getTypeName() + " " + json::toJson(VariableToJSONConverter()(value, allocator));
}

JsonDocument parse(std::string_view text)
{
    JsonDocument document;
    EXPECT_TRUE(document.parse(text)) << text;
    return document;
}

} // namespace

TEST(Variable, EqualityNeedsTheSameKindAndIsTolerant)
{
    const std::pair<Variable, Variable> equal[] = {{0.0, 1e-12},        {1e20, 1e20 + 1e7},
                                                   {1.0f, 1.0000005f},  {"a", "a"},
                                                   {5LL, size_t{5}},    {Complex(1, 2), Complex(1, 2 + 1e-13)},
                                                   {HUGE_VAL, HUGE_VAL}};
    for (const auto& [left, right] : equal)
        EXPECT_TRUE(left == right && left <= right && left >= right) << describe(left);

    const std::pair<Variable, Variable> unordered[] = {
        {5, 6LL}, {1.0, 1.0f}, {"1", 1}, {true, 1}, {{}, {}}, {NAN, NAN}, {Complex(1, 2), Complex(1, 3)}};
    for (const auto& [left, right] : unordered)
        EXPECT_FALSE(left == right || left <= right || left >= right) << describe(left);

    const std::pair<Variable, Variable> ascending[] = {{0.0, 2e-12}, {1.0, HUGE_VAL}, {"ab", "abc"},
                                                       {"z", "ä"},   {false, true},   {-1, 0}};
    for (const auto& [left, right] : ascending)
        EXPECT_TRUE(left != right && left < right && right > left && !(left >= right)) << describe(left);
}

TEST(Variable, ArithmeticWidensAndNeverTraps)
{
    const std::pair<Variable, Variable> cases[] = {{Variable(-7) / 2, -3},
                                                   {Variable(2) + 3LL, 5LL},
                                                   {Variable(2LL) * 1.5f, 3.0f},
                                                   {Variable(0.5f) - 2.0, -1.5},
                                                   {Variable(2) / Complex(1, 1), Complex(1, -1)},
                                                   {Variable(INT32_MAX) + 1, INT32_MIN},
                                                   {Variable(INT64_MIN) / -1, INT64_MIN},
                                                   {VariableHelper::sqrt(9), 3.0},
                                                   {VariableHelper::log10(100.0f), 2.0f},
                                                   {VariableHelper::sqrt(Complex(-4, 0)), Complex(0, 2)}};
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(describe(actual), describe(expected));

    EXPECT_THROW(Variable(7) / 0, std::runtime_error);
    EXPECT_THROW(Variable(7LL) / 0, std::runtime_error);
    EXPECT_EQ(getErrorText([] { Variable(true) + 1; }), "Numerical operation with non-numeric data types intended.");
    EXPECT_EQ(getErrorText([] { Variable(1.0) + true; }), "Variable: cannot convert to double: bool");
    EXPECT_EQ(getErrorText([] { Variable("a") * Complex(); }), "Trying to cast a non numeric variable to complex");
}

TEST(Variable, ConvertersConvertAndGettersDoNot)
{
    EXPECT_EQ(Variable(4294967301).toInt32(), 5);
    EXPECT_EQ(Variable(-2.7).toInt64(), -2);
    EXPECT_EQ(Variable(-2147483648.5).toInt32(), INT32_MIN);
    for (const Variable& value : {Variable(NAN), Variable(2147483648.0f), Variable(Complex()), Variable()})
        EXPECT_THROW(value.toInt32(), std::runtime_error) << describe(value);
    EXPECT_EQ(getErrorText<std::bad_variant_access>([] { Variable(1).getInt64(); }), "bad variant access");

    Variable value;
    value.setValue(ComplexNumberDefinition{2.0, 180.0, ComplexNumberFormat::Polar, "deg"});
    EXPECT_TRUE(value == Complex(-2, 0));
}

TEST(VariableJson, IsReadByItsOwnTypeWithoutLoss)
{
    const JSONToVariableConverter read;
    const std::pair<const char*, Variable> cases[] = {{"-5", -5},
                                                      {"3000000000", 3000000000},
                                                      {"2400000001.5", 2400000001.5},
                                                      {"2.0", 2.0},
                                                      {"true", true},
                                                      {R"("5")", "5"},
                                                      {"null", {}},
                                                      {"[1.5, 2]", Complex(1.5, 2)},
                                                      {"[1, 2.5]", Complex(1, 2.5)},
                                                      {R"({"real": 1, "imag": -2.5})", Complex(1, -2.5)}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(describe(read(parse(text))), describe(expected));
    EXPECT_EQ(describe(Complex(1, -2)), R"(complex {"real":1.0,"imag":-2.0})");
    EXPECT_TRUE(std::isnan(read(parse(R"({"real": null, "imag": 0.0})")).getComplex().real()));

    for (const char* text : {"[1, 2, 3]", R"(["a", 2])", R"({"real": 1.0})", "18446744073709551615"})
        EXPECT_THAT(getErrorText([&] { read(parse(text)); }), StartsWith("Not supported type")) << text;
}

TEST(VariableJson, IsReadAsTheTupleSays)
{
    const JSONToVariableConverter read;
    const auto single = [](const char* type) { return TupleDescriptionSingle::createInstance("V", type); };
    const TupleInstance complex("Complex");
    const std::tuple<const char*, TupleInstance, Variable> accepted[] = {
        {"5", single("int64"), 5LL},
        {"5", single("float"), 5.0f},
        {"5", single("double"), 5.0},
        {"null", single("int32"), {}},
        {"true", single("bool"), true},
        {R"("a")", single("string"), "a"},
        {R"({"real": 1, "imag": 2})", complex, Complex(1, 2)}};
    for (const auto& [text, tuple, expected] : accepted) {
        EXPECT_TRUE(read.typeIsCompatible(parse(text), tuple)) << text;
        EXPECT_EQ(describe(read(parse(text), tuple)), describe(expected));
    }

    const std::pair<const char*, TupleInstance> refused[] = {{"5000000000", single("int32")},
                                                             {"null", single("string")},
                                                             {R"("1")", single("double")},
                                                             {"1", single("int")},
                                                             {"1", complex},
                                                             {"1", TupleInstance()},
                                                             {"{}", TupleInstance("Other")}};
    for (const auto& [text, tuple] : refused) {
        EXPECT_FALSE(read.typeIsCompatible(parse(text), tuple)) << text;
        EXPECT_THAT(getErrorText([&] { read(parse(text), tuple); }), StartsWith("Cast to variant not possible"))
            << text;
    }
}

TEST(VariableText, GuessingLosesNothing)
{
    const std::tuple<const char*, char, Variable> cases[] = {
        {" 1,234 ", '.', 1234},
        {"3000000000", '.', 3000000000},
        {"1.234,5", ',', 1234.5f},
        {"0.1", '.', 0.1},
        {"2400000001.5", '.', 2400000001.5},
        {"1e-15", ',', 1e-15},
        {"1e39", '.', 1e39},
        {"a b, c", '.', "a b, c"},
        {"1.2.3", '.', "1.2.3"},
        {"1,2,3", ',', "1,2,3"},
        {R"("1")", '.', R"("1")"},
        {"", '.', ""},
        // Grouping separates threes before the decimal separator; elsewhere it makes the text no number.
        {"2,5", '.', "2,5"},
        {"1.5", ',', "1.5"},
        {"1,000.5", '.', 1000.5f},
        {"0,500", '.', "0,500"},
        {"1 5", '.', "1 5"},
        {"12 345", ',', 12345},
        {"+5", '.', 5},
        {"+-5", '.', "+-5"},
        {"1,5e3", '.', "1,5e3"}};
    for (const auto& [text, separator, expected] : cases)
        EXPECT_EQ(describe(StringToVariableConverter()(text, separator)), describe(expected));

    std::string cell = "\"1.234,5\"\r\n";
    EXPECT_TRUE(StringToVariableConverter::normaliseNumericString(cell, ','));
    EXPECT_EQ(cell, "1234.5");
    cell = "\"1,2, 3\"";
    EXPECT_FALSE(StringToVariableConverter::normaliseNumericString(cell, ','));
    EXPECT_EQ(cell, "1,2, 3");
    cell = "\"2,5\"";
    EXPECT_FALSE(StringToVariableConverter::normaliseNumericString(cell, '.'));
    EXPECT_EQ(cell, "2,5");
    cell = " +1.000,5\r\n";
    EXPECT_TRUE(StringToVariableConverter::normaliseNumericString(cell, ','));
    EXPECT_EQ(cell, "1000.5");
}

TEST(VariableText, IsReadAsTheNamedType)
{
    const auto read = [](const char* text, const char* type) {
        std::string result;
        const std::string error =
            getErrorText([&] { result = describe(ExplicitStringValueConverter::setValueFromString(text, type)); });
        return result.empty() ? error : result;
    };
    const std::array<const char*, 3> cases[] = {{"TRUE", "bool", "bool true"},
                                                {"yes", "bool", "Boolean value expected (true or false)."},
                                                {" +12abc", "int32", "int32 12"},
                                                {"a1", "int32", "invalid stoi argument"},
                                                {"-99999999999", "int32", "stoi argument out of range"},
                                                {"99999999999", "int64", "int64 99999999999"},
                                                {"1e3", "double", "double 1000.0"},
                                                {".1e40", "float", "stof argument out of range"},
                                                {"1", "Double", "NoN null"}};
    for (const auto& [text, type, expected] : cases)
        EXPECT_EQ(read(text, type), expected);
    EXPECT_EQ(ExplicitStringValueConverter::setValueFromString(parse("5"), "int32").getInt32(), 5);
}

TEST(VariableText, IsWrittenForDisplayAndForQueries)
{
    const std::tuple<Variable, const char*, const char*> cases[] = {
        {1.0, "1.000000", "1.0"},
        {1e-9, "0.000000", "1e-9"},
        {-7LL, "-7", "-7"},
        {true, "TRUE", "true"},
        {{}, "", ""},
        {Complex(1, -2), "1.000000,-2.000000", ""},
        {R"(a", "$ne": "\)", R"(a", "$ne": "\)", R"("a\", \"$ne\": \"\\")"}};
    for (const auto& [value, display, query] : cases) {
        EXPECT_EQ(VariableToStringConverter()(value), display);
        EXPECT_EQ(VariableToBSONStringConverter()(value), query);
    }
    EXPECT_THAT(VariableListToStringListConverter()({"a", 1, "b"}), ElementsAre("a", "b"));
}

TEST(VariableData, KeepsOneVariablePerName)
{
    const VariableData data(
        parse(R"({"Data": [{"Name": "b", "Value": 1}, {"Name": "a"}, {"Name": "b", "Value": 0.1}]})").getConstObject());
    EXPECT_EQ(data.toJson(), R"({"Data":[{"Name":"a","Value":null},{"Name":"b","Value":0.1}]})");
    EXPECT_EQ(getErrorText<ObjectNotFoundException>([&] { data.getVariable("U"); }), R"(Variable not found: "U")");
}

TEST(Tuple, ComplexInstancesAreChecked)
{
    using enum ComplexNumberFormat;
    const TupleDescriptionComplex description;
    const TupleInstance polar = description.createInstance(Polar, {"dB", "deg"}, {"double", "double"});
    EXPECT_EQ(polar.toJson(), R"({"TupleTypeName":"Complex","TupleFormatName":"Polar","TupleUnits":["dB","deg"],)"
                              R"("TupleElementDataTypes":["double","double"]})");
    EXPECT_EQ(json::get<TupleInstance>(JsonDocument().add("t", polar), "t"), polar);

    EXPECT_THAT(getErrorText([&] {
                    description.createInstance(Polar, {"deg", "dB"}, {});
                }),
                StartsWith("Invalid units"));
    EXPECT_THAT(getErrorText([&] { description.createInstance(Cartesian, {"V"}, {"float"}); }),
                StartsWith("Invalid data types"));
    EXPECT_THAT(description.getAllTupleElementNames(), ElementsAre("Real", "Imaginary", "Magnitude", "Phase"));
    // Impedances and admittances have their units; other units are no complex number's.
    EXPECT_THAT(description.getUnitCombinations("Cartesian"), ElementsAre(R"("","")", "Ohm,Ohm", "S,S"));
    EXPECT_EQ(description.createInstance(Polar, {"S", "rad"}, {"double", "double"}).getTupleUnits(),
              (std::vector<std::string>{"S", "rad"}));
    EXPECT_EQ(description.createInstance(Polar, {"dBOhm", "deg"}, {}).getTupleUnits(),
              (std::vector<std::string>{"dBOhm", "deg"}));
    EXPECT_THAT(getErrorText([&] {
                    description.createInstance(Cartesian, {"dBS", "dBS"}, {});
                }),
                StartsWith("Invalid units"));
    EXPECT_THAT(getErrorText([&] { description.createInstance(Cartesian, {"V", "V"}, {}); }),
                StartsWith("Invalid units"));
    EXPECT_THAT(getErrorText([&] { description.createInstance(Cartesian, {"Ohm", ""}, {}); }),
                StartsWith("Invalid units"));
    EXPECT_THAT(TupleDescription::separateCombinedUnitString(R"("",rad)"), ElementsAre("", "rad"));
}
