/*
 * Checks how far-field samples in JSON are read onto a theta and phi grid and how the driver draws
 * them as a closed surface. The helpers write the samples as JSON text and parse it, so the tests
 * feed the reader documents like any other. Faulty samples are expected to throw with an exact
 * message, while samples at several frequencies make the reader return false. The pattern test
 * then passes a loaded source and an entity with the same grid to the driver and measures the
 * vertices of the finished scene.
 */
#include "SceneFixtures.h"

#include "VisualDataService/DataSources/DataSourceVtkFarfield.h"
#include "VisualDataService/Drivers/VtkDriverFarfield.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVModelEntities/Plots/EntityResultFarfield.h"
#include "Support/Project/TestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace bv::visual {
namespace {

using namespace test;

/// Samples {"Theta", "Phi", "Values"} on the grid, with a frequency that all share.
JsonDocument samples(int thetaSteps, int phiSteps, const std::function<double(double, double)>& value,
                     std::pair<int, int> left = {-1, -1})
{
    // The steps count intervals and both ends are included, so samples(2, 4) writes 3 x 5 = 15
    // entries, with phi 0 and phi 360 as separate ones.
    std::string text = R"({"Data": [)";
    for (int i = 0; i <= thetaSteps; ++i) {
        for (int k = 0; k <= phiSteps; ++k) {
            // The default of (-1, -1) equals no index pair, so nothing is left out unless the
            // caller names a grid point.
            if (std::pair(i, k) == left)
                continue;
            const double theta = i * 180.0 / thetaSteps;
            const double phi = k * 360.0 / phiSteps;
            // The text ends in a bracket just before the first entry, which therefore gets no
            // comma. std::to_string writes six decimals, so the values are rounded to about 1e-6.
            text += (text.back() == '[' ? "" : ",") + std::string(R"({"Frequency": 1e9, "Theta": )") +
                    std::to_string(theta) + R"(, "Phi": )" + std::to_string(phi) + R"(, "Values": )" +
                    std::to_string(value(theta, phi)) + "}";
        }
    }
    JsonDocument document;
    document.parse(text + "]}");
    return document;
}

JsonDocument parsed(const char* text)
{
    JsonDocument document;
    document.parse(text);
    return document;
}

void append(JsonDocument& document, const char* entry)
{
    const JsonDocument parsedEntry = parsed(entry);
    // The entry is copied with the target's allocator, because parsedEntry and its memory end with
    // this function.
    document["Data"].PushBack(JsonValue(parsedEntry, document.GetAllocator()), document.GetAllocator());
}

TEST(FarfieldData, FaultsOfTheSamplesAreNamed)
{
    struct Case {
        const char* samples;
        bool complex;
        const char* message;
    };
    // The cases are read on a grid of 2 by 4 steps, 90 degrees apart in both angles, so Theta 90
    // and Phi 180 are radius[1][2]. A field that is none of the known names, such as f, counts as
    // a parameter and must appear in every entry.
    const Case cases[] = {
        {"[]", false, "JSON root must be an object"},
        {R"({"Values": []})", false, "JSON must contain a Data array"},
        {R"({"Data": [{"Theta": 0, "Theta": 0, "Phi": 0, "Values": 1}]})", false,
         "Duplicate field in Data entry: Theta"},
        {R"({"Data": [{"f": 1, "Theta": 0, "Phi": 0, "Values": 1}, {"Theta": 0, "Phi": 90, "Values": 1}]})", false,
         "Parameter is missing from some Data entries: f"},
        {R"({"Data": []})", false, "Missing grid point at radius[0][0] (Theta=0.000000, Phi=0.000000)"},
        {R"({"Data": [{"Theta": "0", "Phi": 0, "Values": 1}]})", false, "Data[0].Theta must be a number"},
        {R"({"Data": [{"Theta": 90, "Phi": 180, "Values": {"real": 1, "imag": 0}},
                      {"Theta": 90, "Phi": 180, "Values": {"real": 1, "imag": 1}}]})",
         true, "Conflicting values at radius[1][2]"},
        {R"({"Data": [{"Theta": 90, "Phi": 180, "Values": 1}]})", true, "Values must be an object for complex data"},
    };
    for (const Case& test : cases) {
        // A new source for each case keeps one failed read from affecting the next.
        DataSourceVtkFarfield farfield;
        try {
            farfield.readFarfield(parsed(test.samples), 2, 4, test.complex);
            // Reached when nothing was thrown, which would otherwise pass unnoticed. An exception
            // of another type leaves the loop and fails the test.
            ADD_FAILURE() << "No error for " << test.samples;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
    }
}

TEST(FarfieldData, SamplesSnapToTheGridAndSeveralFrequenciesDoNotLoad)
{
    DataSourceVtkFarfield farfield;
    // The direction at indices (1, 1), Theta 90 and Phi 90, is left out. The others get distinct
    // values, for example 90.18 at Theta 90 and Phi 180.
    JsonDocument document = samples(2, 4, [](double theta, double phi) { return theta + phi / 1000; }, {1, 1});
    // Off the grid by more than the tolerance: ignored; within it: taken for the missing direction.
    append(document, R"({"Frequency": 1e9, "Theta": 45, "Phi": 0, "Values": 7})");
    // Only 5e-9 degrees off the grid, so it fills the gap at (1, 1). Without it the read would
    // throw for a grid point that has no sample.
    append(document, R"({"Frequency": 1e9, "Theta": 90.000000005, "Phi": 90, "Values": 5})");
    ASSERT_TRUE(farfield.readFarfield(document, 2, 4, false));
    EXPECT_EQ(farfield.getTheta(), (std::vector<double>{0, 90, 180}));
    EXPECT_EQ(farfield.getPhi(), (std::vector<double>{0, 90, 180, 270, 360}));
    EXPECT_EQ(farfield.getValues()[1][1], std::complex<double>(5));

    // The second read uses the same source: besides returning false, it must not leave the values
    // of the first one behind.
    append(document, R"({"Frequency": 2e9, "Theta": 0, "Phi": 0, "Values": 0})");
    EXPECT_FALSE(farfield.readFarfield(document, 2, 4, false));
    EXPECT_TRUE(farfield.getValues().empty());
}

class FarfieldPattern : public testing::Test, public bv::test::TestProject {};

/// A dipole's sin(theta) gives a closed surface about the z axis whose equator reaches half the structure's
/// diagonal from its centre.
TEST_F(FarfieldPattern, ADipoleIsATorusOfHalfTheStructureDiagonal)
{
    // Both angles advance by 5 degrees, so the equator at 90 and the highest circle at 45 degrees
    // lie on grid lines and are met by vertices.
    const int thetaSteps = 36, phiSteps = 72;
    const osg::Vec3 centre(1, 2, 3);
    const double diagonal = 4.0;
    auto entity = create<EntityResultFarfield>("Results/Farfield");
    entity->setThetaRange(0, 180, thetaSteps);
    entity->setPhiRange(0, 360, phiSteps);
    entity->setStructureDimensions(centre.x(), centre.y(), centre.z(), diagonal);
    entity->createProperties();

    DataSourceVtkFarfield farfield;
    // The samples run from -1 to 0. The radius and the end of the ramp at 1.0 are expected from
    // their magnitude, not from the signed value.
    ASSERT_TRUE(farfield.readFarfield(
        samples(thetaSteps, phiSteps, [](double theta, double) { return -std::sin(theta * std::numbers::pi / 180); }),
        thetaSteps, phiSteps, false));
    VtkDriverFarfield driver;
    const BuiltScene scene = buildScene(driver, *entity, &farfield);

    // Guards the loop below, which would prove nothing on an empty scene.
    ASSERT_GT(scene.content.vertices.size(), size_t(thetaSteps * phiSteps));
    double farthest = 0, highest = 0;
    for (const osg::Vec3& vertex : scene.content.vertices) {
        const osg::Vec3 offset = vertex - centre;
        farthest = std::max(farthest, double(offset.length()));
        highest = std::max(highest, double(std::abs(offset.z())));
    }
    EXPECT_NEAR(farthest, diagonal / 2, 1e-5);
    // The radius is 2 sin(theta), so the height is 2 sin(theta) cos(theta), with its maximum of 1
    // at 45 degrees: a quarter of the diagonal of 4.
    EXPECT_NEAR(highest, diagonal / 4, 0.01);
    JsonDocument ramp;
    ramp.fromJson(scene.colorRamp);
    EXPECT_EQ(json::getString(ramp, "Label"), "V/m");
    EXPECT_NEAR(json::getDoubleVector(ramp, "Values").back(), 1.0, 1e-6);
}

} // namespace
} // namespace bv::visual
