#include "BoxMesh.h"

#include "TimeDomainService/Grid/CpuInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <utility>

using namespace bv::fittd;
using namespace bv::fittd::test;

namespace {

PortProperties stepPulse(const char* axis = "Y-Axis", double fmin = 7e9, double fmax = 13e9)
{
    PortProperties port("Solvers/FIT-TD1/Ports/Port0", "E-Field", axis, "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.minimumFrequency.valueInHz = fmin;
    port.signal.maximumFrequency.valueInHz = fmax;
    return port;
}

std::unique_ptr<SimulationRun> prepareSteps(BoxMesh& mesh, int steps, int width = 0)
{
    SolverSettings settings;
    settings.timeSteps = steps;
    settings.vectorisationWidth = width ? width : CpuInfo::instance().getVectorWidth();
    const std::vector<PortProperties> ports{stepPulse()};
    return setupSimulation({mesh, settings, ports, {}});
}

/// Lines from `from` to `to` whose steps grow geometrically by `ratio` from `first`, the last one cut to fit.
std::vector<double> growingLines(double from, double to, double first, double ratio)
{
    std::vector<double> lines{from};
    for (double step = first; lines.back() + step < to - 0.3 * step; step *= ratio)
        lines.push_back(lines.back() + step);
    lines.push_back(to);
    return lines;
}

BoxMesh gradedBox()
{
    // Steps from 0.4 mm to more than 2 mm, in x from the low side, in z from both.
    std::vector<double> z = growingLines(0, 10, 0.4, 1.5), upper = growingLines(0, 10, 0.4, 1.5);
    for (auto line = upper.rbegin() + 1; line != upper.rend(); ++line)
        z.push_back(20 - *line);
    return BoxMesh({growingLines(0, 24, 0.4, 1.4), BoxMesh::uniform(0, 16, 8), z}, 1e-3);
}

/// The energy that the leapfrog steps keep exactly: (1/2) e.Me e at step n plus (1/2) h(n - 1/2).Mm h(n + 1/2),
/// from the loop's own weighting, with a.M b = ((a + b)/2).M((a + b)/2) - ((a - b)/2).M((a - b)/2). One more step
/// is taken.
double invariantEnergy(FITTD3DLoop<float>& loop)
{
    FieldArrays& f = loop.getFields();
    const size_t n = loop.getGrid().paddedSize();
    AlignedArray* magnetic[] = {&f.Hx, &f.Hy, &f.Hz};
    AlignedArray* electric[] = {&f.Ex, &f.Ey, &f.Ez};
    std::vector<std::vector<float>> before(3), e(3), after(3);
    for (int c = 0; c < 3; ++c) {
        before[c].assign(magnetic[c]->data(), magnetic[c]->data() + n);
        e[c].assign(electric[c]->data(), electric[c]->data() + n);
    }
    loop.updateMagneticField();
    for (int c = 0; c < 3; ++c)
        after[c].assign(magnetic[c]->data(), magnetic[c]->data() + n);
    const auto energyOf = [&](float sign) {
        for (int c = 0; c < 3; ++c) {
            for (size_t i = 0; i < n; ++i)
                (*magnetic[c])[i] = 0.5f * (after[c][i] + sign * before[c][i]);
        }
        return loop.energy().joules;
    };
    const double mixed = energyOf(1) - energyOf(-1);
    // The electric part alone: with H = 0, energy() counts only E.
    for (int c = 0; c < 3; ++c)
        std::fill(magnetic[c]->data(), magnetic[c]->data() + n, 0.0f);
    const double electricPart = loop.energy().joules;
    for (int c = 0; c < 3; ++c)
        std::copy(after[c].begin(), after[c].end(), magnetic[c]->data());
    loop.updateElectricField();
    return electricPart + mixed;
}

/// The lowest and highest conserved energy seen after each of `blocks` runs of `steps` free steps.
std::pair<double, double> energyRange(FITTD3DLoop<float>& loop, double start, int blocks, int steps)
{
    double lowest = start, highest = start;
    for (int block = 0; block < blocks; ++block) {
        for (int step = 0; step < steps; ++step) {
            loop.updateMagneticField();
            loop.updateElectricField();
        }
        const double energy = invariantEnergy(loop);
        lowest = std::min(lowest, energy);
        highest = std::max(highest, energy);
    }
    return {lowest, highest};
}

} // namespace

TEST(Stability, TheTimeStepHoldsOnGradedGridsAndIsTheFamiliarOneOnUniformGrids)
{
    // The largest eigenvalue of one leapfrog step's curl-curl, by power iteration with the loop's own updates: with
    // H = 0, one magnetic and one electric update of E give E - K E, and leapfrog is stable while K stays below 4.
    struct Case {
        const char* name;
        BoxMesh mesh;
        double lowest;
    };
    BoxMesh metalInside = gradedBox();
    // The smallest cells lie in the metal, which the step still allows for.
    metalInside.metal = [](const BoxMesh::Position& p) { return p[0] < 1.5 || (p[2] > 8 && p[2] < 12 && p[1] < 6); };
    Case cases[] = {
        {"uniform",
         BoxMesh({BoxMesh::uniform(0, 12, 12), BoxMesh::uniform(0, 9, 9), BoxMesh::uniform(0, 10, 10)}, 1e-3), 3.5},
        {"graded", gradedBox(), 2.0},
        {"graded with metal", metalInside, 1.0},
    };
    for (Case& c : cases) {
        for (const int width : {64, CpuInfo::instance().getVectorWidth()}) {
            const auto run = prepareSteps(c.mesh, 1, width);
            FITTD3DLoop<float>& loop = *run->loop;
            FieldArrays& f = loop.getFields();
            const size_t n = loop.getGrid().paddedSize();
            std::mt19937 random(7);
            std::uniform_real_distribution<float> uniform(-1, 1);
            for (AlignedArray* e : {&f.Ex, &f.Ey, &f.Ez})
                for (size_t i = 0; i < n; ++i)
                    (*e)[i] = uniform(random);
            double eigenvalue = 0;
            for (int iteration = 0; iteration < 400; ++iteration) {
                double before = 0, after = 0;
                for (AlignedArray* a : {&f.Ex, &f.Ey, &f.Ez})
                    for (size_t i = 0; i < n; ++i)
                        before += static_cast<double>((*a)[i]) * (*a)[i];
                loop.updateMagneticField();
                for (AlignedArray* a : {&f.Ex, &f.Ey, &f.Ez})
                    std::fill(a->data(), a->data() + n, 0.0f);
                loop.updateElectricField();
                for (AlignedArray* h : {&f.Hx, &f.Hy, &f.Hz})
                    std::fill(h->data(), h->data() + n, 0.0f);
                // E now holds -K e; normalise it back.
                for (AlignedArray* a : {&f.Ex, &f.Ey, &f.Ez})
                    for (size_t i = 0; i < n; ++i)
                        after += static_cast<double>((*a)[i]) * (*a)[i];
                eigenvalue = std::sqrt(after / before);
                const float scale = static_cast<float>(1 / std::sqrt(after));
                for (AlignedArray* a : {&f.Ex, &f.Ey, &f.Ez})
                    for (size_t i = 0; i < n; ++i)
                        (*a)[i] *= scale;
            }
            EXPECT_LT(eigenvalue, 4.0) << c.name << ", width " << width;
            // Not needlessly small: the step stays near what the grid allows.
            EXPECT_GT(eigenvalue, c.lowest) << c.name << ", width " << width;
        }
    }
}

TEST(Stability, TwoHundredThousandStepsKeepTheFieldEnergyOfAClosedCavity)
{
    struct Case {
        const char* name;
        BoxMesh mesh;
    };
    BoxMesh walls({BoxMesh::uniform(-4, 28, 16), BoxMesh::uniform(-2, 18, 10), BoxMesh::uniform(-4, 24, 14)}, 1e-3);
    walls.metal = [](const BoxMesh::Position& p) {
        return p[0] < 0 || p[0] > 24 || p[1] < 0 || p[1] > 16 || p[2] < 0 || p[2] > 20;
    };
    BoxMesh graded = gradedBox();
    graded.permittivity = [](const BoxMesh::Position& p) { return p[0] < 10 ? 2.5 : 1.0; };
    Case cases[] = {{"uniform cells, walls inside the mesh", walls}, {"graded cells, half dielectric", graded}};
    for (Case& c : cases) {
        // The pulse has ended after 3000 steps; the first run checks its fields as it goes.
        const auto run = prepareSteps(c.mesh, 3000);
        ASSERT_LT(run->ports.front()->getEndTime(), 3000 * run->loop->getTimeStep());
        run->run();
        FITTD3DLoop<float>& loop = *run->loop;
        const double start = invariantEnergy(loop);
        ASSERT_GT(start, 0) << c.name;
        const auto [lowest, highest] = energyRange(loop, start, 20, 10000);
        EXPECT_GT(lowest, 0.99 * start) << c.name;
        EXPECT_LT(highest, 1.01 * start) << c.name;
        const FITTD3DLoop<float>::Energy plain = loop.energy();
        EXPECT_TRUE(plain.finite) << c.name;
        // The energy that the run checks, with H half a step behind E, swings by about omega dt / 2 around the kept
        // one (11 % here): far from the factor of 2 that stops a run.
        EXPECT_NEAR(plain.joules / start, 1.0, 0.25) << c.name;
    }
}

TEST(Stability, ARunThatDivergesStopsAndSaysAtWhichStep)
{
    struct Case {
        const char* name;
        std::function<void(SimulationRun&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"a time step 1.4 times the stable one",
         [](SimulationRun& run) {
             // Both halves of each step scale with the step: doubling the magnetic ones is a step sqrt(2) as long.
             CurlCoefficients3D& set = run.loop->getMagneticSet();
             const size_t n = run.loop->getGrid().paddedSize();
             for (AlignedArray* a :
                  {&set.coeffXY, &set.coeffXZ, &set.coeffYX, &set.coeffYZ, &set.coeffZX, &set.coeffZY})
                 for (size_t i = 0; i < n; ++i)
                     (*a)[i] *= 2;
             set.uniformRows.clear();
         },
         "became infinite or not a number between step"},
        {"a field value that is not a number",
         [](SimulationRun& run) {
             const Grid3D& grid = run.loop->getGrid();
             run.loop->getFields().Hz[grid.paddedIndex(3, 3, 3)] = std::nanf("");
         },
         "became infinite or not a number between step 1 and step 128 of 20000"},
        {"energy that grows after the pulse",
         [](SimulationRun& run) {
             // A port that keeps adding after its pulse has, for the run, ended.
             struct Late : PortSinusGaussian<float> {
                 using PortSinusGaussian<float>::PortSinusGaussian;
                 float getSignalValue(float time) const override { return time > 4e-10f ? 1.0f : 0.0f; }
             };
             const Port<float>& old = *run.ports.front();
             run.ports.front() = std::make_unique<Late>(old.name, old.signalName, old.target, old.axis,
                                                        PortLocation{old.x, old.y, old.z, old.index}, 7e9, 13e9);
         },
         "field energy grew from "},
    };
    for (const Case& c : cases) {
        BoxMesh mesh({BoxMesh::uniform(0, 24, 12), BoxMesh::uniform(0, 16, 8), BoxMesh::uniform(0, 20, 10)}, 1e-3);
        const auto run = prepareSteps(mesh, 20000);
        c.spoil(*run);
        try {
            run->run();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RunFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos)
                << c.name << ": " << failure.what();
            EXPECT_NE(std::string(failure.what()).find("no results were stored"), std::string::npos);
            // The energies of a small cavity are some 1e-19 J: a fixed number of decimals would show them as 0.
            EXPECT_EQ(std::string(failure.what()).find(" 0.000000 J"), std::string::npos) << failure.what();
        }
    }
}

TEST(Stability, SetUpsThatNoTimeStepCanMakeStableAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(BoxMesh&)> spoil;
        PortProperties port;
        const char* message;
    };
    const Case cases[] = {
        {"a negative permittivity",
         [](BoxMesh& m) { m.permittivity = [](const BoxMesh::Position& p) { return p[0] < 4 ? -2.0 : 1.0; }; },
         stepPulse(), "relative permittivity of the x component at node 0 is -2.000000"},
        {"a permittivity that is not a number",
         [](BoxMesh& m) { m.permittivity = [](const BoxMesh::Position& p) { return p[2] > 15 ? NAN : 1.0; }; },
         stepPulse(), "is nan"},
        {"a conducting filling, which the method does not model",
         [](BoxMesh& m) { m.conductivity = [](const BoxMesh::Position&) { return 0.05; }; }, stepPulse(),
         "\"Conductivity\" of 0.05 S/m (the x component at node 0): this solver models lossless materials only"},
        {"two mesh lines in one place",
         [](BoxMesh& m) {
             m = BoxMesh(std::array<std::vector<double>, 3>{std::vector<double>{0, 2, 2, 4, 24},
                                                            BoxMesh::uniform(0, 16, 8), BoxMesh::uniform(0, 20, 10)},
                         1e-3);
         },
         stepPulse(), "mesh lines 1 and 2 along x are not in increasing order"},
        {"a port in metal",
         [](BoxMesh& m) { m.metal = [](const BoxMesh::Position& p) { return p[1] > 6 && p[1] < 10; }; }, stepPulse(),
         "excites Ey where the field is held fixed"},
        {"a port on the boundary of the grid", [](BoxMesh&) {}, stepPulse("Z-Axis"),
         "excites Ez where the field is held fixed"},
    };
    for (const Case& c : cases) {
        BoxMesh mesh({BoxMesh::uniform(0, 24, 12), BoxMesh::uniform(0, 16, 8), BoxMesh::uniform(0, 20, 10)}, 1e-3);
        c.spoil(mesh);
        PortProperties port = c.port;
        if (std::string(c.name) == "a port on the boundary of the grid")
            port.setCoordinates(6, 0, 5);
        SolverSettings settings;
        settings.timeSteps = 10;
        try {
            setupSimulation({mesh, settings, {port}, {}});
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(Stability, MetalWithSpaceOnAllItsSidesKeepsTheFieldEnergyOfTheCavity)
{
    // Each edge length in the magnetic update must be the one of the edge whose field it multiplies: were it taken
    // from the lower edge of the face, a face above or beside metal would lose its link to the free edge across it
    // while that edge still took the face's field, and around a block with free space on its sides such one-way
    // links make field energy grow at any time step.
    struct Case {
        const char* name;
        std::function<bool(const BoxMesh::Position&)> metal;
    };
    const auto within = [](const BoxMesh::Position& p, BoxMesh::Position low, BoxMesh::Position high) {
        return p[0] > low[0] && p[0] < high[0] && p[1] > low[1] && p[1] < high[1] && p[2] > low[2] && p[2] < high[2];
    };
    const Case cases[] = {
        {"a block beside the centre",
         [&](const BoxMesh::Position& p) {
             return within(p, {14, 8, 10}, {18, 12, 14});
         }},
        {"a free-standing plate one cell thick",
         [&](const BoxMesh::Position& p) {
             return within(p, {4, 2, 4}, {20, 4, 16});
         }},
        {"a post standing on the low y side",
         [&](const BoxMesh::Position& p) {
             return within(p, {16, -1, 14}, {18, 6, 16});
         }},
    };
    for (const Case& c : cases) {
        for (const int width : {64, CpuInfo::instance().getVectorWidth()}) {
            BoxMesh mesh({BoxMesh::uniform(0, 24, 12), BoxMesh::uniform(0, 16, 8), BoxMesh::uniform(0, 20, 10)}, 1e-3);
            mesh.metal = c.metal;
            const auto run = prepareSteps(mesh, 3000, width);
            ASSERT_LT(run->ports.front()->getEndTime(), 3000 * run->loop->getTimeStep());
            run->run();
            FITTD3DLoop<float>& loop = *run->loop;
            const double start = invariantEnergy(loop);
            ASSERT_GT(start, 0) << c.name;
            const auto [lowest, highest] = energyRange(loop, start, 6, 1000);
            EXPECT_GT(lowest, 0.99 * start) << c.name << ", width " << width;
            EXPECT_LT(highest, 1.01 * start) << c.name << ", width " << width;
        }
    }
}
