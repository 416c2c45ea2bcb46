#include "BoxMesh.h"

#include "TimeDomainService/Grid/CpuInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

using namespace bv::fittd;
using namespace bv::fittd::test;

namespace {

constexpr double lightSpeed = 299792458.0;

/// TE101 of an a x b x d box: c/2 sqrt(1/a^2 + 1/d^2).
double te101(double a, double d)
{
    return lightSpeed / 2 * std::sqrt(1 / (a * a) + 1 / (d * d));
}

const double exact = te101(24e-3, 20e-3); // 9.756 GHz

/// Cells of 2 mm and 1.5 mm in x, of 1.25 mm and 2.2 mm in z.
BoxMesh gradedCavity()
{
    std::vector<double> x = BoxMesh::uniform(0, 12, 6), z = BoxMesh::uniform(0, 10, 8);
    for (const double line : BoxMesh::uniform(12, 24, 8))
        if (line > 12)
            x.push_back(line);
    for (const double line : BoxMesh::uniform(10, 20, 5))
        if (line > 10)
            z.push_back(line);
    return BoxMesh({x, BoxMesh::uniform(0, 16, 8), z}, 1e-3);
}

double ring(BoxMesh mesh, int steps = 20000)
{
    const CavityRun run = ringCavity(mesh, steps);
    return strongestLine(run, 8e9, 11.5e9, 2000);
}

} // namespace

TEST(Cavity, RingsAtItsLowestModeOnUniformGradedAndMetreGrids)
{
    struct Case {
        const char* name;
        BoxMesh mesh;
    };
    Case cases[] = {{"2 mm cells in millimetres", cavity(2)},
                    {"2 mm cells in metres", cavity(2, 1.0)},
                    {"graded cells", gradedCavity()}};
    for (Case& c : cases) {
        const double frequency = ring(c.mesh);
        EXPECT_NEAR(frequency / exact, 1.0, 0.005) << c.name << ": " << frequency;
    }
}

TEST(Cavity, PermittivityFourHalvesTheFrequency)
{
    BoxMesh filled = cavity(2);
    filled.permittivity = [](const BoxMesh::Position&) { return 4.0; };
    const double vacuum = ring(cavity(2));
    const double dielectric = strongestLine(ringCavity(filled, 20000, 0, 3.5e9, 6.5e9), 4e9, 5.75e9, 2000);
    EXPECT_NEAR(dielectric / vacuum, 0.5, 1e-3) << dielectric << " against " << vacuum;
}

TEST(Cavity, ErrorFallsFourfoldWhenTheCellsAreHalved)
{
    const double coarse = ring(cavity(2)) - exact;
    const double fine = ring(cavity(1), 40000) - exact;
    ASSERT_NE(fine, 0);
    EXPECT_GT(coarse / fine, 3.0) << coarse << " and " << fine;
    EXPECT_LT(coarse / fine, 5.0) << coarse << " and " << fine;
}

TEST(Cavity, RingsAtTheSameFrequencyWhetherStepsGoThroughTheGridOneByOneOrAsWavefronts)
{
    // The monitor samples every step, inside the wavefronts.
    BoxMesh enclosed({BoxMesh::uniform(0, 24, 12), BoxMesh::uniform(0, 16, 8), BoxMesh::uniform(0, 30, 15)}, 1e-3);
    enclosed.metal = [](const BoxMesh::Position& p) { return p[2] > 20; };
    struct Case {
        const char* name;
        BoxMesh mesh;
    };
    Case cases[] = {{"graded cells", gradedCavity()}, {"metal above", enclosed}};
    for (Case& c : cases) {
        for (const int width : {64, CpuInfo::instance().getVectorWidth()}) {
            const CavityRun single = ringCavity(c.mesh, 12000, width, 7e9, 13e9, 1, 1);
            const CavityRun blocked = ringCavity(c.mesh, 12000, width, 7e9, 13e9, 1, 8);
            ASSERT_GE(single.samples.size(), 12000u) << c.name;
            EXPECT_EQ(single.passes, 12000u) << c.name;
            EXPECT_LT(blocked.passes, 12000u / 4) << c.name;
            EXPECT_EQ(single.samples, blocked.samples) << c.name << ", width " << width;
            const double one = strongestLine(single, 8e9, 11.5e9, 500);
            const double wavefront = strongestLine(blocked, 8e9, 11.5e9, 500);
            EXPECT_EQ(one, wavefront) << c.name << ", width " << width;
            EXPECT_NEAR(wavefront / exact, 1.0, 0.005) << c.name << ", width " << width << ": " << wavefront;
        }
    }
}

TEST(Cavity, MetalInsideBoundsTheCavityItEncloses)
{
    // A 30 mm box whose upper 10 mm are metal rings like the 20 mm cavity below it.
    BoxMesh mesh({BoxMesh::uniform(0, 24, 12), BoxMesh::uniform(0, 16, 8), BoxMesh::uniform(0, 30, 15)}, 1e-3);
    mesh.metal = [](const BoxMesh::Position& p) { return p[2] > 20; };
    const double frequency = ring(mesh);
    EXPECT_NEAR(frequency / exact, 1.0, 0.005) << frequency;
}

TEST(Cavity, WallsInsideTheMeshBoundItOnWhicheverSideTheyLie)
{
    // The 24 x 16 x 20 mm cavity with 4 mm of metal beyond the sides named, on 2 mm cells. Each wall on a low side
    // used to act as a magnetic wall half a cell inside.
    struct Case {
        const char* sides; // of "xXyYzZ": x the low x side, X the high one
    };
    const Case cases[] = {{"x"}, {"X"}, {"y"}, {"Y"}, {"z"}, {"Z"}, {"xyz"}, {"xXyYzZ"}, {"xZ"}};
    for (const Case& c : cases) {
        const std::string sides = c.sides;
        std::array<std::vector<double>, 3> lines;
        const double size[] = {24, 16, 20};
        for (int d = 0; d < 3; ++d) {
            const bool low = sides.find("xyz"[d]) != std::string::npos,
                       high = sides.find("XYZ"[d]) != std::string::npos;
            const double from = low ? -4 : 0, to = size[d] + (high ? 4 : 0);
            lines[d] = BoxMesh::uniform(from, to, static_cast<int>(std::lround((to - from) / 2)));
        }
        BoxMesh mesh(lines, 1e-3);
        mesh.metal = [](const BoxMesh::Position& p) {
            return p[0] < 0 || p[0] > 24 || p[1] < 0 || p[1] > 16 || p[2] < 0 || p[2] > 20;
        };
        // The port and the monitor sit at the centre node of the grid, off the cavity's centre where walls are on one
        // side only; the mode has Ey there all the same.
        const double frequency = ring(mesh);
        EXPECT_NEAR(frequency / exact, 1.0, 0.005) << "walls beyond " << c.sides << ": " << frequency;
    }
}

TEST(Cavity, TwentyThousandStepsStayBounded)
{
    BoxMesh mesh = gradedCavity();
    mesh.permittivity = [](const BoxMesh::Position& p) { return p[0] < 10 ? 2.5 : 1.0; };
    const CavityRun run = ringCavity(mesh, 20000);
    ASSERT_EQ(run.samples.size(), 20000u);
    const auto peak = [&](size_t from, size_t to) {
        double largest = 0;
        for (size_t k = from; k < to; ++k) {
            EXPECT_TRUE(std::isfinite(run.samples[k])) << k;
            largest = std::max(largest, std::abs(run.samples[k]));
        }
        return largest;
    };
    const double early = peak(2000, 7000), late = peak(15000, 20000);
    EXPECT_GT(early, 0);
    EXPECT_LT(late, 1.5 * early);
}

namespace {

/// The cavity of 2 mm cells, excited by a pulse of 7 to 13 GHz for `steps` steps, with the transform of the electric
/// field on every node at `frequency`; the transform is post-processed.
std::unique_ptr<SimulationRun> runTransforming(int32_t steps, double frequency)
{
    BoxMesh mesh = cavity(2);
    SolverSettings settings;
    settings.timeSteps = steps;
    settings.vectorisationWidth = CpuInfo::instance().getVectorWidth();
    PortProperties port("Port", "E-Field", "Y-Axis", "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.minimumFrequency.valueInHz = 7e9;
    port.signal.maximumFrequency.valueInHz = 13e9;
    MonitorProperties monitor;
    monitor.name = "Monitors/Field";
    monitor.domain = "Frequency";
    monitor.fieldComponent = "Electric";
    monitor.geometry = "Node";
    monitor.observedVolume = "Full";
    monitor.quantity = "Vector";
    monitor.samplingRate = 2;
    monitor.filterFrequency = {frequency / 1e9, frequency, "GHz"};
    std::unique_ptr<SimulationRun> run = setupSimulation({mesh, settings, {port}, {monitor}});
    run->run();
    dynamic_cast<ResultSinkVector3DComplexSum&>(run->pipelines.back()->getSink()).postProcess();
    return run;
}

ResultSinkVector3DComplexSum& transformOf(const SimulationRun& run)
{
    return dynamic_cast<ResultSinkVector3DComplexSum&>(run.pipelines.back()->getSink());
}

} // namespace

TEST(Cavity, TransformedFieldAtResonanceHasTheShapeOfTheMode)
{
    const std::unique_ptr<SimulationRun> run = runTransforming(12000, ring(cavity(2)));
    const ResultSinkVector3DComplexSum& sink = transformOf(*run);
    ASSERT_TRUE(sink.sum);

    // |Ey| against |sin(pi x / a) sin(pi z / d)| on every node: their correlation, and the other components' share.
    const uint64_t nx = 13, ny = 9, nz = 11, n = nx * ny * nz;
    ASSERT_EQ(sink.sum->count, n);
    double product = 0, field = 0, mode = 0, others = 0;
    for (uint64_t z = 0; z < nz; ++z) {
        for (uint64_t y = 0; y < ny; ++y) {
            for (uint64_t x = 0; x < nx; ++x) {
                const uint64_t i = x + nx * (y + ny * z);
                const double magnitude = std::hypot(sink.sum->y[i], sink.sum->y[n + i]);
                const double expected =
                    std::abs(std::sin(std::numbers::pi * x / 12) * std::sin(std::numbers::pi * z / 10));
                product += magnitude * expected;
                field += magnitude * magnitude;
                mode += expected * expected;
                others += std::pow(std::hypot(sink.sum->x[i], sink.sum->x[n + i]), 2) +
                          std::pow(std::hypot(sink.sum->z[i], sink.sum->z[n + i]), 2);
            }
        }
    }
    EXPECT_GT(product / std::sqrt(field * mode), 0.99);
    EXPECT_LT(others, 0.01 * field);
}

TEST(Cavity, AFieldTransformOutsideTheSignalsBandIsNotStoredAndSaysWhy)
{
    // The pulse exp(-a t^2) cos(2 pi fc t) of 7 to 13 GHz has the spectrum exp(-pi^2 (f - fc)^2 / a), with a chosen so
    // that it falls to 1e-5 at the band's edges: at 40 GHz it is e^-1151, and the transform holds only what the
    // pulse's start and its float samples leave.
    const auto transformAt = [](double frequency) {
        return transformOf(*runTransforming(1500, frequency)).undefinedWarning("Monitors/Field");
    };
    EXPECT_EQ(transformAt(10e9), "");
    EXPECT_EQ(transformAt(40e9), "WARNING: Monitors/Field is not stored: it is undefined at 40 GHz, since the spectrum "
                                 "of the excitation is 0 there.");
}

namespace {

/// The lowest TE10 resonance of the box with permittivity `epsilon` below the height h and vacuum above it: Ey and its
/// derivative in z are continuous at the interface, kz1 cot(kz1 h) + kz2 cot(kz2 (d - h)) = 0, where a vacuum
/// part below cut-off decays as sinh and its cot becomes coth.
double layeredTe101(double a, double d, double h, double epsilon)
{
    const double kx = std::numbers::pi / a;
    const auto balance = [&](double f) {
        const double k0 = 2 * std::numbers::pi * f / lightSpeed;
        const double kz1 = std::sqrt(epsilon * k0 * k0 - kx * kx), rest = k0 * k0 - kx * kx;
        const double upper = rest >= 0 ? std::sqrt(rest) / std::tan(std::sqrt(rest) * (d - h))
                                       : std::sqrt(-rest) / std::tanh(std::sqrt(-rest) * (d - h));
        return kz1 / std::tan(kz1 * h) + upper;
    };
    // From the filled box's frequency up, the balance falls through 0 at the lowest mode.
    double low = te101(a, d) / std::sqrt(epsilon) * 1.001, high = te101(a, d) * 0.999;
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (low + high);
        (balance(middle) > 0 ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

} // namespace

TEST(Cavity, HalfFilledBoxMatchesItsTranscendentalEquation)
{
    BoxMesh mesh = cavity(1);
    mesh.permittivity = [](const BoxMesh::Position& p) { return p[2] < 10 ? 4.0 : 1.0; };
    const double expected = layeredTe101(24e-3, 20e-3, 10e-3, 4.0);
    const double found = strongestLine(ringCavity(mesh, 40000, 0, 4e9, 10e9), 0.8 * expected, 1.2 * expected, 4000);
    EXPECT_NEAR(found / expected, 1.0, 0.005) << found << " against " << expected;
}
