/*
 * Checks the colour scale of VtkDriverWithScaling without drawing anything. The fixture's rampFor
 * takes one pass through it: settings from the entity, a data range, a lookup table, and the ramp
 * text parsed back into numbers. The tests compare the band boundaries and end colours, the
 * refusal texts, and the "Min" and "Max" that are written back to the entity. Within a test the
 * cases share one driver, so whatever a case leaves behind in it meets the next one.
 */
#include "SceneFixtures.h"

#include "VisualDataService/Drivers/VtkDriverWithScaling.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "Support/Project/TestProject.h"

#include <vtkDoubleArray.h>
#include <vtkPolyDataMapper.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>

namespace bv::visual {
namespace {

using namespace test;

/// The scaling part of any driver, without a pipeline.
class ScalingOnly : public VtkDriverWithScaling {
public:
    // The tests call the scaling methods directly, so there is nothing to build here. The using
    // declarations below open two protected methods to them.
    std::string buildNode(DataSourceManagerItem*, std::string&) override { return {}; }
    using VtkDriverWithScaling::beginBuild;
    using VtkDriverWithScaling::writeBackRange;
};

// The parts of the ramp text that the tests compare; green is left out, since blue and red are
// enough to tell the two ends apart.
struct Ramp {
    std::vector<double> values;
    std::vector<double> red, blue;
    std::string label;
};

Ramp readRamp(const std::string& text)
{
    JsonDocument document;
    // A text that is no valid JSON fails here and is shown in the message, before the missing
    // numbers cause confusing failures later.
    EXPECT_TRUE(document.fromJson(text)) << text;
    return {json::getDoubleVector(document, "Values"), json::getDoubleVector(document, "ColorR"),
            json::getDoubleVector(document, "ColorB"), json::getString(document, "Label")};
}

class ColourScale : public testing::Test, public bv::test::TestProject {
protected:
    ColourScale() : entity(create<EntityVisUnstructuredScalarVolume>("Results/Potential"))
    {
        entity->createProperties();
        // The driver takes the unit as the label of the ramp, which the tests look for.
        entity->setUnit("V");
    }

    Ramp rampFor(std::array<double, 2> data)
    {
        // Makes a new scaling handle on every call, so settings changed on the entity since the
        // last call take effect. The data range has to follow before the table is set up, because
        // an automatic scale without a global range throws if it is missing.
        driver.setProperties(entity.get());
        driver.setDataRange(data.data());
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        // A refusal leaves rampFor here or earlier, so no ramp is parsed and the caller sees the
        // exception itself.
        driver.setupLookupTable(mapper);
        std::string text;
        driver.getColorRamp(text);
        return readRamp(text);
    }

    std::unique_ptr<EntityVisUnstructuredScalarVolume> entity;
    ScalingOnly driver;
};

TEST_F(ColourScale, BandsSpanTheChosenRange)
{
    struct Case {
        const char* function;
        const char* method;
        std::array<double, 2> data;
        std::array<double, 2> setRange;
        int resolution;
        std::vector<double> values;
    };
    // Each case expects one value more than its resolution, as the values are the boundaries of
    // the bands. The set range of 0 to 0 has no effect in the automatic cases.
    const Case cases[] = {
        {"Linear scale", "Auto", {0, 8}, {0, 0}, 4, {0, 2, 4, 6, 8}},
        {"Log10 scale", "Auto", {1, 1000}, {0, 0}, 3, {1, 10, 100, 1000}},
        // A logarithmic scale starts at a thousandth of the top when the values reach zero or below.
        {"Log10 scale", "Auto", {-5, 50}, {0, 0}, 1, {0.05, 50}},
        // A fixed range is the user's, whatever the data; one that falls is refused.
        {"Linear scale", "Range", {0, 100}, {2, 6}, 2, {2, 4, 6}},
    };
    for (const Case& test : cases) {
        setProperty(*entity, "Scaling Function", test.function);
        setProperty(*entity, "Scaling Method", test.method);
        setProperty(*entity, "Colour Resolution", test.resolution);
        setProperty(*entity, "Min", test.setRange[0]);
        setProperty(*entity, "Max", test.setRange[1]);
        const Ramp ramp = rampFor(test.data);
        // Stops the test on a wrong count, because the loop below would otherwise read past the
        // end of a shorter ramp.
        ASSERT_EQ(ramp.values.size(), test.values.size()) << test.function << " " << test.data[0];
        // The tolerance is relative to the expected value, so an expected 0 has to be met exactly.
        for (size_t i = 0; i < test.values.size(); ++i)
            EXPECT_NEAR(ramp.values[i], test.values[i], 1e-9 * std::abs(test.values[i])) << test.function << " " << i;
        EXPECT_EQ(ramp.label, "V");
    }
}

/// The values reach the driver as VTK ranges them: NaN left out, infinities in, and no finite value at all as a range
/// that falls. No colour scale is drawn that would tell other numbers than the result holds.
TEST_F(ColourScale, ValuesThatNoScaleCanSpanAreRefusedByName)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* function;
        const char* method;
        std::vector<double> values;
        std::optional<std::array<double, 2>> global;
        std::array<double, 2> setRange;
        std::string refusal;
    };
    const std::string noValue = "Results/Potential has no finite value, so it has no colours to show.";
    const std::string notFinite = "Results/Potential holds values that are infinite or no number, and a colour scale "
                                  "spans finite values only.";
    // Only the beginning of the text: the cases add the highest value that they expect in it, such
    // as -1 or 0.
    const std::string logarithmic = "\"Scaling Function\" of Results/Potential is \"Log10 scale\", but its values "
                                    "reach only ";
    const std::string needsBoth = " of Results/Potential holds no finite number; a fixed range needs both \"Min\" and "
                                  "\"Max\".";
    // Empty braces mean no values at all in the third column, no global range in the fourth, and 0
    // to 0 in the fifth, where the automatic cases ignore it. The expected texts may be fragments,
    // since they are only searched for in the message.
    const Case cases[] = {
        {"Linear scale", "Auto", {nan, nan}, {}, {}, noValue},
        {"Log10 scale", "Auto", {nan}, {}, {}, noValue},
        {"Linear scale", "Auto", {}, {}, {}, noValue},
        {"Linear scale", "Auto", {1, inf, 2}, {}, {}, notFinite},
        {"Log10 scale", "Auto", {-inf, 2}, {}, {}, notFinite},
        {"Linear scale",
         "Auto",
         {-1.5e308, 1.5e308},
         {},
         {},
         "The values of Results/Potential span from -1.5e+308 to "
         "1.5e+308, a width beyond any finite number"},
        // A solver's range over all of its results stands for the values, and is refused alike.
        {"Linear scale", "Auto", {1, 2}, {{-inf, inf}}, {}, notFinite},
        {"Linear scale", "Auto", {1, 2}, {{nan, nan}}, {}, noValue},
        {"Log10 scale",
         "Auto",
         {-5, -1},
         {},
         {},
         logarithmic + "-1; a logarithmic scale needs values above 0, so choose \"Linear scale\"."},
        {"Log10 scale", "Auto", {0, 0}, {}, {}, logarithmic + "0;"},
        {"Linear scale", "Range", {1, 2}, {}, {nan, 4}, "\"Min\"" + needsBoth},
        {"Linear scale", "Range", {1, 2}, {}, {0, inf}, "\"Max\"" + needsBoth},
        {"Log10 scale", "Range", {1, 2}, {}, {0, 4}, "a logarithmic scale must begin above 0."},
    };
    for (const Case& test : cases) {
        // A new entity for every case, because a global range set for one would otherwise go on
        // replacing the values of the next.
        entity = create<EntityVisUnstructuredScalarVolume>("Results/Potential");
        entity->createProperties();
        setProperty(*entity, "Scaling Function", test.function);
        setProperty(*entity, "Scaling Method", test.method);
        // Storing a NaN or an infinity as a setting must work; the refusal has to come from
        // rampFor, the only call inside the try block.
        setProperty(*entity, "Min", test.setRange[0]);
        setProperty(*entity, "Max", test.setRange[1]);
        if (test.global)
            entity->setGlobalRange((*test.global)[0], (*test.global)[1]);
        auto values = vtkSmartPointer<vtkDoubleArray>::New();
        for (const double value : test.values)
            values->InsertNextValue(value);
        double range[2];
        // Lets VTK find the range itself, so the driver gets what a real array would give it. An
        // array with nothing but NaN, or with nothing in it, comes out with its minimum above its
        // maximum.
        values->GetRange(range, 0);
        try {
            rampFor({range[0], range[1]});
            ADD_FAILURE() << test.refusal << " was drawn";
        } catch (const std::invalid_argument& refused) {
            EXPECT_THAT(refused.what(), testing::HasSubstr(test.refusal));
        }
        std::string ramp;
        driver.getColorRamp(ramp);
        // The driver is the same for all cases, so this also shows that no refused scale left a
        // ramp behind.
        EXPECT_EQ(ramp, "") << test.refusal;
    }
}

TEST_F(ColourScale, RunsFromBlueToRedAndAGlobalRangeWins)
{
    setProperty(*entity, "Colour Resolution", 4);
    entity->setGlobalRange(-1, 3);
    // The data lies wholly outside the global range, so the two cannot be confused: the four bands
    // have to run from -1 to 3 in steps of 1.
    const Ramp ramp = rampFor({100, 200});
    EXPECT_EQ(ramp.values.front(), -1.0);
    EXPECT_EQ(ramp.values.back(), 3.0);
    // Compared with a margin, because the hue 0.667 is only close to pure blue.
    EXPECT_GT(ramp.blue.front(), 0.9);
    EXPECT_LT(ramp.red.front(), 0.1);
    EXPECT_GT(ramp.red.back(), 0.9);
    EXPECT_LT(ramp.blue.back(), 0.1);
}

TEST_F(ColourScale, TheAutomaticRangeIsStoredOnlyWhenItChanges)
{
    // The second pass finds 0.5 and 4 already stored and must not report the entity again.
    // beginBuild is not called in between, so a second report would add to the list and show up in
    // its size.
    for (int build = 0; build < 2; ++build) {
        rampFor({0.5, 4});
        driver.writeBackRange();
    }
    EXPECT_EQ(driver.getUpdatedEntityIDs().size(), 1u);
    EXPECT_EQ(driver.getUpdatedEntityVersions().back(), entity->getEntityStorageVersion());
    // Looks at the entity as it was stored, not at the object in memory that the driver changed.
    const auto stored = reload(*entity);
    EXPECT_EQ(stored->getProperties().require<EntityPropertiesDouble>("Min").getValue(), 0.5);
}

/// Switching to "Range" starts from the "Min" and "Max" that the automatic scale wrote back, so they are the ends of
/// its colours, after the logarithmic adjustment; a fixed range is the user's and is never overwritten.
TEST_F(ColourScale, TheRangeWrittenBackIsThatOfTheColours)
{
    struct Case {
        const char* function;
        const char* method;
        std::array<double, 2> data;
        std::map<std::string, double> found;
    };
    const Case cases[] = {
        {"Linear scale", "Auto", {-5, 50}, {{"Min", -5}, {"Max", 50}}},
        {"Log10 scale", "Auto", {-5, 50}, {{"Min", 0.05}, {"Max", 50}}},
        {"Linear scale", "Range", {-5, 50}, {}},
    };
    for (const Case& test : cases) {
        // Forgets the values found in the case before; the last case expects none and would
        // otherwise still see them.
        driver.beginBuild();
        setProperty(*entity, "Scaling Function", test.function);
        setProperty(*entity, "Scaling Method", test.method);
        // The starting values 1 and 2 differ from every range expected below, so a range that was
        // written and one that was left alone cannot be mistaken for each other.
        setProperty(*entity, "Min", 1.0);
        setProperty(*entity, "Max", 2.0);
        const Ramp ramp = rampFor(test.data);
        driver.writeBackRange();
        EXPECT_EQ(driver.getFoundValues(), test.found) << test.function << " " << test.method;
        const auto& properties = entity->getProperties();
        const std::array<double, 2> shown{properties.require<EntityPropertiesDouble>("Min").getValue(),
                                          properties.require<EntityPropertiesDouble>("Max").getValue()};
        if (test.found.empty()) {
            EXPECT_EQ(shown, (std::array<double, 2>{1.0, 2.0})) << test.method;
        } else {
            EXPECT_EQ(shown, (std::array<double, 2>{test.found.at("Min"), test.found.at("Max")})) << test.function;
            // The ends of a logarithmic ramp pass through log10 and pow in buildColorRamp, so they
            // match the stored range only up to rounding.
            EXPECT_NEAR(ramp.values.front(), shown[0], 1e-12);
            EXPECT_NEAR(ramp.values.back(), shown[1], 1e-12 * shown[1]);
        }
    }
}

} // namespace
} // namespace bv::visual
