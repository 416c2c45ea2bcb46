/*
 * Sets up cavity runs through setupSimulation under limits taken from environment variables, and
 * checks what happens at those limits. Setting puts a limit in place for one scope, and setUp
 * joins a mesh, a port and monitors into a run. The tests cover refusal by estimated memory during
 * setup, equal samples from a copied run and one stepped here, and a run stopped by its processor
 * time. The limit must be set before the call that it is to bound.
 */
#include "BoxMesh.h"

#include "TimeDomainService/Setup/BoundedRun.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace bv::fittd;
using namespace bv::fittd::test;
using testing::EndsWith;
using testing::StartsWith;

namespace {

/// Sets the machine environment's variable for as long as it lives.
class Setting {
public:
    Setting(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
    // Runs on early returns and exceptions too, so a failed assertion leaves no limit for the next
    // test; the variable ends up unset.
    ~Setting() { ::unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
};

PortProperties centrePort()
{
    PortProperties port("Solvers/FIT-TD1/Ports/Port0", "E-Field", "Y-Axis", "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.minimumFrequency.valueInHz = 7e9;
    port.signal.maximumFrequency.valueInHz = 13e9;
    return port;
}

// Quantity "Y" gives the run a scalar sink, "Vector" one for three components.
MonitorProperties pointMonitor(const char* quantity, int samplingRate)
{
    MonitorProperties monitor;
    monitor.name = "Solvers/FIT-TD1/Monitors/Monitor0";
    monitor.domain = "Time";
    monitor.fieldComponent = "Electric";
    monitor.geometry = "Edge";
    monitor.observedVolume = "Center-Point";
    monitor.quantity = quantity;
    monitor.samplingRate = samplingRate;
    return monitor;
}

// The mesh and solver names given here reappear in the refusal texts that the first test expects.
std::unique_ptr<SimulationRun> setUp(BoxMesh& mesh, int steps, const std::vector<MonitorProperties>& monitors)
{
    SolverSettings settings;
    settings.timeSteps = steps;
    settings.meshName = "Meshes/Cavity";
    const std::vector<PortProperties> ports{centrePort()};
    return setupSimulation({mesh, settings, ports, monitors, nullptr, nullptr, "Solvers/FIT-TD1"});
}

} // namespace

TEST(BoundedRun, ARunThatWouldHoldMoreThanARunMayIsRefusedBeforeItStartsByTheSettingsThatAskForMost)
{
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "64");
    const std::string steps = "\"Timesteps\" of Solvers/FIT-TD1";
    struct Case {
        const char* name;
        double cell;
        int steps;
        std::vector<MonitorProperties> monitors;
        std::string cause; ///< empty: the run fits
    };
    // A rate of 1000 leaves the monitor 2e6 of 2e9 samples, so the signal's curve becomes the
    // largest cost. The fine mesh has 241 x 201 x 161 = 7799001 nodes.
    const Case cases[] = {
        {"a point sampled at every step", 2, 2'000'000'000, {pointMonitor("Y", 1)},
         steps + " with \"Sampling rate\" of Solvers/FIT-TD1/Monitors/Monitor0"},
        {"a vector sampled at every step", 2, 100'000'000, {pointMonitor("Vector", 1)},
         steps + " with \"Sampling rate\" of Solvers/FIT-TD1/Monitors/Monitor0"},
        {"a point sampled rarely", 2, 2'000'000'000, {pointMonitor("Y", 1000)},
         steps + " (the signal's curve, a sample at every step)"},
        {"no monitor", 2, 2'000'000'000, {}, steps + " (the signal's curve, a sample at every step)"},
        {"a fine mesh", 0.1, 100, {pointMonitor("Y", 1)}, "the 7799001 nodes of the mesh \"Meshes/Cavity\""},
        {"what the service's tests run", 2, 20000, {pointMonitor("Y", 1)}, ""},
    };
    for (const Case& c : cases) {
        BoxMesh mesh = cavity(c.cell);
        if (c.cause.empty()) {
            EXPECT_NO_THROW(setUp(mesh, c.steps, c.monitors)) << c.name;
            continue;
        }
        try {
            setUp(mesh, c.steps, c.monitors);
            ADD_FAILURE() << c.name << " was not refused";
        } catch (const std::runtime_error& refusal) {
            EXPECT_THAT(refusal.what(), StartsWith(c.cause + " asks for about ")) << c.name;
            EXPECT_THAT(refusal.what(), EndsWith(" MiB that the run would hold; a run may hold 64 MiB "
                                                 "(BRAVINE_RUN_MEMORY_MIB)."))
                << c.name;
        }
    }
    // A curve of 2e9 samples of a time and a value, counted at 96 bytes a value: 3.7e+05 MiB.
    BoxMesh mesh = cavity(2);
    // The 64 MiB limit still holds here. 2e9 x 2 x 96 bytes / 1048576 is about 366211 MiB, printed
    // as 3.7e+05.
    EXPECT_THAT([&] { setUp(mesh, 2'000'000'000, {}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("asks for about 3.7e+05 MiB of the ")));
}

TEST(BoundedRun, ACavitySteppedInACopyRingsAtItsClosedFormWithTheSamplesOfARunSteppedHere)
{
    // TE101 of the 24 x 20 mm cross-section: c/2 sqrt(1/a^2 + 1/d^2).
    const double exact = 299792458.0 / 2 * std::sqrt(1 / (24e-3 * 24e-3) + 1 / (20e-3 * 20e-3));
    BoxMesh mesh = cavity(2);
    const CavityRun here = ringCavity(mesh, 20000);
    const CavityRun copied = ringCavity(mesh, 20000, 0, 7e9, 13e9, 1, 0, true);
    ASSERT_EQ(copied.samples.size(), 20000u);
    // Compared exactly, without tolerance: copying must not change a single sample.
    EXPECT_EQ(copied.samples, here.samples);
    EXPECT_EQ(copied.passes, here.passes);
    const double frequency = strongestLine(copied, 8e9, 11.5e9, 2000);
    // The closed form gives about 9.76 GHz, so 0.005 allows roughly 49 MHz either way.
    EXPECT_NEAR(frequency / exact, 1.0, 0.005) << frequency;
}

TEST(BoundedRun, ARunBeyondItsProcessorTimeEndsNamingTheBoundWithNothingKeptAndTheNextRunGoesOn)
{
    const Setting processorTime("BRAVINE_RUN_CPU_SECONDS", "1");
    // Two million steps need room to pass the estimate: the signal's curve alone counts about 366
    // MiB.
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "4096");
    BoxMesh fine = cavity(1);
    // Some ten thousand nodes for two million steps: minutes of processor time.
    const std::unique_ptr<SimulationRun> endless = setUp(fine, 2'000'000, {pointMonitor("Y", 1)});
    try {
        runBounded(*endless);
        ADD_FAILURE() << "the run was not ended";
    } catch (const RunFailure& failure) {
        EXPECT_STREQ(failure.what(), "The time stepping needed more processor time than a run may use, 1 s "
                                     "(BRAVINE_RUN_CPU_SECONDS); the run was stopped, and no results were stored.");
    }
    for (const auto& pipeline : endless->pipelines) {
        // The signal and the "Y" monitor both use this sink type, so the cast holds for each
        // pipeline.
        const auto* sink = dynamic_cast<const ResultSinkScalarAccumalating*>(&pipeline->getSink());
        ASSERT_NE(sink, nullptr);
        EXPECT_TRUE(sink->times.empty() && sink->values.empty()) << pipeline->name;
    }
    EXPECT_EQ(endless->passes, 0u);

    // The one-second bound still applies, so this run must stay small.
    BoxMesh coarse = cavity(2);
    const std::unique_ptr<SimulationRun> next = setUp(coarse, 200, {pointMonitor("Y", 1)});
    runBounded(*next);
    // Monitors are appended after the signal, so the last pipeline is the monitor's; at rate 1 it
    // keeps 200 samples for 200 steps.
    const auto& samples = dynamic_cast<const ResultSinkScalarAccumalating&>(next->pipelines.back()->getSink());
    EXPECT_EQ(samples.values.size(), 200u);
}
