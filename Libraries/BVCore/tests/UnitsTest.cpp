#include "BVCore/Json/Json.h"
#include "BVCore/Processing/ValueProcessors.h"
#include "BVCore/Units/SIUnits.h"
#include "BVCore/Units/UnitExpressionParser.h"
#include "BVCore/Units/ValueProcessingChainBuilder.h"
#include "BVSystem/Exceptions/Exception.h"
#include "ErrorText.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace bv::test;
using namespace testing;

namespace {

ValueProcessing sendAsJson(const ValueProcessing& chain)
{
    JsonDocument document;
    document.fromJson(chain.toJson());
    return ValueProcessing(document.getConstObject());
}

void expectMapping(const ValueProcessing& chain, double input, double output)
{
    SCOPED_TRACE(chain.toJson());
    EXPECT_NEAR(sendAsJson(chain).execute(input).getDouble(), output, 1e-12 * std::abs(output));
    EXPECT_NEAR(sendAsJson(chain.inverse()).execute(output).getDouble(), input, 1e-12 * std::abs(input));
}

} // namespace

TEST(Units, WholeSymbolsWinOverPrefixedOnes)
{
    const std::pair<const char*, const char*> cases[] = {{"mm", "milli meter"},
                                                         {"dam", "deca meter"},
                                                         {"cd", "identity candela"},
                                                         {"dBm", "identity decibel-milliwatt"},
                                                         {"mdegrees", "milli degree"},
                                                         {"da", ""},
                                                         {"ft", ""},
                                                         {"", ""}};
    for (const auto& [symbol, expected] : cases) {
        const auto found = SIUnits::instance().resolve(symbol);
        EXPECT_EQ(found ? found->prefix.name + " " + found->unit.name : "", expected);
    }
}

TEST(UnitExpression, IsParsedOrNamesItsFault)
{
    UnitExpressionParser parser;
    const std::vector<UnitToken> expected{{"kg", 1}, {"m2", 2}, {"s", -3}, {"A", 1}, {"K", -1}};
    EXPECT_EQ(parser.parse("k g*m2^+2 / (s^3.A-1)/K"), expected);

    const std::pair<const char*, const char*> faults[] = {
        {" \t", "Empty unit expression"},
        {"2m", R"(Expected unit symbol at position 0 in "2m")"},
        {"m^2.5", "Expected unit symbol at position 4"},
        {"m^-", "Expected integer after '^' at position 2"},
        {"m^99999999999", "Expected integer after '^'"},
        {"m-", "Expected integer after symbol at position 1"},
        {"m / s*kg", R"(Unexpected character '*' at position 3 in "m/s*kg")"},
        {"m/(", "Empty parentheses in denominator"},
        {"m/(s", "Missing closing ')'"}};
    for (const auto& [expression, message] : faults)
        EXPECT_THAT(getErrorText([&] { parser.parse(expression); }), StartsWith(message));
}

TEST(UnitConversion, GivesKnownValuesInBothDirections)
{
    const std::tuple<double, const char*, double, const char*> cases[] = {{100, "degC", 212, "degF"},
                                                                          {1, "mi", 1.609344, "km"},
                                                                          {1, "lb", 453.59237, "g"},
                                                                          {16, "oz", 1, "lb"},
                                                                          {1, "psi", 6.894757293168361, "kPa"},
                                                                          {1, "BTU", 1055.05585262, "J"},
                                                                          {1, "hp", 745.69987158227022, "W"},
                                                                          {1, "ft^2", 144, "in^2"},
                                                                          {1, "rev", 21600, "arcmin"},
                                                                          {1, "kV/mA", 1, "MOhm"},
                                                                          {1, "mA/V", 1, "mS"},
                                                                          {1, "S", 1, "Ohm^-1"},
                                                                          {1, "uF*V", 1e-6, "C"},
                                                                          {1, "T*A*m", 1000, "g*m/s^2"},
                                                                          {9, "degF/m", 5, "K/m"},
                                                                          {1, "mV", -60, "dB*V"},
                                                                          {100, "", 40, "dB"},
                                                                          {2, "W", 33.010299956639813, "dBm*mW"},
                                                                          {10, "dB*V", 70, "dB*mV"},
                                                                          {10, "dBm*mW", -20, "dBm*W"},
                                                                          {1, "kOhm", 60, "dBOhm"},
                                                                          {1, "mS", -60, "dBS"},
                                                                          {10, "dBS", 70, "dB*mS"},
                                                                          {-6, "dBOhm", -66, "dB*kOhm"}};
    const ValueProcessingChainBuilder builder;
    for (const auto& [input, from, output, to] : cases) {
        expectMapping(builder.build(from, to), input, output);
        expectMapping(builder.build(to, from), output, input);
    }
    expectMapping(builder.buildToSIChain("degF"), 32, 273.15);
    expectMapping(builder.buildToSIChain("mdegC"), 1000, 274.15);
    expectMapping(builder.buildToSIChain("dB*uV"), 60, 1e-3);

    for (const auto& [from, to] : {std::pair("", ""), {"J", "N*m"}, {"degC", "Cel"}, {"kg/g", "km/m"}})
        EXPECT_TRUE(builder.build(from, to).isEmpty()) << from;
    EXPECT_TRUE(builder.buildToSIChain("kg").isEmpty());
}

TEST(UnitConversion, SaysWhyItIsImpossible)
{
    const std::array<std::string, 3> cases[] = {
        {"Hz", "s", R"("s" and "Hz" have different dimensions)"},
        {"", "m", "Cannot transform a dimensionless unit into a unit with dimension."},
        {"km/h", "m/s", "Failed to assign a imperial or si unit to: h"},
        {"dB^2", "dB", "Invalid unit conversion attempted."},
        {"dBOhm", "dB", R"("dB" and "dBOhm" have different dimensions)"},
        {"degC", "K", "Affine units must either stand both alone one or be both composed."}};
    for (const auto& [from, to, reason] : cases)
        EXPECT_EQ(getErrorText([&] { ValueProcessingChainBuilder().build(from, to); }),
                  "Failed to convert units: " + reason);
}

TEST(ValueProcessing, InverseUndoesEveryKindOfStep)
{
    ValueProcessing chain;
    chain.addBack(std::make_unique<ValueProcessorPow>(2.0, 2.0));
    expectMapping(chain, 3, 18);
    chain.addFront(ValueProcessorAdd(1.0).createCopy());
    chain.addBack(std::make_unique<ValueProcessorLog>(3.0, ValueProcessorLog::BaseE));
    expectMapping(chain, 2, 3 * std::log(18.0));

    const Variable complex = std::complex(1.0, 0.5);
    EXPECT_TRUE(chain.inverse().execute(chain.execute(complex)) == complex);
}

TEST(ValueProcessing, RefusesUnknownSteps)
{
    LogCapture log;
    const std::string text = R"({"ClassName":"ValueProcessorLog","Multiplier":2.0,"LogBase":7})";
    const auto processor = ValueProcessor::fromJson(text);
    EXPECT_EQ(processor->toJson(), text);
    EXPECT_THROW(processor->execute(1.0), InvalidArgumentException);
    EXPECT_THROW(ValueProcessor::fromJson(R"({"ClassName":"X"})"), ObjectNotFoundException);
    EXPECT_THROW(ValueProcessor::fromJson("[]"), DeserializationException);
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unknown LogBase (7)", R"(Unknown ValueProcessor: { "ClassName": "X" })"));
}
