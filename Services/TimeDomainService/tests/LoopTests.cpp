#include "BoxMesh.h"

#include "TimeDomainService/Grid/CpuInfo.h"
#include "TimeDomainService/Setup/BoundedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace bv::fittd;
using namespace bv::fittd::test;

namespace {

/// An odd-sized graded box, half dielectric, with a metal block: every stencil and row end is exercised.
BoxMesh awkwardBox()
{
    std::vector<double> x = BoxMesh::uniform(0, 10, 10);
    for (const double line : BoxMesh::uniform(10, 22, 10))
        if (line > 10)
            x.push_back(line);
    BoxMesh mesh({x, BoxMesh::uniform(0, 13, 13), BoxMesh::uniform(0, 11, 9)}, 1e-3);
    mesh.permittivity = [](const BoxMesh::Position& p) { return p[1] < 6 ? 3.0 : 1.0; };
    mesh.metal = [](const BoxMesh::Position& p) { return p[0] > 14 && p[0] < 17 && p[2] > 4 && p[2] < 7; };
    return mesh;
}

/// Two ports on the row y = 6 of the plane z = 4, an electric one at x = 5 and a magnetic one at x = 12, or, on a grid
/// too narrow for them, Ex and Hy ports at x = 1, which excite the modes that do not vary along x: the other
/// components must vanish on the narrow walls, and their modes lie far above the band of the pulse.
std::unique_ptr<SimulationRun> prepare(BoxMesh& mesh, int width, int steps, int depth)
{
    const bool narrow = mesh.getLinesX() < 14;
    SolverSettings settings;
    settings.timeSteps = steps;
    settings.vectorisationWidth = width;
    std::vector<PortProperties> ports;
    for (const auto& [target, axis, x] : {std::tuple{"E-Field", narrow ? "X-Axis" : "Z-Axis", narrow ? 1 : 5},
                                          std::tuple{"H-Field", narrow ? "Y-Axis" : "X-Axis", narrow ? 1 : 12}}) {
        PortProperties port(std::string("Port") + target, target, axis, "Signal");
        port.signal.excitationType = "Sinusoidal-Gauss";
        port.signal.minimumFrequency.valueInHz = 2e9;
        port.signal.maximumFrequency.valueInHz = 30e9;
        port.setCoordinates(x, 6, 4);
        ports.push_back(port);
    }
    auto run = setupSimulation({mesh, settings, ports, {}});
    run->wavefrontDepth = depth;
    return run;
}

std::vector<int> availableWidths()
{
    std::vector<int> widths{64};
    if (CpuInfo::instance().canRunAvx2())
        widths.push_back(256);
    if (CpuInfo::instance().canRunAvx512())
        widths.push_back(512);
    return widths;
}

} // namespace

TEST(UpdateLoops, VectorVariantsMatchThePlainLoopAndLeaveThePaddingZero)
{
    // With eight lanes: rows of three vectors (21 nodes along x), of one (4 nodes), of two whose second holds only the
    // last node, which no update writes (9 nodes), and of three whose last holds one node to write (18 nodes).
    std::vector<BoxMesh> meshes{awkwardBox()};
    for (const int cells : {3, 8, 17}) {
        BoxMesh& narrow = meshes.emplace_back(
            std::array{BoxMesh::uniform(0, cells, cells), BoxMesh::uniform(0, 13, 13), BoxMesh::uniform(0, 11, 9)},
            1e-3);
        narrow.permittivity = [](const BoxMesh::Position& p) { return p[1] < 6 ? 3.0 : 1.0; };
    }
    for (BoxMesh& mesh : meshes) {
        const auto plain = prepare(mesh, 64, 400, 1);
        plain->run();
        const Grid3D& reference = plain->loop->getGrid();
        for (const int width : availableWidths()) {
            const auto vector = prepare(mesh, width, 400, 1);
            vector->run();
            const Grid3D& grid = vector->loop->getGrid();
            EXPECT_EQ(grid.alignment.alignment, width);
            std::array<float, 6> largest{}, difference{};
            for (int c = 0; c < 6; ++c) {
                const auto component = static_cast<FieldComponent>(c);
                const float* expected = plain->loop->getFields().get(component);
                const float* found = vector->loop->getFields().get(component);
                for (uint64_t z = 0; z < grid.nz; ++z) {
                    for (uint64_t y = 0; y < grid.ny; ++y) {
                        for (uint64_t x = 0; x < grid.rowLength(); ++x) {
                            const float value = found[grid.paddedIndex(x, y, z)];
                            if (x >= grid.nx) {
                                ASSERT_EQ(value, 0.0f)
                                    << width << " padding of component " << c << ", " << mesh.getLinesX() << " nodes";
                                continue;
                            }
                            const float wanted = expected[reference.paddedIndex(x, y, z)];
                            largest[c] = std::max(largest[c], std::abs(wanted));
                            difference[c] = std::max(difference[c], std::abs(value - wanted));
                        }
                    }
                }
            }
            // The narrow grids hold only Ex, Hy and Hz of their modes; the other components are the rounding noise of
            // either loop, so they are held to the largest value of their field.
            const bool narrow = mesh.getLinesX() < 14;
            for (int c = 0; c < 6; ++c) {
                const float* field = largest.data() + (c < 3 ? 0 : 3);
                const float scale = narrow ? *std::max_element(field, field + 3) : largest[c];
                EXPECT_GT(largest[c], 0) << c;
                EXPECT_LE(difference[c], 1e-4f * scale)
                    << "width " << width << ", component " << c << ", " << mesh.getLinesX() << " nodes";
            }
        }
    }
}

size_t differingValues(const FITTD3DLoop<float>& a, const FITTD3DLoop<float>& b, FieldComponent component)
{
    const float* first = a.getFields().get(component);
    const float* second = b.getFields().get(component);
    size_t differing = 0;
    for (size_t i = 0, n = a.getGrid().paddedSize(); i < n; ++i)
        differing += first[i] != second[i];
    return differing;
}

TEST(UpdateLoops, WavefrontsOfStepsGiveTheValuesOfSingleSteps)
{
    // Two ports, one of them magnetic, metal and graded lines; checks every 50 steps end wavefronts too.
    BoxMesh mesh = awkwardBox();
    for (const int width : availableWidths()) {
        const auto single = prepare(mesh, width, 300, 1);
        single->checkInterval = 50;
        single->run();
        EXPECT_EQ(single->passes, 300u);
        for (const int depth : {3, 8}) {
            const auto wavefront = prepare(mesh, width, 300, depth);
            wavefront->checkInterval = 50;
            wavefront->run();
            EXPECT_LT(wavefront->passes, 300u / depth + 8);
            EXPECT_LT(wavefront->bytesPerUpdate(), single->bytesPerUpdate() / depth * 1.2);
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(differingValues(*single->loop, *wavefront->loop, static_cast<FieldComponent>(c)), 0u)
                    << "width " << width << ", depth " << depth << ", component " << c;
        }
    }
}

TEST(UpdateLoops, WavefrontsGiveTheValuesOfWholeGridSweepsOfEachField)
{
    // Arbitrary fields where the updates change them, swept half step by half step over the whole grid and as
    // wavefronts of steps whose planes interleave the magnetic and electric rows.
    BoxMesh mesh = awkwardBox();
    for (const int width : availableWidths()) {
        const auto sweeps = prepare(mesh, width, 1, 1);
        const auto wavefront = prepare(mesh, width, 1, 1);
        const Grid3D& grid = sweeps->loop->getGrid();
        uint32_t seed = 12345;
        for (int c = 0; c < 6; ++c) {
            float* a = sweeps->loop->getFields().get(static_cast<FieldComponent>(c));
            float* b = wavefront->loop->getFields().get(static_cast<FieldComponent>(c));
            for (uint64_t z = 0; z < grid.nz; ++z)
                for (uint64_t y = 0; y < grid.ny; ++y)
                    for (uint64_t x = 0; x < grid.nx; ++x) {
                        seed = seed * 1664525u + 1013904223u;
                        const uint64_t n = grid.paddedIndex(x, y, z);
                        if (sweeps->loop->updates(c, x, y, z))
                            a[n] = b[n] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
                    }
        }
        for (int step = 0; step < 200; ++step) {
            sweeps->loop->updateMagneticField();
            sweeps->loop->updateElectricField();
        }
        for (const int depth : {1, 7, 64, 128})
            wavefront->loop->advance(depth, [](const FITTD3DLoop<float>::Block&) {});
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(differingValues(*sweeps->loop, *wavefront->loop, static_cast<FieldComponent>(c)), 0u)
                << "width " << width << ", component " << c;
    }
}

namespace {

MonitorProperties monitor(const char* name, const char* domain, const char* field, const char* volume,
                          const char* quantity, const char* geometry, int samplingRate = 1, int step = 0)
{
    MonitorProperties monitor;
    monitor.name = std::string("Solvers/FIT-TD1/Monitors/") + name;
    monitor.domain = domain;
    monitor.fieldComponent = field;
    monitor.observedVolume = volume;
    monitor.quantity = quantity;
    monitor.geometry = geometry;
    monitor.samplingRate = samplingRate;
    monitor.timeStep = step;
    monitor.filterFrequency.valueInHz = 9e9;
    return monitor;
}

/// Everything that the sinks of a run hold, one pipeline after the other.
std::vector<std::vector<double>> sinkValues(const SimulationRun& run)
{
    std::vector<std::vector<double>> values;
    for (const auto& pipeline : run.pipelines) {
        std::vector<double>& list = values.emplace_back();
        const auto append = [&list](const std::vector<double>& part) {
            list.insert(list.end(), part.begin(), part.end());
        };
        const ResultSink& sink = pipeline->getSink();
        if (const auto* scalar = dynamic_cast<const ResultSinkScalarAccumalating*>(&sink)) {
            append(scalar->times);
            append(scalar->values);
        } else if (const auto* vector = dynamic_cast<const ResultSinkVector3DAccumalating*>(&sink)) {
            for (const auto* part : {&vector->times, &vector->xValues, &vector->yValues, &vector->zValues})
                append(*part);
        } else if (const auto* sum = dynamic_cast<const ResultSinkScalarComplexSum*>(&sink)) {
            if (sum->sum)
                append(sum->sum->values);
        } else if (const auto* field = dynamic_cast<const ResultSinkVector3DComplexSum*>(&sink)) {
            if (field->sum)
                for (const auto* part : {&field->sum->x, &field->sum->y, &field->sum->z})
                    append(*part);
        }
    }
    return values;
}

} // namespace

TEST(UpdateLoops, WavefrontsWithMonitorsSourcesAndFieldDumpsGiveTheValuesOfSingleSteps)
{
    // Monitors that sample every step and every third, field transforms over the whole grid and a snapshot of it,
    // and ports on other rows and planes than the monitors, one of them on the last magnetic row and plane: in
    // wavefronts of steps with and without tiles of rows (of sizes that put tile edges next to the ports and the
    // monitors), the fields and every sample are those of single steps, and the steps still go through the grid
    // several at a time.
    BoxMesh mesh = awkwardBox();
    const auto port = [](const char* target, const char* axis, uint64_t x, uint64_t y, uint64_t z) {
        PortProperties port(std::string("Port") + target + axis, target, axis, "Signal");
        port.signal.excitationType = "Sinusoidal-Gauss";
        port.signal.minimumFrequency.valueInHz = 2e9;
        port.signal.maximumFrequency.valueInHz = 30e9;
        port.setCoordinates(x, y, z);
        return port;
    };
    struct Case {
        const char* name;
        std::vector<PortProperties> ports;
        std::vector<MonitorProperties> monitors;
    };
    const Case cases[] = {
        {"time monitors",
         {port("E-Field", "Z-Axis", 5, 3, 2), port("H-Field", "X-Axis", 12, 12, 8), port("H-Field", "Z-Axis", 9, 6, 3)},
         {monitor("Ey", "Time", "Electric", "Center-Point", "Y", "Edge"),
          monitor("H", "Time", "Magnetic", "Center-Point", "Vector", "Node"),
          monitor("Hz", "Time", "Magnetic", "Center-Point", "Z", "Edge", 3),
          monitor("Snapshot", "Time", "Electric", "Full", "Vector", "Node", 1, 137)}},
        {"transforms",
         {port("H-Field", "Y-Axis", 7, 11, 8)},
         {monitor("E", "Frequency", "Electric", "Full", "Vector", "Node"),
          monitor("H", "Frequency", "Magnetic", "Full", "Vector", "Edge", 3),
          monitor("Ex", "Time", "Electric", "Center-Point", "X", "Node")}},
    };
    constexpr int steps = 300;
    for (const Case& c : cases) {
        for (const int width : availableWidths()) {
            const auto run = [&](int depth, int tileRows, bool inCopy = false) {
                SolverSettings settings;
                settings.timeSteps = steps;
                settings.vectorisationWidth = width;
                auto simulation = setupSimulation({mesh, settings, c.ports, c.monitors});
                simulation->wavefrontDepth = depth;
                simulation->tileRows = tileRows;
                if (inCopy)
                    runBounded(*simulation);
                else
                    simulation->run();
                return simulation;
            };
            const auto single = run(1, 0);
            EXPECT_EQ(single->passes, static_cast<uint64_t>(steps));
            const std::vector<std::vector<double>> expected = sinkValues(*single);
            for (const auto& [depth, tileRows] : {std::pair{3, 0}, std::pair{8, 0}, std::pair{8, 5}, std::pair{4, 3}}) {
                const auto blocked = run(depth, tileRows);
                const std::string where = std::string(c.name) + ", width " + std::to_string(width) + ", depth " +
                                          std::to_string(depth) + ", tiles of " + std::to_string(tileRows);
                // The checks every 128 steps and the snapshot end wavefronts too.
                EXPECT_LE(blocked->passes, static_cast<uint64_t>(steps / depth + 4)) << where;
                for (int component = 0; component < 6; ++component)
                    EXPECT_EQ(differingValues(*single->loop, *blocked->loop, static_cast<FieldComponent>(component)),
                              0u)
                        << where << ", component " << component;
                const std::vector<std::vector<double>> found = sinkValues(*blocked);
                ASSERT_EQ(found.size(), expected.size()) << where;
                for (size_t p = 0; p < expected.size(); ++p) {
                    EXPECT_FALSE(expected[p].empty()) << where << ", pipeline " << p;
                    EXPECT_EQ(found[p], expected[p]) << where << ", pipeline " << p;
                }
            }
            // Stepped in a copy of this process, as the service steps, the run leaves every sample and sum as here.
            const auto here = run(8, 5), copied = run(8, 5, true);
            EXPECT_EQ(copied->passes, here->passes) << c.name << ", width " << width;
            EXPECT_EQ(sinkValues(*copied), sinkValues(*here)) << c.name << ", width " << width;
        }
    }
}

TEST(UpdateLoops, AllMetalLeavesNothingToStepWith)
{
    BoxMesh mesh({BoxMesh::uniform(0, 4, 4), BoxMesh::uniform(0, 4, 4), BoxMesh::uniform(0, 4, 4)}, 1e-3);
    mesh.permittivity = [](const BoxMesh::Position&) { return 0.0; };
    SolverSettings settings;
    settings.timeSteps = 10;
    PortProperties port("Port", "E-Field", "X-Axis", "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.maximumFrequency.valueInHz = 1e9;
    try {
        setupSimulation({mesh, settings, {port}, {}});
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "All nodes are either PEC or PMC elements");
    }
}
