/*
 * Follows what a user types on its way to ngspice, and what ngspice answers on its way back to the
 * user. Typed values, expressions and analysis settings become netlist text or a refusal with its
 * reason; vectors and error texts become results or a sentence that says why there are none. Three
 * of the tests start ngspice through the shell and compare the numbers it prints with the expected
 * ones, so they need the program on the search path. The other tests compare texts and values
 * without running it. SimulationResults is one shared instance, so the tests that use it begin
 * each run with setRunInformation and reset it at the end.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Solvers/EntitySolverCircuitSimulator.h"
#include "CircuitSolverService/Circuit/Circuit.h"
#include "CircuitSolverService/Circuit/CircuitElements.h"
#include "CircuitSolverService/Editor/BlockEntityHandler.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"
#include "CircuitSolverService/Netlist/NetlistGenerator.h"
#include "CircuitSolverService/Netlist/SimulationStrategy.h"
#include "CircuitSolverService/Netlist/SpiceExpression.h"
#include "CircuitSolverService/Netlist/SpiceValue.h"
#include "CircuitSolverService/Results/SimulationResults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

namespace bv::circuits {

// An element's netlist name is its prefix, an underscore and the sanitized last part of its user
// name. The registry keeps these names apart within a scope without regard to case, because SPICE
// does not tell R1 from r1.
TEST(ElementNamingRegistry, NamesAreNetlistSafeAndUniquePerScopeWhateverTheCase)
{
    // A hexadecimal escape takes as many hexadecimal digits as follow it, so the literals are
    // split before "1" and "e", which would otherwise join the escape. Umlauts and the sharp s are
    // spelled out. The euro sign takes three bytes in UTF-8 but gives one underscore, and none of
    // its own after a blank, whereas two blanks give two underscores.
    const std::pair<std::string, std::string> texts[] = {{"", "elem"},
                                                         {"a b-c", "a_b_c"},
                                                         {"  ", "__"},
                                                         {"Widerstand \xC3\x9C"
                                                          "1",
                                                          "Widerstand_Ue1"},
                                                         {"Gr\xC3\xB6\xC3\x9F"
                                                          "e",
                                                          "Groesse"},
                                                         {"1\xE2\x82\xAC", "1_"},
                                                         {"a \xE2\x82\xAC", "a_"}};
    for (const auto& [text, sanitized] : texts)
        EXPECT_EQ(ElementNamingRegistry::sanitize(text), sanitized) << text;

    ElementNamingRegistry registry;
    EXPECT_EQ(registry.registerElement("R1", "R", ""), "R_R1");
    // R_R1 is taken in the top scope and differs from this name in case alone, so the second
    // element gets "_2" while keeping its own spelling.
    EXPECT_EQ(registry.registerElement("r1", "R", ""), "R_r1_2");
    // The scope Sub_1 has no R_R1 yet, so the name is free there. Of the path, only the part after
    // the last slash enters the name.
    EXPECT_EQ(registry.registerElement("Circuits/Sub 1/R1", "R", "Sub_1"), "R_R1");
    // A bracketed addition after the name is dropped. In the next line the brackets are the whole
    // name, and dropping them would leave nothing, so "(x)" is kept and sanitized to "_x_".
    EXPECT_EQ(registry.registerElement("Load (main)", "C", ""), "C_Load");
    EXPECT_EQ(registry.registerElement("(x)", "C", ""), "C__x_");
    // The lookup goes by the full name given at registration, not by its last part. A name that
    // was not registered gives an empty text rather than an error, so a caller has to check for
    // that.
    EXPECT_EQ(registry.getNetlistName("Circuits/Sub 1/R1"), "R_R1");
    EXPECT_EQ(registry.getNetlistName("unknown"), "");
    // Indexed names are counted from 1 for each prefix separately, so asking for a Y does not move
    // the count of X.
    EXPECT_EQ(registry.getNextIndexedName("X"), "X1");
    EXPECT_EQ(registry.getNextIndexedName("X"), "X2");
    EXPECT_EQ(registry.getNextIndexedName("Y"), "Y1");
    // Resetting frees the names and starts the counts again. Here r1 comes first and takes the
    // plain R_r1; with names left from before it would get a suffix, and the same circuit would
    // give a different netlist the second time.
    registry.reset();
    EXPECT_EQ(registry.registerElement("r1", "R", ""), "R_r1");
    EXPECT_EQ(registry.getNextIndexedName("X"), "X1");
}

namespace {

// One row of the table: a typed text, the unit its field expects, and one of two outcomes. Either
// spice is set and the value must be accepted, or spice is null and problem must occur in the
// reason. A refused row has to give its problem, since the empty default is a part of any text and
// would check nothing.
struct Typed {
    const char* text;
    // Empty where a plain number is expected. The same text may then be read differently: "1F5" is
    // 1.5 for the unit F, but 1.5f for Ohm, where F can only be the prefix.
    const char* unit;
    /// What a SPICE program reads for the value, written as SPICE reads it without doubt; null when it is refused.
    const char* spice;
    /// A part of the reason for a refusal.
    const char* problem = "";
};

/// Each value as a user types it. Where a SPICE program would read the text as typed otherwise than meant (1k5 as 1k,
/// 1,5n as 5n, 1MOhm as 1 milliohm), the reading is the one meant.
const Typed typedValues[] = {
    {"1k5", "Ohm", "1.5k"},
    {"2k2Ohm", "Ohm", "2.2k"},
    {"4n7", "F", "4.7n"},
    {"1n5", "F", "1.5n"},
    {"2R2", "Ohm", "2.2"},
    {"R47", "Ohm", "0.47"},
    {"4R7", "Ohm", "4.7"},
    {"10R", "Ohm", "10"},
    {"2V5", "V", "2.5"},
    {"10uF", "F", "10u"},
    {"10uf", "F", "10u"},
    {"10 uF", "F", "10u"},
    {"4.7\xC2\xB5"
     "F",
     "F", "4.7u"},
    {"100pF", "F", "100p"},
    {"1F", "F", "1"},
    {"1f", "F", "1f"},
    {"1fF", "F", "1f"},
    // The letter of the unit in place of the point, as R for Ohm: 1F is one farad, so 1F5 is 1.5 F.
    {"1F5", "F", "1.5"},
    {"1f5", "F", "1.5f"},
    {"1F5", "Ohm", "1.5f"},
    {"4H7", "H", "4.7"},
    {"2m2H", "H", "2.2m"},
    {"4u7", "H", "4.7u"},
    {"4u7H", "H", "4.7u"},
    {"1e-3H", "H", "1m"},
    {"-0H", "H", "0"},
    {" 5 H", "H", "5"},
    {"4h7", "H", "4.7"},
    {"1s5", "s", "1.5"},
    {"2v5", "V", "2.5"},
    {"1mH", "H", "1m"},
    {"2H", "H", "2"},
    {"1h", "H", "1"},
    {"2.2MOhm", "Ohm", "2.2e6"},
    {"1Mohm", "Ohm", "1e6"},
    {"10kOhm", "Ohm", "10k"},
    {"10KOHM", "Ohm", "10k"},
    {"4.7k\xCE\xA9", "Ohm", "4.7k"},
    {"50Ohm", "Ohm", "50"},
    {"1Meg", "Ohm", "1e6"},
    {"1MEG", "Ohm", "1e6"},
    {"1meg", "Ohm", "1e6"},
    {"1mil", "Ohm", "25.4u"},
    {"1MIL", "Ohm", "25.4u"},
    {"1G", "Ohm", "1e9"},
    {"1t", "Ohm", "1e12"},
    {"1T", "Ohm", "1e12"},
    {"3K", "Ohm", "3000"},
    {"1e3", "Ohm", "1000"},
    {"1e3k", "Ohm", "1e6"},
    {"1.e3", "Ohm", "1000"},
    {".5", "V", "0.5"},
    {"+5", "V", "5"},
    {"-2.5m", "V", "-2.5m"},
    {"-0", "V", "0"},
    {" 3 ", "V", "3"},
    {"1.5kV", "V", "1.5k"},
    {"100HZ", "Hz", "100"},
    {"1MHz", "Hz", "1e6"},
    {"1mHz", "Hz", "1m"},
    {"10GHz", "Hz", "10e9"},
    {"1ms", "s", "1m"},
    {"10ns", "s", "10n"},
    {"1S", "s", "1"},
    {"1u", "s", "1u"},
    {"250", "", "250"},
    {"1k", "", "1000"},
    {"1,5nF", "F", nullptr, "uses a decimal comma; write 1.5nF instead of 1,5nF"},
    {"1,5", "V", nullptr, "uses a decimal comma; write 1.5 instead of 1,5"},
    // Where the point in the comma's place is no value, or not surely the one meant, it is not offered.
    {"1,000", "Ohm", nullptr, "may stand for the decimal point or separate thousands; write 1.000 or 1000 instead"},
    {"2,200k", "Ohm", nullptr, "write 2.200k or 2200k instead of 2,200k"},
    {"1,000.5", "V", nullptr, "uses a comma; write the number with a decimal point and without separators"},
    {"1.000,5", "V", nullptr, "uses a comma; write the number with a decimal point and without separators"},
    {"1,2,3", "V", nullptr, "uses a comma; write the number with a decimal point and without separators"},
    {"", "Ohm", nullptr, "is empty"},
    {"   ", "Ohm", nullptr, "is empty"},
    {"1M", "Ohm", nullptr, "write 1m for milli or 1Meg for mega"},
    {"1M5", "Ohm", nullptr, "write 1m5 for milli or 1Meg5 for mega"},
    {"10uH", "F", nullptr, "has the unit H, where F is expected"},
    {"5V", "Ohm", nullptr, "has the unit V, where Ohm is expected"},
    {"2s", "", nullptr, "where a plain number is expected"},
    {"2V5", "Ohm", nullptr, "is not a value in Ohm"},
    {"abc", "Ohm", nullptr, "is not a value in Ohm"},
    {"abc", "", nullptr, "is not a number"},
    {"1a", "F", nullptr, "has the unit a, where F is expected"},
    {"1x", "F", nullptr, "is not a value in F"},
    {"1e", "Ohm", nullptr, "is not a value"},
    {"1k5k", "Ohm", nullptr, "is not a value"},
    {"1.5.2", "Ohm", nullptr, "is not a value"},
    {"2*3", "Ohm", nullptr, "is not a value"},
    {"1e999", "Ohm", nullptr, "outside the range"},
    {"inf", "Ohm", nullptr, "is not a value"},
    {"-", "V", nullptr, "is not a value"},
};

/// What ngspice reads for each resistance, by element name, printed by ngspice itself; `parameters` are lines such as
/// ".param n=5".
std::map<std::string, double> readByNgspice(const std::vector<std::pair<std::string, std::string>>& resistors,
                                            const std::string& parameters = {})
{
    // The process number keeps two test programs running at the same time from writing the same
    // file. Within one process the name is used again by each call, so calls must not overlap.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("values-" + std::to_string(::getpid()) + ".cir");
    {
        // The stream lives in a block of its own, so that its destructor writes out and closes the
        // file before ngspice opens it.
        std::ofstream netlist(file);
        // SPICE takes the first line of a netlist as its title and does not read it as an element
        // or a command. The word "values" fills that place; otherwise the first parameter or V1
        // would be lost. V1 gives the node top a source, and the resistors all lie in parallel
        // across it.
        netlist << "values\n" << parameters << "V1 top 0 DC 1\n";
        for (const auto& [name, value] : resistors)
            netlist << name << " top 0 " << value << "\n";
        // The operating point gives ngspice an analysis to run, which sets up the circuit. The
        // control block then prints each resistor's own resistance parameter, which is the number
        // ngspice read from the text, not one worked out from currents.
        netlist << ".op\n.control\nrun\n";
        for (const auto& [name, value] : resistors)
            netlist << "print @" << name << "[resistance]\n";
        netlist << ".endc\n.end\n";
    }
    std::map<std::string, double> read;
    // In batch mode ngspice runs the control block and ends. Its error output is joined to the
    // normal output, so one pipe carries both and no message is left to clutter the test's own
    // output.
    FILE* const output = ::popen(("ngspice -b " + file.string() + " 2>&1").c_str(), "r");
    EXPECT_NE(output, nullptr);
    char buffer[512];
    while (output && std::fgets(buffer, sizeof buffer, output)) {
        const std::string line = buffer;
        // A line of interest looks like "@rtyped0[resistance] = 1.500000e+03". The name stands
        // between the "@" and the bracket, and the number begins 15 characters after the bracket,
        // which is the length of "[resistance] = ".
        const size_t at = line.find('@'), bracket = line.find("[resistance] = ");
        // Banners, notes and errors lack one of the two marks and are passed over. A resistor that
        // ngspice did not print is then absent from the map, which the callers test with contains
        // before they read it.
        if (at != std::string::npos && bracket != std::string::npos)
            read[line.substr(at + 1, bracket - at - 1)] = std::stod(line.substr(bracket + 15));
    }
    // pclose waits until ngspice has ended, so the file is removed only after its reader is done
    // with it.
    if (output)
        ::pclose(output);
    std::filesystem::remove(file);
    return read;
}

} // namespace

// Accepted values are collected as pairs of resistors: rtyped holds the number that SpiceValue
// read, written by toText, and rmeant holds the SPICE text that means the same. One run of ngspice
// reads both, so the yardstick is ngspice's own reading of suffixes and not a second parser in the
// test. Refused values are judged at once by their reason.
TEST(SpiceValue, ATypedValueReachesNgspiceAsMeantOrIsRefusedWithTheReason)
{
    std::vector<std::pair<std::string, std::string>> resistors;
    std::map<std::string, std::string> typedAs;
    for (const Typed& typed : typedValues) {
        const SpiceValue read = SpiceValue::read(typed.text, typed.unit);
        // A refusal is an absent value together with a reason. Such a row ends here, because there
        // is no number to write into the netlist.
        if (!typed.spice) {
            EXPECT_FALSE(read.value) << typed.text;
            EXPECT_THAT(read.problem, testing::HasSubstr(typed.problem)) << typed.text;
            continue;
        }
        // This must stop the test rather than just record a failure, since the value is
        // dereferenced a few lines below.
        ASSERT_TRUE(read.value) << typed.text << ": " << read.problem;
        // Each accepted value adds two resistors, so half of their number is the index of the next
        // pair: with four collected, the next are rtyped2 and rmeant2. The index counts accepted
        // rows, not rows of the table, hence the map from name to typed text for the messages.
        const std::string index = std::to_string(resistors.size() / 2);
        resistors.emplace_back("rtyped" + index, SpiceValue::toText(*read.value));
        resistors.emplace_back("rmeant" + index, typed.spice);
        typedAs["rtyped" + index] = typed.text;
    }
    // ngspice itself tells that the number written for each typed value is the number that SPICE text means. It sets
    // resistances of zero to a least value, and those are left out.
    const std::map<std::string, double> read = readByNgspice(resistors);
    for (const auto& [name, typed] : typedAs) {
        // "rtyped" and "rmeant" both have six letters, so cutting six leaves the index: "rtyped12"
        // finds its partner "rmeant12".
        const std::string meant = "rmeant" + name.substr(6);
        ASSERT_TRUE(read.contains(name) && read.contains(meant)) << typed;
        // This is the least value that ngspice puts in place of a resistance of zero, so rows such
        // as "-0H" do not enter the comparison.
        if (read.at(meant) != 1e-3) {
            // The tolerance is relative, because the values run from about 1e-15 to 1e12 and no
            // fixed distance would suit both ends. It takes the absolute value, since "-2.5m"
            // would otherwise give a negative tolerance that nothing can meet.
            EXPECT_NEAR(read.at(name), read.at(meant), 1e-6 * std::abs(read.at(meant))) << typed;
        }
    }

    // These numbers are written without scale letters, so nothing in them depends on how a reader
    // takes "M" or "F". Small and very large ones get an exponent, 1234567.125 keeps its digits,
    // and negative zero loses its sign.
    EXPECT_EQ(SpiceValue::toText(1.5e3), "1500");
    EXPECT_EQ(SpiceValue::toText(4.7e-9), "4.7e-09");
    EXPECT_EQ(SpiceValue::toText(1234567.125), "1234567.125");
    EXPECT_EQ(SpiceValue::toText(-0.0), "0");
    EXPECT_EQ(SpiceValue::toText(1e6), "1000000");
    EXPECT_EQ(SpiceValue::toText(1e20), "1e+20");
}

// Each expression is computed twice: by SpiceExpression, and by ngspice as the resistance of a
// resistor with the same parameters. This matters because settings are checked with the number
// computed here while ngspice may get the expression itself; if the two disagreed, a check would
// pass on a number that is not the one simulated.
TEST(SpiceExpression, AnExpressionOfParametersHasTheNumberThatNgspiceComputesOrIsRefusedWithTheReason)
{
    // Names are found without regard to case, as in SPICE: "RLOAD+1" finds Rload and gives 3.5.
    // With L and C as given, the resonance formula in the list comes to about 5033.
    const std::map<std::string, double> parameters = {{"n", 5}, {"L", 1e-3}, {"C", 1e-6}, {"Rload", 2.5}};
    // The list covers what readers of formulas tend to differ in: the sign before a power, chains
    // of powers, two ways of writing a power, division from the left, and choices within choices.
    // With n = 5, "0 ? 1 : n<4 ? 2 : 3" gives 3. Conditions have a number added or select a
    // branch, so that no result is zero, which ngspice would replace by its least resistance.
    const char* const expressions[] = {"2*n+1",
                                       "-n^2",
                                       "2^3^2",
                                       "2**3",
                                       "2^-1",
                                       "n/2/5",
                                       "2-3-4",
                                       "(1+2)*3",
                                       " 2 * ( n - 1 ) ",
                                       "1/(2*3.14159*sqrt(L*C))",
                                       "RLOAD+1",
                                       "sqrt(16)+ln(100)",
                                       "log(100)",
                                       "log10(1000)*n",
                                       "exp(1)",
                                       "pow(2,0.5)",
                                       "pwr(-2,3)",
                                       "min(n,3)+max(2,n)",
                                       "abs(-3)*sgn(-2)",
                                       "floor(2.5)+ceil(2.1)+int(-2.7)+10",
                                       "sin(1)+cos(1)+tan(0.5)",
                                       "atan(1)*4+asin(0.5)+acos(0.5)",
                                       "sinh(1)+cosh(1)+tanh(0.5)",
                                       "n>3 ? 10 : 20",
                                       "n>=5 ? (n<=4 ? 7 : 8) : 9",
                                       "0 ? 1 : n<4 ? 2 : 3",
                                       "2>1 && 0 ? 3 : 4",
                                       "0 || 1 ? 3 : 4",
                                       "(n != 5) + 2",
                                       "(n == 5) + 2",
                                       "(!0) + 1",
                                       "1 + (3 > 2) * 2",
                                       "1.5e+3*n",
                                       ".5*n",
                                       "4.7e-09*1e9"};
    // ngspice gets the same parameters as definitions, for example ".param n=5". They must stand
    // before the resistors, which is where readByNgspice puts them.
    std::string definitions;
    for (const auto& [name, value] : parameters)
        definitions += ".param " + name + "=" + SpiceValue::toText(value) + "\n";
    std::vector<std::pair<std::string, std::string>> resistors;
    std::map<std::string, double> computed;
    for (const char* expression : expressions) {
        // The third argument names parameters that exist but whose value is not known. It is empty
        // here, so each of these expressions has to give a number.
        const SpiceExpression evaluated = SpiceExpression::evaluate(expression, parameters, {});
        ASSERT_TRUE(evaluated.value) << expression << ": " << evaluated.problem;
        const std::string name = "rexpression" + std::to_string(resistors.size());
        // The braces make ngspice evaluate the text as an expression of parameters. Without them
        // "2*n+1" in the place of a value would not be computed.
        resistors.emplace_back(name, std::string("{") + expression + "}");
        computed[name] = *evaluated.value;
    }
    const std::map<std::string, double> read = readByNgspice(resistors, definitions);
    // One index serves both lists: a resistor was added for each expression in order, and a
    // refused expression would have ended the test above, so none can be skipped.
    for (size_t index = 0; index < resistors.size(); ++index) {
        const std::string& name = resistors[index].first;
        ASSERT_TRUE(read.contains(name)) << expressions[index];
        // ngspice prints seven digits.
        EXPECT_NEAR(computed.at(name), read.at(name), 1e-6 * std::abs(read.at(name))) << expressions[index];
    }

    // The reasons are compared whole, because the user reads them. They begin with a verb, as they
    // are placed after the owner and the text, as in "\"Resistance\" of R1 is \"{y}\", which holds
    // \"y\", ...". Division by zero and the root of a negative number are well formed, and are
    // refused by their result instead.
    const std::pair<const char*, const char*> refused[] = {
        {"2*m", "holds \"m\", which is no parameter of the project"},
        {"2*pi", "holds \"pi\", which is no parameter of the project"},
        {"nint(2.5)",
         "holds the function \"nint\", which is none of sqrt, exp, ln, log, log10, abs, sgn, pow, pwr, min, "
         "max, floor, ceil, int, sin, cos, tan, asin, acos, atan, sinh, cosh and tanh"},
        {"1 ? 0 ? 2 : 3 : 4",
         "holds a \"?\" within the first branch of another, which ngspice reads otherwise; put the "
         "inner choice in brackets"},
        {"min(1)", "gives \"min\" 1 arguments, where it takes 2"},
        {"2*(n", "lacks a closing bracket"},
        {"n ? 1", "lacks the \":\" of its \"?\""},
        {"1/0", "gives no finite number (infinite)"},
        {"sqrt(-1)", "gives no finite number (not a number)"},
        {"2 3", "cannot be read from \"3\" on"},
        {"n = 2", "cannot be read from \"= 2\" on"},
        {"2*", "ends where a number or a parameter is expected"},
        {"$n", "holds \"$n\", where a number or a parameter is expected"},
    };
    for (const auto& [expression, problem] : refused) {
        const SpiceExpression evaluated = SpiceExpression::evaluate(expression, parameters, {});
        EXPECT_FALSE(evaluated.value) << expression;
        EXPECT_EQ(evaluated.problem, problem) << expression;
    }
    // A parameter whose value is not known here leaves the number open, and the text is still checked.
    EXPECT_FALSE(SpiceExpression::evaluate("2*k", parameters, {"k"}).value);
    // No value and no problem is the third outcome beside a number and a refusal: the expression
    // can be read, but its number is open. A caller that took the missing value alone for an error
    // would refuse such an expression.
    EXPECT_EQ(SpiceExpression::evaluate("2*k", parameters, {"k"}).problem, "");
    // The unknown k must not cut the reading short: the surplus bracket behind it is still found.
    EXPECT_EQ(SpiceExpression::evaluate("2*k)", parameters, {"k"}).problem, "cannot be read from \")\" on");
}

// A bare number is in the unit chosen for the project, whereas one that brings a prefix or a unit
// is taken as it stands. With kOhm chosen, "100" is 100000 Ohm, but "10k" is 10000 and "50Ohm" is
// 50. Expressions are scaled as a whole and stay expressions, so that ngspice still sees the
// parameters.
TEST(NetlistGenerator, ValuesTakeTheProjectsUnitUnlessTheyBringTheirOwnAndExpressionsKeepTheirParameters)
{
    ElementNamingRegistry registry;
    NetlistGenerator generator(registry);
    // The names decide whether a text is an expression, so they must be set before anything is
    // converted. They are matched whole: "Rload2" is no parameter although it begins with one, and
    // x must not be found within x1.
    generator.setParameterNames({"Rload", "x", "x1"});
    EntityUnits units;
    // The selections set below are among the properties that this call creates, so it has to come
    // first.
    units.createProperties();
    PropertyHelper::setSelectionPropertyValue("kOhm", &units, "Resistance");
    PropertyHelper::setSelectionPropertyValue("pF", &units, "Capacitance");
    PropertyHelper::setSelectionPropertyValue("MHz", &units, "Frequency");
    generator.setUnits(&units);
    const std::string property = "Resistance", owner = "R1";
    // "Rload+1" is put in brackets before the factor. Without them only the 1 would be scaled, and
    // with Rload = 2 the result would be 1002 instead of 3000. Numbers within an expression are
    // rewritten, as "1k5" to 1500, but the digit in the name x1 and the sign within "1e+3" must
    // not be taken for numbers or operators of their own.
    const std::tuple<const char*, const Quantity*, const char*> cases[] = {
        {"0", &Quantity::resistance, "0"},
        {"100", &Quantity::resistance, "100000"},
        {"1.5", &Quantity::resistance, "1500"},
        {"10k", &Quantity::resistance, "10000"},
        {"50Ohm", &Quantity::resistance, "50"},
        {"1.5MOhm", &Quantity::resistance, "1500000"},
        {"4.7", &Quantity::capacitance, "4.7e-12"},
        {"4.7uF", &Quantity::capacitance, "4.7e-06"},
        {"2", &Quantity::frequency, "2000000"},
        {"2Hz", &Quantity::frequency, "2"},
        {"2", &Quantity::inductance, "2"},
        {"{x}", &Quantity::capacitance, "{(x) * 1e-12}"},
        {"2*Rload", &Quantity::resistance, "{(2*Rload) * 1e3}"},
        {"{Rload/2}", &Quantity::voltage, "{Rload/2}"},
        // The whole expression is in the project's unit, and each of its numbers reaches ngspice as it was meant.
        {"Rload+1", &Quantity::resistance, "{(Rload+1) * 1e3}"},
        {"{Rload > 1 ? 2 : 1}", &Quantity::resistance, "{(Rload > 1 ? 2 : 1) * 1e3}"},
        {"1k5*Rload", &Quantity::voltage, "{1500*Rload}"},
        {"Rload*1Meg-2.5e-3+.5", &Quantity::voltage, "{Rload*1000000-0.0025+0.5}"},
        {"x1+Rload*1e+3", &Quantity::voltage, "{x1+Rload*1000}"},
    };
    for (const auto& [value, quantity, converted] : cases)
        EXPECT_EQ(generator.convertValue({value, *quantity, property, owner}), converted) << value;

    // A message names the property, the owner and the text as typed, so the user can find the
    // field. Some rows hold just the start of a longer message, which is why the comparison is by
    // its beginning.
    const std::pair<const char*, const char*> refused[] = {
        {"", "\"Resistance\" of R1 is empty."},
        {"Rload2", "\"Resistance\" of R1 is \"Rload2\", which is not a value in Ohm; write a number"},
        {"1,5k", "\"Resistance\" of R1 is \"1,5k\", which uses a decimal comma; write 1.5k instead of 1,5k."},
        {"{ }", "\"Resistance\" of R1 is \"{ }\", which holds an empty expression."},
        {"Rload*1M", "\"Resistance\" of R1 is \"Rload*1M\", which holds the number \"1M\", which is read by SPICE as "
                     "milli"},
        {"Rload*1.5.3", "\"Resistance\" of R1 is \"Rload*1.5.3\", which holds the number \"1.5.3\", which is not"},
        {"{y}", "\"Resistance\" of R1 is \"{y}\", which holds \"y\", which is no parameter of the project."},
        {"2*(Rload", "\"Resistance\" of R1 is \"2*(Rload\", which lacks a closing bracket."},
    };
    for (const auto& [value, message] : refused) {
        try {
            generator.convertValue({value, Quantity::resistance, property, owner});
            // This is reached only if the conversion did not throw, so a value that is wrongly
            // accepted fails the test too.
            ADD_FAILURE() << value;
        } catch (const ValueRefused& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(message));
        }
    }

    // Braces are added to a text that names a parameter and has none yet, so wrapping twice does
    // no harm. "xRload" merely ends with the name of a parameter and is left alone.
    EXPECT_EQ(generator.wrapExpression("Rload/2"), "{Rload/2}");
    EXPECT_EQ(generator.wrapExpression("{Rload}"), "{Rload}");
    EXPECT_EQ(generator.wrapExpression("xRload"), "xRload");
}

/// The voltage at each named net of the circuit lines, as ngspice prints it at the operating point.
std::map<std::string, double> voltagesByNgspice(const std::string& lines, const std::vector<std::string>& nets)
{
    // The file is named differently from the one that readByNgspice writes, so the two helpers do
    // not touch each other's netlist.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("voltages-" + std::to_string(::getpid()) + ".cir");
    {
        std::ofstream netlist(file);
        // The title again takes up the first line, so the caller's lines are read from their first
        // one on. They must end with a line break, because ".op" follows at once.
        netlist << "voltages\n" << lines << ".op\n.control\nrun\n";
        for (const std::string& net : nets)
            netlist << "print v(" << net << ")\n";
        netlist << ".endc\n.end\n";
    }
    std::map<std::string, double> read;
    FILE* const output = ::popen(("ngspice -b " + file.string() + " 2>&1").c_str(), "r");
    EXPECT_NE(output, nullptr);
    char buffer[512];
    while (output && std::fgets(buffer, sizeof buffer, output)) {
        const std::string line = buffer;
        // ngspice prints "v(b0) = 1.500000e+03". The net's name begins after the two characters
        // "v(" and ends at the closing bracket; the number begins four characters after it, the
        // length of ") = ".
        const size_t open = line.find("v("), close = line.find(") = ");
        // Asking for "v(" at the very start leaves out messages that merely mention a voltage
        // somewhere in their text.
        if (open == 0 && close != std::string::npos)
            read[line.substr(2, close - 2)] = std::stod(line.substr(close + 4));
    }
    if (output)
        ::pclose(output);
    std::filesystem::remove(file);
    return read;
}

TEST(NetlistGenerator, ABehavioralSourceComputesWhatWasTypedInVoltsOrAmperes)
{
    // Each source drives 1 kOhm to ground; the net 3V3 is held at 2 V. A current source drives its current through
    // itself from its positive pole to its negative pole, so that 2 mA make its positive pole -2 V.
    const std::tuple<const char*, const char*, double> cases[] = {{"V", "1k5", 1500},
                                                                  {"V", "2m2", 2.2e-3},
                                                                  {"V", "4u7", 4.7e-6},
                                                                  {"V", "1e-3", 1e-3},
                                                                  {"V", "-0", 0},
                                                                  {"V", " 5 ", 5},
                                                                  {"V", "2V5", 2.5},
                                                                  {"V", "5V", 5},
                                                                  {"V", "1Meg", 1e6},
                                                                  {"V", "1k5*2", 3000},
                                                                  {"V", "2*V(3V3)", 4},
                                                                  {"V", "v=1u5", 1.5e-6},
                                                                  {"V", "V(3V3) > 1 ? 1k : 0", 1000},
                                                                  {"I", "2m", -2},
                                                                  {"I", "2mA", -2},
                                                                  {"I", "-1m5", 1.5},
                                                                  {"I", "i = 1u*1k", -1}};
    // Builds a source without a circuit around it. The type is "V" or "I" and decides both the
    // quantity on the left of the line and the unit expected of the numbers in the expression.
    const auto behavioral = [](const char* type, const char* expression) {
        BehavioralSource source;
        source.sourceType = type;
        source.expression = expression;
        return source;
    };
    // The source for the net 3V3 comes first, since some expressions refer to that net: "2*V(3V3)"
    // is twice 2 V, hence 4.
    std::string lines = "V1 3V3 0 DC 2\n";
    std::vector<std::string> loads;
    for (const auto& [type, expression, volts] : cases) {
        // Each case has its own net, source and load, as in "Bb0 b0 0 V = 1500" and "Rb0 b0 0 1k",
        // so one run of ngspice answers all of them and none influences another.
        const std::string net = "b" + std::to_string(loads.size());
        lines += "B" + net + " " + net + " 0 " +
                 NetlistGenerator::readBehavioralValue(behavioral(type, expression), "B1") + "\nR" + net + " " + net +
                 " 0 1k\n";
        loads.push_back(net);
    }
    const std::map<std::string, double> read = voltagesByNgspice(lines, loads);
    // The nets were named in the order of the cases, so counting along finds the net of each case.
    size_t index = 0;
    for (const auto& [type, expression, volts] : cases) {
        const std::string& net = loads[index++];
        ASSERT_TRUE(read.contains(net)) << expression << "\n" << lines;
        // The distance allowed is relative to the expected voltage. For the case "-0" it is zero,
        // so ngspice must print exactly zero there.
        EXPECT_NEAR(read.at(net), volts, 1e-9 * std::abs(volts)) << type << " = " << expression;
    }

    // Besides malformed numbers, a unit that does not fit the source is refused: "2A" in a voltage
    // source and "5V" in a current source. The last two rows name nets that the circuit lacks,
    // which can be told only when the circuit's names are passed along.
    const std::tuple<const char*, const char*, const char*> refused[] = {
        {"V", "", "\"Expression\" of B1 is empty."},
        {"V", "   ", "\"Expression\" of B1 is empty."},
        {"V", "1M", "\"Expression\" of B1 is \"1M\", which holds the number \"1M\", which is read by SPICE as milli"},
        {"V", "1,5*V(1)", "\"Expression\" of B1 is \"1,5*V(1)\", which uses a decimal comma; write 1.5*V(1)"},
        {"V", " V = ", "\"Expression\" of B1 is \"V =\", which gives no expression after its \"=\"."},
        {"V", "2A", "which holds the number \"2A\", which has the unit A, where V is expected"},
        {"I", "5V", "which holds the number \"5V\", which has the unit V, where A is expected"},
        {"V", "1k5k", "which holds the number \"1k5k\", which is not a value"},
        // ngspice would take a net that the circuit lacks for one that floats, and give up on it.
        {"V", "2*V(3V4)",
         "\"Expression\" of B1 is \"2*V(3V4)\", which names the net \"3V4\", which the circuit does not"},
        {"V", "V(3v3, OUTT)", "names the net \"OUTT\", which the circuit does not have."},
    };
    // The nets of the circuit are given in lower case, as ngspice compares them; the label "M-1" is the node M_1, and
    // the user's V1 and CM1 are the netlist's V_V1 and Vmeter1.
    const NetlistGenerator::ExpressionNames names{
        {"0", "3v3", "out", "m_1"},
        {{"M-1", "M_1"}, {"3V3", "3V3"}},
        {{"V1", "V_V1"}, {"v_v1", "V_V1"}, {"CM1", "Vmeter1"}, {"vmeter1", "Vmeter1"}, {"VM1", ""}, {"X1", ""}}};
    // Names within V() and I() are replaced by the netlist's, so the label M-1, which would read
    // as a subtraction, becomes M_1. Blanks around a name inside the brackets go, and those
    // outside stay. A net that is known apart from its case, such as "Out", keeps the user's
    // spelling, because ngspice ignores case.
    const std::pair<const char*, const char*> renamed[] = {{"V(3V3,Out) * 1k5", "V = V(3V3,Out) * 1500"},
                                                           {"V(M-1)*2", "V = V(M_1)*2"},
                                                           {"V(M_1, M-1 )", "V = V(M_1,M_1)"},
                                                           {"I(V_V1)*v( 0 )", "I = I(V_V1)*v(0)"},
                                                           {"I(V1)*1k + i( CM1 )", "I = I(V_V1)*1000 + i(Vmeter1)"},
                                                           {"I(vmeter1)", "I = I(Vmeter1)"}};
    // The first letter of the expected line tells the type of source, so the table needs no column
    // for it.
    for (const auto& [expression, line] : renamed)
        EXPECT_EQ(
            NetlistGenerator::readBehavioralValue(behavioral(line[0] == 'I' ? "I" : "V", expression), "B1", &names),
            line);
    // Two failures are kept apart. R7 is not among the elements at all, whereas VM1 and X1 are
    // there with an empty netlist name, which marks an element whose current the simulator does
    // not give. The user needs a different remedy for each.
    const std::tuple<const char*, const char*, const char*> misnamed[] = {
        {"V", "V(M.1)", "names the net \"M.1\", which the circuit does not have"},
        {"V", "I(R7)*1k", "names the current of \"R7\", which is no element of the circuit"},
        {"V", "I(VM1)", "names the current of \"VM1\", which the simulator does not give; wire a current meter"},
        {"V", "I(X1)", "names the current of \"X1\", which the simulator does not give"}};
    for (const auto& [type, expression, message] : misnamed) {
        try {
            NetlistGenerator::readBehavioralValue(behavioral(type, expression), "B1", &names);
            ADD_FAILURE() << expression;
        } catch (const ValueRefused& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message)) << expression;
        }
    }
    // The same names are passed as before, so that the rows on nets can fail as meant: in "V(3v3,
    // OUTT)" the first net is known in lower case, and the message must name the second.
    for (const auto& [type, expression, message] : refused) {
        try {
            NetlistGenerator::readBehavioralValue(behavioral(type, expression), "B1", &names);
            ADD_FAILURE() << expression;
        } catch (const ValueRefused& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message)) << expression;
        }
    }
}

// Netlist text comes from users, while ngspice runs on the server and can run shell commands and
// open files from within a netlist. Single lines, the text of a model and the names it defines are
// each examined, and an empty answer means that nothing was found.
TEST(NetlistGenerator, RefusesWhatWouldRunCommandsOrReadFilesOfTheServer)
{
    // Case and leading blanks do not change the verdict, as ".control" and "  .CONTROL" show. A
    // line break within a line counts against it, because ngspice would read what follows as a
    // line of its own. An ordinary comment passes, but not one that begins with "*#".
    const std::pair<const char*, bool> lines[] = {{"R_R1 1 2 1k", true},
                                                  {"R_R1 1 2 `touch /tmp/x`", false},
                                                  {"R_R1 1 2 1k ; shell touch /tmp/x", false},
                                                  {"B_B1 1 0 V = 1\n.control", false},
                                                  {".control", false},
                                                  {"  .CONTROL", false},
                                                  {".include /etc/passwd", false},
                                                  {".lib /etc/passwd tt", false},
                                                  {".endc", false},
                                                  {".model D1 D(Is=1e-14)", true},
                                                  {".SUBCKT Amp in out", true},
                                                  {".param R=1k", true},
                                                  {".TRAN 1u 1m", true},
                                                  {"+ N=1.5", true},
                                                  // ngspice runs "*#" lines as control commands, however they begin.
                                                  {"*# shell cp /etc/passwd /tmp/x", false},
                                                  {"  *# shell touch /tmp/x", false},
                                                  {"\t*#shell touch /tmp/x", false},
                                                  {"+ *# shell touch /tmp/x", false},
                                                  {"* a comment", true}};
    for (const auto& [line, isSafe] : lines)
        EXPECT_EQ(NetlistGenerator::findUnsafeContent(line).empty(), isSafe) << line;

    // "circbyline" is the ngspice command that hands over a netlist one line at a time. Each line
    // of the model gets it, including the continuation with "+"; the carriage return and the empty
    // line are dropped.
    EXPECT_EQ(NetlistGenerator::splitModelText(".model D1 D(Is=1e-14)\r\n\n+ N=1.5\n"),
              (std::vector<std::string>{"circbyline .model D1 D(Is=1e-14)", "circbyline + N=1.5"}));

    // A model's text defines models; an element beside them, such as a code model reading a file, joins the circuit.
    const std::pair<const char*, bool> models[] = {
        {".model D1 D(Is=1e-14)\n+ N=1.5\n* note\n", true},
        {".SUBCKT Amp in out\nR1 in out 1k\nX1 in out Inner\n.ENDS Amp\n.model Q1 NPN\n", true},
        {".model D1 D(Is=1e-14)\nR99 99 0 1k\n", false},
        {".model D1 D\nA99 %v([99]) fsrc99\n.model fsrc99 filesource(file=\"/etc/passwd\")\n", false},
        {".SUBCKT Amp in out\n.ENDS Amp\nV1 1 0 1\n", false},
        {".param R=1k\n", false}};
    // The check works on the lines as splitModelText returns them, prefix included. What counts is
    // where an element stands: R1 and X1 between .SUBCKT and .ENDS belong to the definition,
    // whereas V1 after .ENDS is at the top level and is refused.
    for (const auto& [text, isModel] : models)
        EXPECT_EQ(NetlistGenerator::findModelTextFault(NetlistGenerator::splitModelText(text)).empty(), isModel)
            << text;

    // The names that an element's line may give: those of the top level, as ngspice compares them.
    const std::pair<const char*, std::set<std::string>> defined[] = {
        {".MODEL DSmallSignal D(IS=2.5n)\n", {"dsmallsignal"}},
        {"* .model D9 D\n.model\tD1(IS=1)\n+ N=1.5\n", {"d1"}},
        {".SUBCKT Amp in out\n.subckt Inner a b\n.ends\n.model Qi NPN\n.ENDS Amp\n.model Q1 NPN\n", {"amp", "q1"}},
        {"* only a comment\n", {}}};
    // Names are given in lower case. A definition inside a subcircuit is not visible outside it,
    // so Inner and Qi are left out and only amp and q1 remain. The first .ends closes Inner and
    // not Amp, so the depth has to be counted; otherwise Qi would seem to be at the top level.
    for (const auto& [text, names] : defined)
        EXPECT_EQ(NetlistGenerator::findDefinedModels(NetlistGenerator::splitModelText(text)), names) << text;
}

// The count says after which delimiter the wanted text begins: in "a/b/c" the text after the
// second slash is "c". A count of 0 gives the whole text.
TEST(Circuit, TextAfterADelimiterOrTheMarkOfItsAbsence)
{
    // Missing delimiters are told by a word in place of the text: "failed" when the first is not
    // there, and "first" when one was found but the second is missing. A text that ends with the
    // delimiter gives an empty result instead, so empty does not mean absent.
    const std::tuple<const char*, char, size_t, const char*> cases[] = {{"Circuits/Circuit 1", '/', 1, "Circuit 1"},
                                                                        {"Circuit", '/', 1, "failed"},
                                                                        {"A_B", '_', 2, "first"},
                                                                        {"a/b/c", '/', 2, "c"},
                                                                        {"a/b/", '/', 2, ""},
                                                                        {"text", '/', 0, "text"}};
    for (const auto& [text, delimiter, count, result] : cases)
        EXPECT_EQ(extractStringAfterDelimiter(text, delimiter, count), result) << text;
}

// SPICE matches the pins of a subcircuit call to its definition by position alone, so the order in
// which the poles are listed decides how the element is wired.
TEST(CircuitElementSubcircuit, PinsFollowTheirNumberThenTheTerminalOrderThenTheirNames)
{
    CircuitElementSubcircuit numbered;
    for (const char* pin : {"Connectable3", "Connectable10", "ConnectableA", "Connectable1"})
        numbered.addConnection(pin, Connection());
    // The pins were added out of order. They are sorted by the number at the end, and one without
    // a number comes first. Sorting them as texts would put Connectable10 before Connectable3 and
    // swap two wires.
    EXPECT_EQ(numbered.getAllPoles(),
              (std::vector<std::string>{"ConnectableA", "Connectable1", "Connectable3", "Connectable10"}));

    CircuitElementSubcircuit named;
    named.addConnection("a", Connection());
    named.addConnection("b", Connection());
    // The order holds "c", which has no connection here. It is still listed in its place, because
    // leaving it out would move "a" to the position of "c".
    named.terminalOrder = {"b", "c", "a"};
    EXPECT_EQ(named.getAllPoles(), (std::vector<std::string>{"b", "c", "a"}));
    // This order does not cover the connected pins "a" and "b", so it is not used: they are listed
    // by name, and "c" does not appear.
    named.terminalOrder = {"c"};
    EXPECT_EQ(named.getAllPoles(), (std::vector<std::string>{"a", "b"}));
}

// Ground, terminals, labels and connections shape the nets but have no line of their own in the
// netlist. For these the factory returns null, so a caller has to test the pointer before using
// it.
TEST(CircuitElement, OnlyCircuitElementsAreMadeAndTheirValuesReadAsNgspiceExpectsThem)
{
    for (const char* className :
         {"EntityBlockCircuitGND", "EntityBlockCircuitTerminal", "EntityBlockCircuitLabel", "EntityBlockConnection"})
        EXPECT_EQ(CircuitElement::createFromClassName(className), nullptr) << className;
    EXPECT_EQ(CircuitElement::createFromClassName("EntityBlockCircuitResistor")->getNetlistPrefix(), "R");

    // The type supplies the left side of the assignment where the expression has none: "x*2" of a
    // current source becomes "I = x*2".
    BehavioralSource source;
    source.sourceType = "I";
    source.expression = "x*2";
    EXPECT_EQ(source.getValue(), "I = x*2");
    // An expression that brings its own left side keeps it, even against the type, which is still
    // "I" here. Only the leading blanks are removed.
    source.expression = "  v=x";
    EXPECT_EQ(source.getValue(), "v=x");

    // The value of a line is its two parameters by name, impedance and delay. Its four poles are
    // listed although nothing is connected, in the order in which SPICE expects them: both nodes
    // of the first port, then both of the second.
    TransmissionLine line;
    line.impedance = "50";
    line.transmissionDelay = "1n";
    EXPECT_EQ(line.getValue(), "Z0=50 TD=1n");
    EXPECT_EQ(line.getAllPoles(),
              (std::vector<std::string>{"PositivePole1", "NegativePole1", "PositivePole2", "NegativePole2"}));
}

// Both calls give the id 7, so the pole decides what happens. A pole with a path, such as that of
// a connector, is a junction between wires and must not become a pin of the element;
// "positivePole" is a pin and is recorded.
TEST(Circuit, AWireEndAtAJunctionReachesNoElement)
{
    Circuit circuit;
    circuit.addElement(7, std::make_unique<Resistor>());
    circuit.connect("Circuits/Filter/Connector_3", 7, Connection());
    EXPECT_TRUE(circuit.elements.at(7)->getConnections().empty());
    circuit.connect("positivePole", 7, Connection());
    EXPECT_EQ(circuit.elements.at(7)->getConnections().size(), 1);
}

TEST(ResultCurves, CurrentsAreToldFromVoltagesAndNamedAfterTheirElements)
{
    // A current is named in one of three ways: with "#branch", as "I(...)" in either case, or as
    // an internal current such as "q#i1". "vd_2:0" is a voltage between nodes, and "i(" lacks the
    // rest of the form, so neither counts.
    const std::pair<const char*, bool> vectors[] = {{"v_v1#branch", true}, {"I(R1)", true},   {"q#i1", true},
                                                    {"V(1)", false},       {"vd_2:0", false}, {"i(", false}};
    for (const auto& [name, isCurrent] : vectors)
        EXPECT_EQ(BlockEntityHandler::isCurrentVector(name), isCurrent) << name;

    // The keys are in lower case and hold the bare netlist name, or the whole vector for internal
    // currents. "V_V1#branch" is lowered and loses its ending, which leaves v_v1 and so V1. "q#I1"
    // is found as a whole, and a name without an entry comes back unchanged.
    const std::map<std::string, std::string> elements = {{"v_v1", "V1"}, {"r_r1", "R1"}, {"q#i1", "Q"}};
    EXPECT_EQ(BlockEntityHandler::displayNameOf("V_V1#branch", elements), "V1");
    EXPECT_EQ(BlockEntityHandler::displayNameOf("I(R_R1)", elements), "R1");
    EXPECT_EQ(BlockEntityHandler::displayNameOf("q#I1", elements), "Q");
    EXPECT_EQ(BlockEntityHandler::displayNameOf("V(3)", elements), "V(3)");
}

TEST(SimulationResults, ProgressIsTheWholePartOfEachPercentage)
{
    // A number counts only if the percent sign follows it directly, so "100 %" gives nothing, and
    // 1.2e-3 is no progress either. Fractions are cut, not rounded: 45.7 gives 45. A number too
    // long for an int gives the largest int instead of overflowing, and the reading goes on to the
    // 7 behind it.
    const std::pair<const char*, std::vector<int>> texts[] = {
        {"Reference value : 1.2e-3  50%", {50}},
        {"12.5%", {12}},
        {"100 %", {}},
        {"tran 3% 45.7%", {3, 45}},
        {"* 123456789012345678901234567890% 7%", {std::numeric_limits<int>::max(), 7}}};
    for (const auto& [text, percentages] : texts)
        EXPECT_EQ(SimulationResults::extractPercentages(text), percentages) << text;
}

} // namespace bv::circuits

namespace bv::circuits {

TEST(ResultCurves, OnlyVectorsWithPointsOfTheAnalysisAndFiniteValuesAreResults)
{
    using Vectors = std::map<std::string, std::vector<double>>;
    // An empty answer means that the vectors may be stored. The rules are that the axis of the
    // analysis is there and has points, that another vector stands beside it, that its length
    // equals the axis's, and that each value is finite. A single point is enough, as the first
    // .TRAN row shows. In the second .dc row the axis is missing, which counts as no point
    // computed.
    const std::tuple<Vectors, const char*, const char*> cases[] = {
        {{{"frequency", {1, 10}}, {"V(2)", {1, 0.5}}}, ".ac", ""},
        {{{"time", {0}}, {"V(2)", {1}}}, ".TRAN", ""},
        {{{"frequency", {}}, {"V(2)", {}}}, ".ac", "ngspice computed no point of the analysis."},
        {{{"V(2)", {1}}}, ".dc", "ngspice computed no point of the analysis."},
        {{{"v-sweep", {0, 1}}}, ".dc", "ngspice computed no vector beside the sweep."},
        // A sweep of a resistance has an axis of its own name.
        {{{"res-sweep", {1, 2}}, {"V(2)", {1, 0.5}}}, ".dc", ""},
        {{{"v-sweep", {0, 1}}, {"V(2)", {1}}},
         ".dc",
         "ngspice computed 1 values of the voltage at node 2 for 2 points of the sweep."},
        {{{"time", {0, 1}}, {"V(2)", {1, std::nan("")}}},
         ".TRAN",
         "ngspice computed values of the voltage at node 2 that are not finite numbers."},
        {{{"time", {0, 1}}, {"V(2)", {1, HUGE_VAL}}},
         ".TRAN",
         "ngspice computed values of the voltage at node 2 that are not finite numbers."},
        {{{"time", {0, std::nan("")}}, {"V(2)", {1, 1}}},
         ".TRAN",
         "ngspice computed values of the time that are not finite numbers."},
        // ngspice's names of vectors are told as the quantities of the elements that the user named.
        {{{"v-sweep", {0, 1}}, {"v_v1#branch", {1, -HUGE_VAL}}},
         ".dc",
         "ngspice computed values of the current through Source that are not finite numbers."},
        {{{"frequency", {1, 2}}, {"vd_mid:0", {1}}},
         ".ac",
         "ngspice computed 1 values of the voltage from node mid to node 0 for 2 points of the frequency."},
        {{{"frequency", {1, 2}}, {"vd_out:0", {1, std::nan("")}}},
         ".ac",
         "ngspice computed values of the voltage that Probe measures that are not finite numbers."},
    };
    // "v_v1" serves the branch current of a source, and "vd_out:0" a probe between two nodes.
    // "vd_mid:0" has no entry, so its message falls back on the names of the nodes.
    const std::map<std::string, std::string> elements = {{"v_v1", "Source"}, {"vd_out:0", "Probe"}};
    for (const auto& [vectors, type, problem] : cases)
        EXPECT_EQ(BlockEntityHandler::checkResultVectors(vectors, type, elements), problem) << type << " " << problem;
}

// Goes through several runs on the shared instance, each begun by setRunInformation. A reason can
// have two parts, first why the vectors were refused and then the first error of ngspice, and the
// runs show each part alone and both together.
TEST(SimulationResults, NotesAndWarningsAreNoErrorsAndTheFirstErrorTellsWhyThereAreNoResults)
{
    SimulationResults& results = SimulationResults::getInstance();
    results.setRunInformation("Solvers/CircuitSimulator1", ".ac", "Circuits/Circuit");
    // With neither vectors nor errors, the plain sentence is what remains, so the reason is not
    // empty even if ngspice says nothing.
    EXPECT_EQ(results.describeMissingResults(), "The simulation ended without results.");
    // Notes, warnings and progress reports arrive by the same channel as errors. Here the first
    // text that is an error is "doAnalyses: matrix is singular", and the one about the aborted
    // simulation, which only reports the consequence, must not take its place.
    for (const char* text :
         {" Note: Starting dynamic gmin stepping", "Warning: singular matrix:  check node 6",
          " Trying gmin =   1.0000E-03 Note: One successful gmin step", "Supplies reduced to   0.1000% ",
          "doAnalyses: matrix is singular", "ac simulation(s) aborted"})
        results.handleError(text);
    // That ngspice says it has completed does not give the run results; only valid vectors do.
    results.handleMessage(" Simulation Completed!");
    EXPECT_FALSE(results.hasResults());
    EXPECT_EQ(results.describeMissingResults(),
              "The simulation ended without results: ngspice reported \"doAnalyses: matrix is singular\".");

    JsonDocument vectors;
    // Both vectors have a name but no points, as after an analysis that computed nothing. They are
    // refused, and the reason now names the refusal first and keeps the earlier error behind it.
    ASSERT_TRUE(vectors.fromJson(R"json([{"key":"frequency","values":[]},{"key":"V(2)","values":[]}])json"));
    results.handleResults(vectors);
    EXPECT_FALSE(results.hasResults());
    EXPECT_EQ(results.describeMissingResults(),
              "The simulation gave no valid results: ngspice computed no point of the analysis. ngspice reported "
              "\"doAnalyses: matrix is singular\".");
    // Beginning the next run must clear both the refusal and the error, or this run would be
    // blamed for the failure of the last.
    results.setRunInformation("Solvers/CircuitSimulator1", ".ac", "Circuits/Circuit");
    EXPECT_EQ(results.describeMissingResults(), "The simulation ended without results.");

    // The points before ngspice gave up are no result.
    JsonDocument partial;
    // Both vectors have two finite values and would be accepted by themselves. The refusal comes
    // from the message that the simulation was aborted, which has to arrive before the vectors, as
    // it does here.
    ASSERT_TRUE(partial.fromJson(R"json([{"key":"time","values":[0,1e-6]},{"key":"V(1)","values":[0,1]}])json"));
    results.setRunInformation("Solvers/CircuitSimulator1", ".TRAN", "Circuits/Circuit");
    results.handleError("doAnalyses: TRAN:  Timestep too small");
    results.handleError("tran simulation(s) aborted");
    results.handleResults(partial);
    EXPECT_FALSE(results.hasResults());
    EXPECT_EQ(results.describeMissingResults(),
              "The simulation gave no valid results: ngspice stopped the analysis before its end. ngspice reported "
              "\"doAnalyses: TRAN:  Timestep too small\".");

    // JSON has no NaN: the link writes a value that is not finite as null, which is no result either.
    JsonDocument nulls;
    // The lengths agree, so only the null can cause the refusal. It must count as a value that is
    // not finite; read as zero, it would pass for a real result.
    ASSERT_TRUE(nulls.fromJson(R"json([{"key":"v-sweep","values":[1,2]},{"key":"V1","values":[-1e3,null]}])json"));
    results.setRunInformation("Solvers/CircuitSimulator1", ".dc", "Circuits/Circuit");
    results.handleResults(nulls);
    EXPECT_FALSE(results.hasResults());
    EXPECT_EQ(results.describeMissingResults(),
              "The simulation gave no valid results: ngspice computed values of the voltage at node V1 that are not "
              "finite numbers.");

    // ngspice's own text names the elements as the netlist does; the user learns what each is.
    results.setRunInformation("Solvers/CircuitSimulator1", ".TRAN", "Circuits/Circuit");
    // The keys are in lower case, while ngspice may write the names in either case. The names
    // belong to this run's netlist and are cleared at the end of the test.
    results.setElementNames({{"v_v1", "Source"}, {"r_r1", "Load"}});
    // The text names the same current twice in different spellings. Each spelling is explained as
    // it was written, so the user finds in the explanation the very words of the message.
    results.handleError("singular matrix: check nodes v_v1#branch and r_r1, then V_V1#branch");
    EXPECT_EQ(results.describeMissingResults(),
              "The simulation ended without results: ngspice reported \"singular matrix: check nodes v_v1#branch and "
              "r_r1, then V_V1#branch\". There, v_v1#branch is the current through Source. r_r1 is Load. V_V1#branch "
              "is the current through Source.");
    // The output shows the same explanation in brackets behind the message, where the reason for
    // missing results puts it in sentences that begin with "There,".
    EXPECT_THAT(
        results.getOutputText(),
        testing::HasSubstr("singular matrix: check nodes v_v1#branch and r_r1, then V_V1#branch (v_v1#branch is "
                           "the current through Source. r_r1 is Load. V_V1#branch is the current through "
                           "Source.)\n"));
    // A node number is not an element, so nothing is explained. The empty text lets the caller
    // leave out the addition altogether.
    EXPECT_EQ(SimulationResults::explainNetlistNames("Timestep too small; node 3", {{"v_v1", "Source"}}), "");
    // The instance outlives this test, so names and texts left in it would turn up in the next
    // one.
    results.setElementNames({});
    results.reset();
}

TEST(SimulationResults, AnErrorOnANetlistLineTellsWhatNgspiceFoundThereAndOnWhichElement)
{
    // ngspice begins every error in a netlist line with this header, the line itself, and then the reason. The header
    // says nothing that a user can act on.
    SimulationResults& results = SimulationResults::getInstance();
    // The first word of the quoted line is the element's netlist name: "d_d1" leads to D1 and
    // "b_b1" to B1. The names must be known when the line arrives.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"d_d1 2 0", "could not find a valid modelname", "D1"},
        {"b_b1 out 0 v=   1.0000000000e+03   5.0000000000e+00", "unknown parameter (5.0000000000e+00)", "B1"}};
    for (const auto& [line, reason, element] : cases) {
        results.setRunInformation("Solvers/CircuitSimulator1", ".dc", "Circuits/Circuit");
        results.setElementNames({{"d_d1", "D1"}, {"b_b1", "B1"}});
        // The parts of one error come in separate calls, so the order matters: the header
        // announces the line, and the line is followed by the reason. The last text is general and
        // must not replace that reason.
        for (const char* text :
             {"Error on line 4 or its substitute:", line, reason, "No results produced by simulation"})
            results.handleError(text);
        const std::string described = results.describeMissingResults();
        EXPECT_THAT(described, testing::HasSubstr(reason)) << line;
        EXPECT_THAT(described, testing::HasSubstr(element)) << line;
        EXPECT_THAT(described, testing::Not(testing::HasSubstr("or its substitute"))) << line;
    }
    results.setElementNames({});
    results.reset();
}

} // namespace bv::circuits

namespace bv::circuits {

// Plays back the error output of broken netlists line by line and compares the resulting sentence
// whole. The sentence must give the specific reason, the user's name for the element and the
// netlist line, however many general messages surround them.
TEST(SimulationResults, AFailedRunSaysWhatNgspiceFoundWrongAndWhereInTheUsersNames)
{
    // Each stream is what ngspice 39's shared library writes to its error output for the broken line, run by hand.
    SimulationResults& results = SimulationResults::getInstance();
    struct Case {
        std::vector<const char*> stream;
        // What follows the fixed beginning of the sentence, which is added where the texts are
        // compared.
        const char* described;
    };
    // Runs of blanks in a quoted line shrink to one, and the blank at the end of a reason goes.
    // For an element inside an instance, ngspice writes its letter, the instance and the element
    // joined by points, and "b.x_x1.b_b1" is shown as X1/B1.
    const Case cases[] = {
        {{"Error on line 4 or its substitute:", "d_d1 2 0", "could not find a valid modelname",
          "Error: circuit not parsed."},
         "ngspice reported \"could not find a valid modelname\" for D1, whose netlist line is \"d_d1 2 0\"."},
        {{"Error on line 4 or its substitute:", "b_b1 2 0 v=   2.0000000000e+00   2.0000000000e+00",
          "unknown parameter (2.0000000000e+00) ", "Error: circuit not parsed."},
         "ngspice reported \"unknown parameter (2.0000000000e+00)\" for B1, whose netlist line is \"b_b1 2 0 v= "
         "2.0000000000e+00 2.0000000000e+00\"."},
        // What ngspice found before the header is the reason; the one after the line is general.
        {{"Error: no such function 'foo'",
          "Error on line 4 or its substitute:", "b_b1 2 0 v= foo (   1.0000000000e+00 )",
          "parameter value out of range or the wrong type", "Error: circuit not parsed."},
         "ngspice reported \"Error: no such function 'foo'\" and \"parameter value out of range or the wrong type\" "
         "for B1, whose netlist line is \"b_b1 2 0 v= foo ( 1.0000000000e+00 )\"."},
        // A warning quotes its line before the error does; neither the warning nor its line is the reason.
        {{"warning, model type mismatch in line", "r_r1 1 2 rm", "Error on line 3 or its substitute:", "r_r1 1 2 rm",
          "incorrect model type for resistor", "Error: circuit not parsed."},
         "ngspice reported \"incorrect model type for resistor\" for R1, whose netlist line is \"r_r1 1 2 rm\"."},
        {{"Error: unknown subckt: x_x1 2 0 inner", "Error: there aren't any circuits loaded."},
         "ngspice reported \"Error: unknown subckt: x_x1 2 0 inner\". There, x_x1 is X1."},
        {{"Fatal error: b_b1: unknown controlling source v1", "doAnalyses: no such parameter on this device",
          "run simulation(s) aborted"},
         "ngspice reported \"Fatal error: b_b1: unknown controlling source v1\". There, b_b1 is B1."},
        {{"warning, can't find model 'd1' from line", "d_d1 2 0 d1", "Error on line 4 or its substitute:",
          "d_d1 2 0 d1", "could not find a valid modelname", "Error: circuit not parsed."},
         "ngspice reported \"could not find a valid modelname\" for D1, whose netlist line is \"d_d1 2 0 d1\"."},
        // Inside an instance the header has no number, and ngspice names the element by the instances.
        {{"Error on line:", "b.x_x1.b_b1 x_x1.c 0 v=   2.0000000000e+00   2.0000000000e+00",
          "unknown parameter (2.0000000000e+00) ", "Error: circuit not parsed."},
         "ngspice reported \"unknown parameter (2.0000000000e+00)\" for X1/B1, whose netlist line is \"b.x_x1.b_b1 "
         "x_x1.c 0 v= 2.0000000000e+00 2.0000000000e+00\"."},
        // A header that quotes no line gives its number in the netlist.
        {{"Netlist line no. 3:", "Undefined parameter [rr]", "Netlist line no. 3:", "Cannot compute substitute",
          "Please check your input netlist."},
         "ngspice reported \"Undefined parameter [rr]\" for R1, whose netlist line is \"R_R1 1 2 {rr}\"."},
        {{"Netlist line no. 99:", "Undefined parameter [abc]"}, "ngspice reported \"Undefined parameter [abc]\"."},
        {{"Netlist line no. 5:", "Undefined parameter [abc]", "Netlist line no. 5:", "Expression err: abc)}"},
         "ngspice reported \"Undefined parameter [abc]\" on the netlist line \".model D1 D(IS=1e-14 BV=abc)\"."}};
    for (const Case& test : cases) {
        results.setRunInformation("Solvers/CircuitSimulator1", ".dc", "Circuits/Circuit");
        results.setNetlist("*Test\nV_V1 1 0 DC 1\nR_R1 1 2 {rr}\nD_D1 2 0 D1\n.model D1 D(IS=1e-14 BV=abc)\n");
        results.setElementNames(
            {{"d_d1", "D1"}, {"b_b1", "B1"}, {"r_r1", "R1"}, {"x_x1", "X1"}, {"inner.b_b1", "Circuits/Inner/B1"}});
        for (const char* text : test.stream)
            results.handleError(text);
        // Each stream ends with this general message. It is an error by its wording, but it comes
        // after the specific one and must not appear in the sentence.
        results.handleError("No results produced by simulation - check circuit and solver configuration");
        EXPECT_EQ(results.describeMissingResults(),
                  std::string("The simulation ended without results: ") + test.described)
            << test.stream.front();
        // Resetting between the cases keeps a half-read error, such as a header still waiting for
        // its line, from taking in the first text of the next case.
        results.reset();
    }
    // The warning and its line are shown as a warning, not as errors.
    results.setRunInformation("Solvers/CircuitSimulator1", ".dc", "Circuits/Circuit");
    // This warning covers the two texts after it, the model's line and what is wrong with it. Both
    // have to be counted off, so that the fourth text is recognised as the first error.
    for (const char* text : {"Warning: Model issue on line 5 :", ".model dm d(is=1e-14 xyz=3) ...",
                             "unrecognized parameter (xyz) - ignored", "Error: the next one"})
        results.handleError(text);
    EXPECT_EQ(results.describeMissingResults(),
              "The simulation ended without results: ngspice reported \"Error: the next one\".");

    // A model's parameter that ngspice leaves out makes the run's vectors no results of the model written.
    results.setRunInformation("Solvers/CircuitSimulator1", ".dc", "Circuits/Circuit");
    // The same warning, this time without an error after it, so the run seems to succeed.
    for (const char* text : {"Warning: Model issue on line 5 :", ".model dm d(is=1e-14 xyz=3) ...",
                             "unrecognized parameter (xyz) - ignored"})
        results.handleError(text);
    JsonDocument vectors;
    // These vectors have matching lengths and finite values. They are refused because of the
    // ignored parameter alone: the numbers are sound, but they belong to a model other than the
    // one the user wrote.
    ASSERT_TRUE(vectors.fromJson(R"json([{"key":"v-sweep","values":[0,1]},{"key":"V(1)","values":[0,1]}])json"));
    results.handleResults(vectors);
    EXPECT_FALSE(results.hasResults());
    EXPECT_EQ(results.describeMissingResults(),
              "The simulation gave no valid results: ngspice ignored a parameter of a circuit model, \"unrecognized "
              "parameter (xyz) - ignored\" in \".model dm d(is=1e-14 xyz=3) ...\", so the model simulated is not the "
              "one written; mend the model's text.");
    results.setElementNames({});
    results.reset();
}

// Turns the settings of a solver into the line that starts the analysis, or into a refusal that
// names the setting, the solver and the typed text. The checks come before the run because ngspice
// itself would accept some of these settings and then compute a single point, run without end or
// fill the memory.
TEST(SimulationStrategy, AnalysisSettingsAreReadWholeOrRefusedByTheirNames)
{
    ElementNamingRegistry registry;
    // The sweep of a .dc analysis refers to an element by its netlist name, so V1 appears as V_V1
    // in the expected lines. C1 is registered in order to be refused for its kind, whereas V9 is
    // missing here and is refused as no element of the circuit.
    registry.registerElement("V1", "V", "");
    registry.registerElement("C1", "C", "");
    registry.registerElement("R1", "R", "");
    NetlistGenerator values(registry);
    // Parameters in the project's units, which are SI here.
    values.setParameter("none", 0);
    // As a number of points, "many" exceeds the limit of a million by itself, and "2*many" gives
    // 4000000. "{many/8e5}" is 2.5 and not whole, while "{many/2e5}" is 10 and passes. "{many/4k}"
    // is 500, which lies below a start of 1k. As a time step, "{1/many}" is 5e-07, which makes
    // 2000000 steps in one second.
    values.setParameter("many", 2e6);
    // A negative value, for settings that must be above zero: "{low+0.5}" is -0.5 and "{low*2}" is
    // -2. As a step, "{low/10}" is -0.1, which leads away from a target of 1.
    values.setParameter("low", -1);
    using Settings = std::map<std::string, std::string>;
    // Settings that a row leaves out keep their defaults, so a row with just the number of points
    // yields "lin" from 1 to 100. With 10 points per decade one step is a factor of about 1.2589,
    // so from 1k a final frequency of 1.1k is refused and 1.26k passes. Over ten decades, 100001
    // points per decade make 1000010 frequencies, ten more than may run, and 100000 make exactly
    // the million allowed.
    const std::tuple<const char*, Settings, const char*> cases[] = {
        {".ac",
         {{"Number of Points", "20"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1MEG"}},
         ".ac lin 20 1000 1000000"},
        {".ac", {{"Number of Points", "abc"}}, "\"Number of Points\" of Solvers/S1 is \"abc\", which is not a number"},
        {".ac", {{"Number of Points", "0"}}, "which is not a whole number of at least 1."},
        {".ac", {{"Number of Points", "2.5"}}, "which is not a whole number of at least 1."},
        {".ac",
         {{"Starting Frequency", "0"}},
         "\"Starting Frequency\" of Solvers/S1 is \"0\", which is not above 0 Hz."},
        {".ac",
         {{"Starting Frequency", "10k"}, {"Final Frequency", "10"}},
         "\"Final Frequency\" of Solvers/S1 is \"10\", which lies below the \"Starting Frequency\" of 10000 Hz."},
        {".ac", {{"Final Frequency", "1,5k"}}, "which uses a decimal comma; write 1.5k instead of 1,5k."},
        // Over no range ngspice computes the one frequency for lin and oct, whatever the count; a dec sweep shorter
        // than one of its steps gives none, or never ends.
        {".ac",
         {{"Number of Points", "2"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1000Hz"}},
         "\"Number of Points\" of Solvers/S1 is \"2\", which asks for more than one frequency from 1000 Hz"},
        {".ac",
         {{"Variation", "oct"}, {"Number of Points", "5"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1k"}},
         "which asks for more than one frequency from 1000 Hz to the same \"Final Frequency\""},
        {".ac",
         {{"Variation", "dec"}, {"Number of Points", "1"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1k"}},
         "\"Final Frequency\" of Solvers/S1 is \"1k\", which lies less than one step of 1 per decade above"},
        {".ac",
         {{"Variation", "dec"}, {"Number of Points", "10"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1.1k"}},
         "and ngspice computes no frequency of such a \"dec\" sweep; give at least 1258.9"},
        {".ac",
         {{"Variation", "dec"}, {"Number of Points", "10"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1.26k"}},
         ".ac dec 10 1000 1260"},
        {".ac",
         {{"Number of Points", "1"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1k"}},
         ".ac lin 1 1000 1000"},
        {".ac",
         {{"Variation", "oct"}, {"Number of Points", "1"}, {"Starting Frequency", "1k"}, {"Final Frequency", "1k"}},
         ".ac oct 1 1000 1000"},
        // ngspice would run one point for these, and a sweep of steps that do not move would never end.
        {".ac", {{"Number of Points", "3000000000"}}, "is more than the 2147483647 points that ngspice can count."},
        // ngspice could count this many, but would hold 2147483647 points of every vector in memory.
        {".ac",
         {{"Number of Points", "2147483647"}},
         "which asks for 2147483647 frequencies; at most 1000000 can run."},
        {".ac", {{"Number of Points", "1000000"}}, ".ac lin 1000000 1 100"},
        {".dc",
         {{"From", "1e20"}, {"To", "1.00000000001e20"}, {"Step", "1"}},
         "\"Step\" of Solvers/S1 is \"1\", which is too small to move the swept value on"},
        {".dc", {{"From", "0"}, {"To", "1T"}, {"Step", "1m"}}, "which makes more than the 2147483647 points"},
        {".dc", {{"From", "0"}, {"To", "1k5m"}, {"Step", "0.5"}}, "\"To\" of Solvers/S1 is \"1k5m\", which is not a"},
        {".dc", {{"From", "0"}, {"To", "1V5"}, {"Step", "100mV"}}, ".dc V_V1 0 1.5 0.1"},
        {".dc", {{"From", "5"}, {"To", "0"}, {"Step", "-1"}}, ".dc V_V1 5 0 -1"},
        {".dc", {{"Step", "0"}}, "\"Step\" of Solvers/S1 is \"0\", which is zero."},
        {".dc", {{"From", "0"}, {"To", "1"}, {"Step", "-0.1"}}, "which leads away from \"To\""},
        {".dc",
         {{"From", "0"}, {"To", "1"}, {"Step", "5"}},
         "\"Step\" of Solvers/S1 is \"5\", which is larger than the sweep from \"From\" to \"To\" (1 V), which "
         "would then give the point at \"From\" alone."},
        {".dc", {{"From", "2"}, {"To", "-1"}, {"Step", "-3500m"}}, "which is larger than the sweep from \"From\" to"},
        {".dc", {{"From", "0"}, {"To", "1"}, {"Step", "1"}}, ".dc V_V1 0 1 1"},
        {".dc", {{"From", "0"}, {"To", "1"}, {"Step", "0.3"}}, ".dc V_V1 0 1 0.3"},
        {".dc", {{"From", "1"}, {"To", "1"}, {"Step", "5"}}, ".dc V_V1 1 1 5"},
        {".dc", {{"Element", "Circuits/Circuit/C1"}}, "\"Element\" of Solvers/S1 is \"C1\", which is neither"},
        {".dc", {{"Element", "Circuits/Circuit/V9"}}, "\"Element\" of Solvers/S1 is \"V9\", which is not an element"},
        {".TRAN", {{"Duration", "1m"}, {"TimeSteps", "1 us"}}, ".TRAN 1e-06 0.001"},
        {".TRAN", {{"Duration", "0"}}, "\"Duration\" of Solvers/S1 is \"0\", which is not above 0 s."},
        {".TRAN",
         {{"Duration", "1u"}, {"TimeSteps", "1m"}},
         "\"TimeSteps\" of Solvers/S1 is \"1m\", which is longer than the whole \"Duration\" of 1e-06 s."},
        {".TRAN", {{"Duration", "1m"}, {"TimeSteps", "1m"}}, ".TRAN 0.001 0.001"},
        {".TRAN", {{"TimeSteps", ""}}, "\"TimeSteps\" of Solvers/S1 is empty."},
        // A setting given as a parameter is checked with the parameter's value.
        {".ac", {{"Number of Points", "{none}"}}, "\"Number of Points\" of Solvers/S1 is \"{none}\", which is not a"},
        {".ac", {{"Number of Points", "many"}}, "which asks for 2000000 frequencies; at most 1000000 can run."},
        {".ac", {{"Starting Frequency", "{low}"}}, "which is not above 0 Hz."},
        {".TRAN", {{"Duration", "low"}}, "\"Duration\" of Solvers/S1 is \"low\", which is not above 0 s."},
        {".dc", {{"From", "0"}, {"To", "{many}"}, {"Step", "1"}}, "which asks for 2000001 points from"},
        // Counts that cannot run: a million points is the most.
        {".ac",
         {{"Variation", "dec"},
          {"Number of Points", "100001"},
          {"Starting Frequency", "1"},
          {"Final Frequency", "1e10"}},
         "\"Number of Points\" of Solvers/S1 is \"100001\", which asks for 1000010 frequencies; at most 1000000"},
        {".ac",
         {{"Variation", "dec"},
          {"Number of Points", "100000"},
          {"Starting Frequency", "1"},
          {"Final Frequency", "1e10"}},
         ".ac dec 100000 1 10000000000"},
        {".ac", {{"Number of Points", "1e9"}}, "which asks for 1000000000 frequencies; at most 1000000 can run."},
        {".dc", {{"From", "0"}, {"To", "10"}, {"Step", "1u"}}, "\"Step\" of Solvers/S1 is \"1u\", which asks for"},
        {".dc", {{"From", "0"}, {"To", "1"}, {"Step", "10u"}}, ".dc V_V1 0 1 1e-05"},
        {".TRAN",
         {{"Duration", "1"}, {"TimeSteps", "1n"}},
         "\"TimeSteps\" of Solvers/S1 is \"1n\", which asks for 1000000000 steps over the \"Duration\""},
        {".TRAN", {{"Duration", "100m"}, {"TimeSteps", "1u"}}, ".TRAN 1e-06 0.1"},
        // In an expression, a comma between digits outside a bracket is a decimal comma; inside one it separates.
        {".ac", {{"Final Frequency", "{1,5*many}"}}, "which uses a decimal comma; write 1.5*many instead of 1,5*many."},
        {".dc", {{"From", "0"}, {"To", "{max(1,5)}"}, {"Step", "1"}}, ".dc V_V1 0 {max(1,5)} 1"},
        // At a swept resistance of zero ngspice computes infinite currents.
        {".dc",
         {{"Element", "Circuits/Circuit/R1"}, {"From", "0"}, {"To", "1k"}, {"Step", "100"}},
         "\"From\" of Solvers/S1 is \"0\", which makes the sweep of R1 reach 0 Ohm, where ngspice computes no finite "
         "current; sweep on one side of 0."},
        {".dc",
         {{"Element", "Circuits/Circuit/R1"}, {"From", "1k"}, {"To", "0"}, {"Step", "-100"}},
         "\"To\" of Solvers/S1 is \"0\", which makes the sweep of R1 reach 0 Ohm"},
        {".dc",
         {{"Element", "Circuits/Circuit/R1"}, {"From", "-1k"}, {"To", "1k"}, {"Step", "300"}},
         "\"From\" of Solvers/S1 is \"-1k\", which makes the sweep of R1 reach 0 Ohm"},
        {".dc", {{"Element", "Circuits/Circuit/R1"}, {"From", "1"}, {"To", "1k"}, {"Step", "1"}}, ".dc R_R1 1 1000 1"},
        // An expression as a setting has the number that ngspice computes for it, and is checked by it.
        {".ac",
         {{"Number of Points", "{2*none}"}},
         "\"Number of Points\" of Solvers/S1 is \"{2*none}\", which is not a"},
        {".ac", {{"Number of Points", "2*many"}}, "which asks for 4000000 frequencies; at most 1000000 can run."},
        {".ac", {{"Number of Points", "{many/8e5}"}}, "which is not a whole number of at least 1."},
        {".ac", {{"Number of Points", "{many/2e5}"}}, ".ac lin {many/200000} 1 100"},
        {".ac", {{"Starting Frequency", "{low+0.5}"}}, "which is not above 0 Hz."},
        {".ac", {{"Starting Frequency", "1k"}, {"Final Frequency", "{many/4k}"}}, "which lies below the \"Starting"},
        {".ac",
         {{"Final Frequency", "{many/nobody}"}},
         "which holds \"nobody\", which is no parameter of the project."},
        {".dc", {{"From", "0"}, {"To", "1"}, {"Step", "{low/10}"}}, "which leads away from \"To\""},
        {".dc",
         {{"From", "{many}"}, {"To", "{many}"}, {"Step", "{none*2}"}},
         "\"Step\" of Solvers/S1 is \"{none*2}\", which is zero."},
        {".TRAN", {{"Duration", "{low*2}"}}, "\"Duration\" of Solvers/S1 is \"{low*2}\", which is not above 0 s."},
        {".TRAN", {{"Duration", "1"}, {"TimeSteps", "{1/many}"}}, "which asks for 2000000 steps over the \"Duration\""},
        {".TRAN", {{"Duration", "1m"}, {"TimeSteps", "{1/(many*0)}"}}, "which gives no finite number (infinite)."},
    };
    // In the sweeps of R1, zero need not be one of the points: from -1k in steps of 300 the values
    // go from -100 to 200, and the sweep is still refused because it crosses zero. A comma is
    // judged by its place: "{1,5*many}" has a decimal comma, while in "{max(1,5)}" it separates
    // two arguments.
    for (const auto& [type, settings, expected] : cases) {
        // A new solver for each row, so that no setting of one row carries over into the next.
        EntitySolverCircuitSimulator solver;
        solver.setName("Solvers/S1");
        // The properties must exist before the settings can be written to them.
        solver.createProperties("Circuits", 0, "");
        // V1 is the swept element unless a row names another, since a .dc analysis needs one. The
        // other analyses do not use it in their expected lines.
        PropertyHelper::getEntityListProperty(&solver, "Element")->setValueName("Circuits/Circuit/V1");
        for (const auto& [name, text] : settings) {
            // The settings are of three kinds: the element is a reference to an entity, the
            // variation is a choice from a list, and the rest are texts. Each kind has its own way
            // of being set.
            if (name == "Element")
                PropertyHelper::getEntityListProperty(&solver, name)->setValueName(text);
            else if (name == "Variation")
                PropertyHelper::setSelectionPropertyValue(text, &solver, name);
            else
                PropertyHelper::setStringPropertyValue(text, &solver, name);
        }
        // Holds either outcome, the generated line or the message of the refusal. When a row
        // expects a line but the settings are refused, the failure then shows the reason.
        std::string line;
        try {
            line = SimulationStrategy::create(type)->generateSimulationLine(solver, registry, values);
        } catch (const ValueRefused& error) {
            line = error.what();
        }
        // Looking for a part lets a row give just the telling piece of a long message. It also
        // means that a row with a complete line does not rule out further text after it.
        EXPECT_THAT(line, testing::HasSubstr(expected)) << type;
    }
}

} // namespace bv::circuits
