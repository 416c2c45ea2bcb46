/*
 * Checks the two halves of handling a stepped run: reading the parameter values of each step from
 * the log, and cutting the table of points into one range per step. Logs are short literals, and
 * the table is filled by hand with just the scale that the splitting looks at.
 */
#include "SpiceLinkService/Results/StepParameters.h"

#include <gtest/gtest.h>

using namespace bv::spiceLink;

TEST(StepParameters, OnlyStepCommandsCountAndValuesKeepTheirScale)
{
    // Four of the seven lines count: those that begin with the command, whatever the spaces and
    // case, including the bare ".step", which gives a step without values. A ".step" inside a path
    // or a warning does not count, nor does ".stepped".
    const std::string log = "Circuit: * C:\\work\\.step\\rc.asc\n"
                            ".step r1=1k c=10n\n"
                            "  .  STEP  Rload = 2.2meg  vin=-1.5e-3\n"
                            "WARNING: .step ignored in a comment\n"
                            ".stepped x=1\n"
                            ".step\n"
                            ".step gain=3Ohm f=2.5G t=1u tol=5m p=4p tiny=7f big=1T k=2K\n";
    const std::vector<StepValues> steps = readStepParameters(log);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], (StepValues{{"r1", 1e3}, {"c", 10e-9}}));
    EXPECT_EQ(steps[1], (StepValues{{"Rload", 2.2e6}, {"vin", -1.5e-3}}));
    EXPECT_TRUE(steps[2].empty());
    // "5m" is 5e-3 while "meg" above is 1e6, so the longer suffix has to be tried first. The "Ohm"
    // in "3Ohm" is no scale and leaves 3.
    const StepValues expected{{"gain", 3},  {"f", 2.5e9},    {"t", 1e-6},   {"tol", 5e-3},
                              {"p", 4e-12}, {"tiny", 7e-15}, {"big", 1e12}, {"k", 2e3}};
    ASSERT_EQ(steps[3].size(), expected.size());
    for (const auto& [name, value] : expected)
        EXPECT_DOUBLE_EQ(steps[3].at(name), value) << name;

    std::u16string wide = u"\uFEFF.step r1=1k\r\n.step r1=2k\r\n";
    // Takes the string's memory as it lies, two bytes per unit, with U+FEFF in front as the byte
    // order mark.
    const std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    EXPECT_EQ(readStepParameters(utf16), (std::vector<StepValues>{{{"r1", 1e3}}, {{"r1", 2e3}}}));
}

TEST(StepParameters, StepsBeginWhereTheScaleReturnsToItsStart)
{
    RawDataset dataset;
    dataset.variables = {{0, "time", "time"}, {1, "V(out)", "voltage"}};
    dataset.flags = "real";
    const double times[] = {0, 0, 1, 2, 0, 0.5, 1, 1.5, 2, 0, 3};
    dataset.resize(2, std::size(times));
    // Point 4 becomes -0.0, which still has to count as a return to the start. The second zero, at
    // point 1, must not open a step of its own, so the steps begin at points 0, 4 and 9.
    for (size_t point = 0; point < std::size(times); ++point)
        dataset.setReal(point, 0, point == 4 ? -times[point] : times[point]);

    using Ranges = std::vector<std::pair<uint64_t, uint64_t>>;
    EXPECT_EQ(splitSteps(dataset, 3), (Ranges{{0, 4}, {4, 5}, {9, 2}}));
    // With a single step the returns to zero are not used as borders: all 11 points belong to it.
    EXPECT_EQ(splitSteps(dataset, 1), (Ranges{{0, 11}}));
    EXPECT_THROW(splitSteps(dataset, 2), std::runtime_error);
}

TEST(StepParameters, AValueWithItsScaleInPlaceOfTheDecimalPointIsReadWhole)
{
    // As a user types a ".step" list: the scale letter in place of the decimal point, and the micro sign.
    const std::vector<StepValues> steps = readStepParameters(".step r1=1k5 r2=4n7 c=10\xC2\xB5\n");
    ASSERT_EQ(steps.size(), 1u);
    // The letter stands for the decimal point and scales as well: 1k5 is 1.5 * 1e3. The micro sign
    // arrives as its two UTF-8 bytes.
    const StepValues expected{{"r1", 1.5e3}, {"r2", 4.7e-9}, {"c", 10e-6}};
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(steps[0].contains(name)) << name;
        EXPECT_DOUBLE_EQ(steps[0].at(name), value) << name;
    }
}

TEST(StepParameters, AValueIsReadAsSpiceReadsItOrRefusedNamingItsParameter)
{
    // ngspice, run by hand on "R1 1 0 <value>", reads "1mil", "1milOhm" and "2.54MIL" as 25.4e-6, 25.4e-6 and
    // 64.516e-6 ohm.
    const std::vector<StepValues> steps = readStepParameters(".step w=1mil l=1milOhm d=2.54MIL r=3k3\xCE\xA9\n");
    ASSERT_EQ(steps.size(), 1u);
    // "mil" has to win over "m", or 1mil would be read as 1e-3 with a unit "il". 2.54 * 25.4e-6
    // gives 64.516e-6.
    const StepValues expected{{"w", 25.4e-6}, {"l", 25.4e-6}, {"d", 64.516e-6}, {"r", 3.3e3}};
    ASSERT_EQ(steps[0].size(), expected.size());
    for (const auto& [name, value] : expected)
        EXPECT_DOUBLE_EQ(steps[0].at(name), value) << name;

    // More than a unit behind the number leaves it open to two readings.
    const std::pair<const char*, const char*> refused[] = {
        {".step r=1k5.5\n", R"(The step parameter "r" has the value "1k5.5")"},
        {".step x=1,5\n", R"(The step parameter "x" has the value "1,5")"},
        {".step a=1 w=1mil5\n", R"(The step parameter "w" has the value "1mil5")"},
        {".step c=1.5n5 r=1k\n", R"(The step parameter "c" has the value "1.5n5")"},
    };
    // One unreadable value refuses the whole log, even when other parameters of the line are fine.
    // Only the beginning of the message is compared, so what follows the value may change.
    for (const auto& [log, reason] : refused) {
        try {
            readStepParameters(log);
            ADD_FAILURE() << log << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(reason)) << error.what();
        }
    }
}
