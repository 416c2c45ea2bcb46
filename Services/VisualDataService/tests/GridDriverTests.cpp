/*
 * Checks the drivers for vector fields on rectilinear grids, one with complex values and one over
 * time. The grids are made in memory as VTK XML text, given to the complex source directly and to
 * the time source through stored binary entities. Since the field depends on x alone and has known
 * formulas, the ends of the colour ramp can be compared with values worked out here. The time
 * tests rely on the x component to tell which step is loaded, and on the source keeping its state
 * between calls.
 */
#include "SceneFixtures.h"

#include "VisualDataService/DataSources/DataSourceVtkComplex.h"
#include "VisualDataService/DataSources/DataSourceVtkTime.h"
#include "VisualDataService/Drivers/VtkDriverVectorVolumeComplex.h"
#include "VisualDataService/Drivers/VtkDriverVectorVolumeTime.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "BVSystem/Text/NumberText.h"
#include "Support/Project/TestProject.h"

#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkRectilinearGrid.h>
#include <vtkXMLRectilinearGridWriter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace bv::visual {
namespace {

using namespace test;
using Vector = std::array<double, 3>;

/// A grid over the unit cube with three lines per axis, whose point array "E" is the function of x, as a VTK
/// document.
std::string gridDocument(const std::function<Vector(double)>& field)
{
    auto grid = vtkSmartPointer<vtkRectilinearGrid>::New();
    grid->SetDimensions(3, 3, 3);
    // The three setters share one signature, so a pointer to each lets the same lines serve all
    // axes.
    for (auto setter : {&vtkRectilinearGrid::SetXCoordinates, &vtkRectilinearGrid::SetYCoordinates,
                        &vtkRectilinearGrid::SetZCoordinates}) {
        auto lines = vtkSmartPointer<vtkDoubleArray>::New();
        for (const double line : {0.0, 0.5, 1.0})
            lines->InsertNextValue(line);
        (grid.Get()->*setter)(lines);
    }
    auto values = vtkSmartPointer<vtkDoubleArray>::New();
    values->SetName("E");
    values->SetNumberOfComponents(3);
    // The 27 points carry three different vectors at most, one for each x line.
    for (vtkIdType p = 0; p < grid->GetNumberOfPoints(); ++p)
        values->InsertNextTuple(field(grid->GetPoint(p)[0]).data());
    // The array is added under its name without being made the active vectors. The tests later
    // read the active vectors of the loaded source, so loading has to select it.
    grid->GetPointData()->AddArray(values);

    auto writer = vtkSmartPointer<vtkXMLRectilinearGridWriter>::New();
    // Must be set before Write, so that the document goes to a string and no file name is needed.
    writer->WriteToOutputStringOn();
    writer->SetInputData(grid);
    writer->Write();
    return writer->GetOutputString();
}

std::array<double, 2> rampRange(const std::string& text)
{
    JsonDocument ramp;
    ramp.fromJson(text);
    // The ramp must hold at least one value, as front and back are undefined on an empty vector.
    // The first is taken as the low end and the last as the high end.
    const std::vector<double> values = json::getDoubleVector(ramp, "Values");
    return {values.front(), values.back()};
}

class GridDrivers : public testing::Test, public bv::test::TestProject {};

/// The stored fields in metres are shown alike whatever the length unit of the geometry, down to nanometres.
TEST_F(GridDrivers, ComplexQuantitiesOnACutMatchTheirClosedFormsInEveryUnit)
{
    const auto amplitude = [](double x) { return Vector{1 + x, 2, 3}; };
    const auto phase = [](double x) { return Vector{0.3 + x, std::numbers::pi, -1.0}; };
    struct Case {
        const char* quantity;
        const char* component;
        std::function<double(double)> expected;
    };
    // The phases are in radians and the shown ones in degrees. A phase of pi is expected as -180,
    // not 180. The projected case adds the quarter turn that is set as the property Phase below.
    const Case cases[] = {
        {"Real", "X", [&](double x) { return amplitude(x)[0] * std::cos(phase(x)[0]); }},
        {"Imag", "X", [&](double x) { return amplitude(x)[0] * std::sin(phase(x)[0]); }},
        {"Magnitude", "X", [&](double x) { return amplitude(x)[0]; }},
        {"Phase", "X", [&](double x) { return phase(x)[0] * 180 / std::numbers::pi; }},
        {"Phase", "Y", [](double) { return -180.0; }},
        {"Phase Projected", "X",
         [&](double x) { return amplitude(x)[0] * std::cos(phase(x)[0] + std::numbers::pi / 2); }},
    };
    const std::string amplitudes = gridDocument(amplitude);
    const std::string phases = gridDocument(phase);

    // Geometry units per metre: 1e3 for millimetres, 1e9 for nanometres, and about 39370 for units
    // of 25.4 micrometres.
    for (const double scale : {1.0, 1e3, 1e9, 1 / 25.4e-6}) {
        DataSourceVtkComplex item;
        ASSERT_TRUE(item.load("E", true, amplitudes, phases, scale, {1, 0}));
        for (const Case& test : cases) {
            // Entity and driver are new for each case, while the loaded item is shared by the
            // cases of one scale.
            auto entity = create<EntityVisVtkVectorVolumeComplex>("Results/E");
            entity->createProperties();
            entity->setUnit("V/m");
            setProperty(*entity, "Quantity", test.quantity);
            // The literal's type picks the overload: 90.0 sets a double property, whereas 90 would
            // look for an integer one.
            setProperty(*entity, "Phase", 90.0);
            setProperty(*entity, "Type", "2D Contour");
            setProperty(*entity, "Component", test.component);
            setProperty(*entity, "Normal", "Z");
            // The cut position is in geometry units, so it grows with the scale. Half the edge is
            // also a z line of the grid.
            setProperty(*entity, "Center Z", 0.5 * scale);

            VtkDriverVectorVolumeComplex driver;
            const BuiltScene scene = buildScene(driver, *entity, &item);
            double low = 1e300, high = -1e300;
            // The ramp is compared at the grid lines, and the middle one matters: for Real X the
            // values are about 0.955, 1.045 and 0.535, so the highest lies at x = 0.5.
            for (const double x : {0.0, 0.5, 1.0}) {
                low = std::min(low, test.expected(x));
                high = std::max(high, test.expected(x));
            }
            const auto [shownLow, shownHigh] = rampRange(scene.colorRamp);
            const std::string label =
                std::string(test.quantity) + " " + test.component + " at scale " + std::to_string(scale);
            // The tolerance is relative above 1 and absolute below it, so that values near zero do
            // not demand an impossible precision.
            EXPECT_NEAR(shownLow, low, 1e-9 * std::max(1.0, std::abs(low))) << label;
            EXPECT_NEAR(shownHigh, high, 1e-9 * std::max(1.0, std::abs(high))) << label;
            JsonDocument ramp;
            ramp.fromJson(scene.colorRamp);
            EXPECT_EQ(json::getString(ramp, "Label"), std::string(test.quantity) == "Phase" ? "Degrees" : "V/m");
            // Vertices are single precision, so the allowed distance from the plane grows with the
            // scale: 1e-6 at scale 1, but 1000 at 1e9.
            for (const osg::Vec3& vertex : scene.content.vertices)
                ASSERT_NEAR(vertex.z(), 0.5 * scale, 1e-6 * scale) << label;
        }
    }
}

TEST_F(GridDrivers, ANormalisationScalesAmplitudesAndShiftsPhases)
{
    const std::string ones = gridDocument([](double) { return Vector{1, 1, 1}; });
    DataSourceVtkComplex item;
    // The normalisation acts as the complex factor 2i: its magnitude doubles the amplitude from 1
    // to 2, and its angle adds pi/2 to the phase of 1.
    ASSERT_TRUE(item.load("E", true, ones, ones, 1.0, {0, 2}));
    double amplitude[3], phase[3];
    item.getAmplitudes()->GetPointData()->GetVectors()->GetTuple(0, amplitude);
    item.getPhases()->GetPointData()->GetVectors()->GetTuple(0, phase);
    EXPECT_DOUBLE_EQ(amplitude[0], 2.0);
    EXPECT_DOUBLE_EQ(phase[2], 1 + std::numbers::pi / 2);
    // A normalisation that is not a number is refused through the return value, not by an
    // exception.
    EXPECT_FALSE(item.load("E", true, ones, ones, 1.0, {std::nan(""), 0}));
    EXPECT_FALSE(item.load("E", true, "", ones, 1.0, {1, 0}));
}

class TimeSeries : public GridDrivers {
protected:
    /// Steps at 0, 1 and 2 ns whose field is (step + 1, 0, 0), and a fourth time without a stored step.
    TimeSeries()
    {
        std::vector<std::pair<UID, UID>> steps;
        for (int step = 0; step < 3; ++step) {
            // The entity lasts for one round of the loop. The database keeps its content, and the
            // id and version taken after storing are enough to find it again.
            EntityBinaryData data(EntityBase::createEntityUID());
            const std::string document = gridDocument([&](double) { return Vector{step + 1.0, 0, 0}; });
            data.setData(document.data(), document.size());
            data.storeToDataBase();
            steps.emplace_back(data.getEntityID(), data.getEntityStorageVersion());
        }
        // Three steps against four times, so the last index has a time but nothing to load.
        item.setSteps("E", steps, times, 1.0);
    }

    // The field is the same at every point, so the first tuple is enough: 1, 2 or 3 for steps 0, 1
    // and 2.
    double shownField() const
    {
        double vector[3];
        item.getGrid()->GetPointData()->GetVectors()->GetTuple(0, vector);
        return vector[0];
    }

    const std::vector<double> times{0, 1e-9, 2e-9, 3e-9};
    DataSourceVtkTime item;
};

TEST_F(TimeSeries, TheNearestStepIsShownAndAnUnreadableOneFailsWithoutTakingItsTime)
{
    // 1.4 ns is 0.4 from the step at 1 ns and 0.6 from the one at 2 ns, so step 1 with its field
    // of 2 is shown. The current time remains the one asked for, not that of the step.
    item.setTime(1.4e-9);
    EXPECT_EQ(shownField(), 2.0);
    EXPECT_EQ(item.getCurrentTime(), 1.4e-9);

    // The nearest time is 3 ns, which has no step. The time and the grid from before must both
    // survive the failure.
    EXPECT_THROW(item.setTime(2.9e-9), std::runtime_error);
    EXPECT_EQ(item.getCurrentTime(), 1.4e-9);
    EXPECT_EQ(shownField(), 2.0);
    // It is tried again, not taken as shown.
    EXPECT_THROW(item.setTime(2.9e-9), std::runtime_error);

    auto entity = create<EntityVisVtkVectorVolumeTime>("Results/E(t)");
    entity->createProperties();
    entity->setTimeList({times.begin(), times.end()});
    // Time is set as a selection, so the text must equal one of the options made from the time
    // list; otherwise setProperty throws.
    setProperty(*entity, "Time", NumberText::toScientific(2e-9).c_str());
    setProperty(*entity, "Max. Arrows", 5);
    VtkDriverVectorVolumeTime driver;
    // The item still shows step 1 here. Building the scene has to move it to the 2 ns set on the
    // entity, which the field of 3 confirms.
    const BuiltScene scene = buildScene(driver, *entity, &item);
    EXPECT_EQ(shownField(), 3.0);
    EXPECT_FALSE(scene.content.vertices.empty());
    EXPECT_EQ(rampRange(scene.colorRamp)[1], 3.0);
}

} // namespace
} // namespace bv::visual
