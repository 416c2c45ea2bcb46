#include "BoxMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv::fittd;
using namespace bv::fittd::test;

namespace {

/// A 9 x 7 x 6 node vacuum box of 1 mm cells.
BoxMesh smallBox()
{
    return BoxMesh({BoxMesh::uniform(0, 8, 8), BoxMesh::uniform(0, 6, 6), BoxMesh::uniform(0, 5, 5)}, 1e-3);
}

PortProperties pulse(const char* name = "Solvers/FIT-TD1/Ports/Port0")
{
    PortProperties port(name, "E-Field", "Y-Axis", "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.minimumFrequency.valueInHz = 10e9;
    port.signal.maximumFrequency.valueInHz = 60e9;
    return port;
}

MonitorProperties monitor(const char* domain, const char* volume, const char* quantity, const char* geometry = "Edge")
{
    MonitorProperties properties;
    properties.name = "Solvers/FIT-TD1/Monitors/Monitor2";
    properties.domain = domain;
    properties.fieldComponent = "Electric";
    properties.geometry = geometry;
    properties.observedVolume = volume;
    properties.quantity = quantity;
    properties.filterFrequency.valueInHz = 30e9;
    return properties;
}

} // namespace

TEST(Setup, RefusesWhatItCannotSampleOrExcite)
{
    PortProperties outside = pulse();
    outside.setCoordinates(4, 7, 2); // y lines 0 to 6
    MonitorProperties late = monitor("Time", "Full", "Vector");
    late.timeStep = 20;
    MonitorProperties early = late;
    early.timeStep = -1;
    struct Case {
        const char* name;
        std::vector<PortProperties> ports;
        std::vector<MonitorProperties> monitors;
        const char* message;
    };
    const Case cases[] = {
        {"a free port beyond the last line", {outside}, {}, "lies outside the grid of 9 x 7 x 6 nodes"},
        {"a snapshot after the last step", {pulse()}, {late}, "time step 20 of the monitor"},
        {"a snapshot before the first step", {pulse()}, {early}, "time step -1 of the monitor"},
        {"a transform of the centre point", {pulse()}, {monitor("Frequency", "Center-Point", "Y")}, "full volume only"},
        {"one component of the full volume",
         {pulse()},
         {monitor("Time", "Full", "X")},
         "Visualisation not supported yet"},
        {"a transform with two ports",
         {pulse(), pulse("Solvers/FIT-TD1/Ports/Port1")},
         {monitor("Frequency", "Full", "Vector")},
         "only supported with a single port"},
        {"no port", {}, {}, "At least one signal and port have to be defined."},
    };
    for (const Case& c : cases) {
        BoxMesh mesh = smallBox();
        SolverSettings settings;
        settings.timeSteps = 20;
        try {
            setupSimulation({mesh, settings, c.ports, c.monitors});
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(Setup, CurvesHaveATimeForEverySampleAlsoWhenTheLastStepIsExtra)
{
    BoxMesh mesh = smallBox();
    SolverSettings settings;
    settings.timeSteps = 11;
    MonitorProperties sampled = monitor("Time", "Center-Point", "Y");
    sampled.samplingRate = 3;
    const std::unique_ptr<SimulationRun> run = setupSimulation({mesh, settings, {pulse()}, {sampled}});
    run->run();
    const auto& sink = dynamic_cast<const ResultSinkScalarAccumalating&>(run->pipelines.back()->getSink());
    const double dt = run->loop->getTimeStep();
    ASSERT_EQ(sink.times.size(), 5u);
    ASSERT_EQ(sink.values.size(), 5u);
    const int steps[] = {0, 3, 6, 9, 10};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(sink.times[k], steps[k] * dt) << k;
    EXPECT_EQ(run->pipelines.back()->curveName, "Ey(4,3,2)_Monitor2");
}

TEST(Setup, ASnapshotBetweenTheFirstAndLastStepIsConvertedToNodes)
{
    // The same step seen on edges and on nodes: each inner node value is the mean of the two edges that meet there,
    // and the end node takes the last edge's value.
    BoxMesh mesh = smallBox();
    SolverSettings settings;
    settings.timeSteps = 30;
    MonitorProperties edges = monitor("Time", "Full", "Vector", "Edge"),
                      nodes = monitor("Time", "Full", "Vector", "Node");
    edges.timeStep = nodes.timeStep = 12;
    const std::unique_ptr<SimulationRun> run = setupSimulation({mesh, settings, {pulse()}, {edges, nodes}});
    run->run();
    auto& onEdges = dynamic_cast<ResultSinkVector3DComplexSum&>(run->pipelines[1]->getSink());
    auto& onNodes = dynamic_cast<ResultSinkVector3DComplexSum&>(run->pipelines[2]->getSink());
    onEdges.postProcess();
    onNodes.postProcess();
    ASSERT_TRUE(onEdges.sum && onNodes.sum);
    const uint64_t nx = 9, ny = 7, nz = 6;
    const auto at = [&](uint64_t x, uint64_t y, uint64_t z) { return x + nx * (y + ny * z); };
    double largest = 0;
    for (uint64_t z = 0; z < nz; ++z) {
        for (uint64_t y = 0; y < ny; ++y) {
            for (uint64_t x = 0; x < nx; ++x) {
                const double* e = onEdges.sum->y.data();
                const double expected = y == 0        ? e[at(x, 0, z)]
                                        : y + 1 == ny ? e[at(x, y - 1, z)]
                                                      : 0.5 * (e[at(x, y, z)] + e[at(x, y - 1, z)]);
                EXPECT_DOUBLE_EQ(onNodes.sum->y[at(x, y, z)], expected) << x << "," << y << "," << z;
                largest = std::max(largest, std::abs(expected));
            }
        }
    }
    EXPECT_GT(largest, 0);
}
