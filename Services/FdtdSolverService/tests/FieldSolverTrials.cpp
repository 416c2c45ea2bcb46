// The generated scripts run by the field solver itself, as the script runner would run them, and checked against
// closed forms of electromagnetics.

#include "FdtdSolverService/Script/ScriptText.h"
#include "FdtdSolverService/Script/ScriptWriter.h"
#include "FdtdSolverService/tests/Guides.h"

#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <sstream>

namespace bv::fdtd::test {

namespace {

constexpr double speedOfLight = 299792458.0;

/// Runs the script with Debian's Python, which has the field solver's packages. Returns its exit code and output.
ChildProcess::Outcome runScript(const std::filesystem::path& folder, const std::string& script)
{
    const std::filesystem::path path = folder / "input.py";
    std::ofstream(path) << script;
    ProcessOptions options;
    options.program = "/usr/bin/python3";
    options.arguments = {path.string()};
    options.workingFolder = folder;
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;
    return ChildProcess::run(options);
}

/// The largest |S11|, the largest deviation of |S21| from |exp(-gamma L)| and the largest phase deviation of S21 from
/// it in degrees, with gamma of the TE mode of cut-off wavenumber kc in a filling of relative permittivity,
/// permeability and conductivity (S/m): gamma = sqrt(mu_r (eps_r - j kappa / (omega eps0)) k0^2 - kc^2).
std::array<double, 3> compareWithTheFilledGuide(const std::filesystem::path& folder, double length, double kc,
                                                const SimulationSetup::Material& filling)
{
    const auto reflected = readColumns(folder / "s1,1");
    const auto transmitted = readColumns(folder / "s2,1");
    EXPECT_FALSE(transmitted.empty());
    EXPECT_EQ(reflected.size(), transmitted.size());
    std::array<double, 3> worst{};
    for (size_t row = 0; row < std::min(reflected.size(), transmitted.size()); ++row) {
        const double omega = 2 * std::numbers::pi * transmitted[row][0];
        const double k0 = omega / speedOfLight;
        const std::complex<double> permittivity(filling.permittivity,
                                                -filling.conductivity / (omega * 8.8541878128e-12));
        const std::complex<double> gamma = std::sqrt(filling.permeability * permittivity * k0 * k0 - kc * kc);
        const std::complex<double> expected = std::exp(std::complex<double>(0, -1) * gamma * length);
        const std::complex<double> s21(transmitted[row][1], transmitted[row][2]);
        worst[0] = std::max(worst[0], std::abs(std::complex<double>(reflected[row][1], reflected[row][2])));
        worst[1] = std::max(worst[1], std::abs(std::abs(s21) - std::abs(expected)));
        worst[2] = std::max(worst[2], std::abs(std::arg(s21 / expected)) * 180 / std::numbers::pi);
    }
    return worst;
}

/// The guide of wr90 turned so that it runs along `axis` with its broad wall along `wide`.
SimulationSetup turnedGuide(const std::filesystem::path& folder, int axis, int wide, const std::string& mode)
{
    constexpr double a = 22.86, b = 10.16, length = 60;
    SimulationSetup setup = wr90(folder, length);
    const int narrow = 3 - axis - wide;
    setup.lines[axis] = evenLines(0, length, 120);
    setup.lines[wide] = evenLines(0, a, 24);
    setup.lines[narrow] = evenLines(0, b, 5);
    setup.solver.boundaries = {"PEC", "PEC", "PEC", "PEC", "PEC", "PEC"};
    setup.solver.boundaries[2 * axis] = setup.solver.boundaries[2 * axis + 1] = "PML_8";
    for (SimulationSetup::WaveguidePort& port : setup.waveguidePorts) {
        port.mode = mode;
        for (Geometry::Node& node : port.nodes) {
            std::array<double, 3> point{}, normal{};
            point[wide] = node.getCoord(0);
            point[narrow] = node.getCoord(1);
            point[axis] = node.getCoord(2);
            normal[axis] = node.getNormal(2);
            node.setCoords(point[0], point[1], point[2]);
            node.setNormals(normal[0], normal[1], normal[2]);
        }
    }
    return setup;
}

} // namespace

TEST(FieldSolverTrials, WaveguideTransmitsWithTheClosedFormPhase)
{
    const ScratchFolder folder("fdtd-wr90");
    constexpr double length = 60, a = 22.86e-3;
    SimulationSetup setup = wr90(folder.getPath(), length);
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

    const auto rows = readColumns(folder.getPath() / "s2,1");
    ASSERT_EQ(rows.size(), 41u) << outcome.output;
    double worstMagnitude = 0, worstPhase = 0;
    for (const std::vector<double>& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const double f = row[0];
        const std::complex<double> s21(row[1], row[2]);
        const double k0 = 2 * std::numbers::pi * f / speedOfLight;
        const double beta = std::sqrt(k0 * k0 - std::pow(std::numbers::pi / a, 2));
        // The ports' reference planes are moved to the ends of the mesh, so the wave crosses all of it.
        const std::complex<double> expected = std::polar(1.0, -beta * length * 1e-3);
        worstMagnitude = std::max(worstMagnitude, std::abs(std::abs(s21) - 1));
        worstPhase = std::max(worstPhase, std::abs(std::arg(s21 / expected)) * 180 / std::numbers::pi);
    }
    EXPECT_LT(worstMagnitude, 0.01);
    EXPECT_LT(worstPhase, 3.0);
    std::cout << "WR-90: largest | |S21| - 1 | " << worstMagnitude << ", largest phase error " << worstPhase
              << " degrees\n";
}

TEST(FieldSolverTrials, ModeWithASecondIndexCouplesInAGuideAwayFromTheOrigin)
{
    // TE01 of a guide whose corner is not at the origin: its mode function varies along y, measured from the corner.
    const ScratchFolder folder("fdtd-te01");
    constexpr double x0 = 5, y0 = 3, a = 22.86, b = 17, length = 40;
    SimulationSetup setup = wr90(folder.getPath(), length);
    setup.solver.fmin = 9.4;
    setup.solver.fmax = 10.8;
    setup.solver.samples = 15;
    setup.lines = {evenLines(x0, x0 + a, 24), evenLines(y0, y0 + b, 18), evenLines(0, length, 80)};
    for (SimulationSetup::WaveguidePort& port : setup.waveguidePorts) {
        port.mode = "TE01";
        for (Geometry::Node& node : port.nodes)
            node.setCoords(x0 + node.getCoord(0) * a / 22.86, y0 + node.getCoord(1) * b / 10.16, node.getCoord(2));
    }
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

    double worstMagnitude = 0, worstPhase = 0;
    for (const std::vector<double>& row : readColumns(folder.getPath() / "s2,1")) {
        const std::complex<double> s21(row[1], row[2]);
        const double k0 = 2 * std::numbers::pi * row[0] / speedOfLight;
        const double beta = std::sqrt(k0 * k0 - std::pow(std::numbers::pi / (b * 1e-3), 2));
        worstMagnitude = std::max(worstMagnitude, std::abs(std::abs(s21) - 1));
        worstPhase = std::max(worstPhase, std::abs(std::arg(s21 / std::polar(1.0, -beta * length * 1e-3))) * 180 /
                                              std::numbers::pi);
    }
    EXPECT_LT(worstMagnitude, 0.02);
    EXPECT_LT(worstPhase, 3.0);
    std::cout << "TE01: largest | |S21| - 1 | " << worstMagnitude << ", largest phase error " << worstPhase << "\n";
}

TEST(FieldSolverTrials, FilledGuideReflectsNothingAndTakesThePhaseOfItsFilling)
{
    // The filling reaches through the ports, as a shape or as the background; the walls are the mesh's PEC faces.
    constexpr double length = 60e-3, kc = std::numbers::pi / 22.86e-3;
    const std::pair<SimulationSetup::Material, bool> cases[] = {
        {{"Materials/Glass", "Volumetric", 2.2, 1, 0, {}}, true},
        {{"Materials/Ferrite", "Volumetric", 1, 2, 0, {}}, false},
        {{"Materials/Wet", "Volumetric", 2.2, 1, 0.01, {}}, true},
    };
    for (const auto& [filling, asShape] : cases) {
        const ScratchFolder folder("fdtd-filled");
        SimulationSetup setup = wr90(folder.getPath());
        setup.solver.samples = 21;
        if (asShape) {
            setup.materials.push_back(filling);
            setup.materials.back().shapes.push_back(boxShape("Geometry/Filling", {0, 0, 0}, {22.86, 10.16, 60}));
        } else {
            setup.background = {false, filling.permittivity, filling.permeability, filling.conductivity};
        }
        const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
        ASSERT_EQ(outcome.exitCode, 0) << filling.name << outcome.output;
        const auto [reflection, magnitude, phase] = compareWithTheFilledGuide(folder.getPath(), length, kc, filling);
        EXPECT_LT(reflection, 0.02) << filling.name;
        EXPECT_LT(magnitude, 0.01) << filling.name;
        EXPECT_LT(phase, 3.0) << filling.name;
        std::cout << filling.name << ": largest |S11| " << reflection << ", | |S21| - closed form | " << magnitude
                  << ", phase error " << phase << " degrees\n";
    }
}

TEST(FieldSolverTrials, PortInAGuideFilledOnlyInPartIsRefusedSinceItsModeIsNotThatOfTheGuide)
{
    const ScratchFolder folder("fdtd-slab");
    SimulationSetup setup = wr90(folder.getPath());
    SimulationSetup::Material slab{"Materials/Glass", "Volumetric", 2.2, 1, 0, {}};
    slab.shapes.push_back(boxShape("Geometry/Slab", {0, 0, 0}, {11.43, 10.16, 60}));
    setup.materials.push_back(slab);
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("RunRefusal: Waveguide port 1 does not lie in one material that fills the guide: "
                                  "its cells meet relative permittivity 1, permeability 1, conductivity 0 S/m and "
                                  "relative permittivity 2.2, permeability 1, conductivity 0 S/m."),
              std::string::npos)
        << outcome.output;
}

TEST(FieldSolverTrials, ModeIndicesCountAlongTheCrossAxesInTheirOrderAndACutOffModeIsRefused)
{
    // A port along x has the cross axes y, z; along y: z, x; along z: x, y. TE10 runs on a guide whose broad wall lies
    // along the first, TE01 on one whose broad wall lies along the second, where TE10 is cut off.
    constexpr double length = 60e-3, kc = std::numbers::pi / 22.86e-3;
    const SimulationSetup::Material vacuum{"Materials/Vacuum", "Volumetric", 1, 1, 0, {}};
    const char* const axes = "xyz";
    for (int axis = 0; axis < 3; ++axis) {
        for (const int wide : {(axis + 1) % 3, (axis + 2) % 3}) {
            const std::string turn = std::string("along ") + axes[axis] + ", broad wall along " + axes[wide];
            const bool first = wide == (axis + 1) % 3;
            if (!first) {
                const ScratchFolder folder("fdtd-cutoff");
                const ChildProcess::Outcome refused = runScript(
                    folder.getPath(), ScriptWriter(turnedGuide(folder.getPath(), axis, wide, "TE10")).write());
                EXPECT_NE(refused.exitCode, 0) << turn;
                const std::string reason =
                    std::string("Mode TE10 of port 1 is cut off below 14.75 GHz, above the band ") +
                    "8 GHz to 12 GHz. The first index of a mode counts half waves along " + axes[3 - axis - wide] +
                    ", across 10.16 here, the second along " + axes[wide] + ", across 22.86";
                EXPECT_NE(refused.output.find("RunRefusal: " + reason), std::string::npos) << turn << refused.output;
            }
            const ScratchFolder folder("fdtd-turned");
            const SimulationSetup setup = turnedGuide(folder.getPath(), axis, wide, first ? "TE10" : "TE01");
            const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
            ASSERT_EQ(outcome.exitCode, 0) << turn << outcome.output;
            const auto [reflection, magnitude, phase] = compareWithTheFilledGuide(folder.getPath(), length, kc, vacuum);
            EXPECT_LT(reflection, 0.02) << turn;
            EXPECT_LT(magnitude, 0.01) << turn;
            EXPECT_LT(phase, 3.0) << turn;
            std::cout << "Guide " << turn << ": largest |S11| " << reflection << ", | |S21| - 1 | " << magnitude
                      << ", phase error " << phase << " degrees\n";
        }
    }
}

TEST(FieldSolverTrials, RunThatEndsBeforeItsExcitationIsRefusedNamingTheSetting)
{
    // The pulse of 8 to 12 GHz lasts 9 / (pi 2 GHz) = 1.43 ns, well over a thousand steps of this mesh.
    const ScratchFolder folder("fdtd-short");
    SimulationSetup setup = wr90(folder.getPath());
    setup.solver.maxTimesteps = 200;
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("RunRefusal: The run in run_1 ended after 200 time steps, before the "),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("\"Max. timesteps\" is 200; raise it to at least "), std::string::npos)
        << outcome.output;
    EXPECT_FALSE(std::filesystem::exists(folder.getPath() / "s2,1"));

    // Long enough for the pulse, not for its energy to fall to 1e-12: the run gives results, and says that its
    // signals were cut short.
    const ScratchFolder longer("fdtd-unsettled");
    setup = wr90(longer.getPath());
    setup.solver.maxTimesteps = 3000;
    setup.solver.energyStopLevel = 1e-12;
    const ChildProcess::Outcome unsettled = runScript(longer.getPath(), ScriptWriter(setup).write());
    ASSERT_EQ(unsettled.exitCode, 0) << unsettled.output;
    EXPECT_NE(unsettled.output.find("WARNING: The run in run_1 stopped at \"Max. timesteps\" (3000) before the "
                                    "energy in the field had fallen to its \"Energy stop level\""),
              std::string::npos)
        << unsettled.output;
    EXPECT_TRUE(std::filesystem::exists(longer.getPath() / "s2,1"));
}

TEST(FieldSolverTrials, LumpedPortOfNoResistanceShortsTheGuideAndHasNoSParameterOfItsOwn)
{
    // A 0 ohm port across the whole cross-section at z = d is a metal wall: port 1, whose reference plane is z = 0,
    // sees S11 = -exp(-2j beta d) with beta = sqrt(k0^2 - kc^2) of TE10, and nothing passes to port 2.
    const ScratchFolder folder("fdtd-shorted-guide");
    SimulationSetup setup = wr90(folder.getPath());
    constexpr double a = 22.86, b = 10.16, d = 30;
    setup.lumpedPorts = {{"Solvers/Guide/Ports/3", 3, 0, "Y", {0, a, 0, b, d, d}}};
    // A field dump may bear the name of a port's excitation, which the script once took for a second excitation.
    setup.fieldDumps.push_back({"port_excite_1", 10, 2, true, {1e10}, {}, {}, {0, 0, 15}, {a, b, 15}});
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output.find("Warning"), std::string::npos) << outcome.output;
    EXPECT_FALSE(std::filesystem::exists(folder.getPath() / "s3,1"));
    EXPECT_TRUE(std::filesystem::exists(folder.getPath() / "run_1" / "port_i_3"));
    EXPECT_TRUE(std::filesystem::exists(folder.getPath() / "run_1" / "port_excite_1_f=10000000000.000000.norm"));

    const auto reflected = readColumns(folder.getPath() / "s1,1");
    const auto transmitted = readColumns(folder.getPath() / "s2,1");
    ASSERT_EQ(reflected.size(), 41u);
    ASSERT_EQ(transmitted.size(), reflected.size());
    const double kc = std::numbers::pi / (a * 1e-3);
    double magnitude = 0, phase = 0, passed = 0;
    for (size_t row = 0; row < reflected.size(); ++row) {
        const double k0 = 2 * std::numbers::pi * reflected[row][0] / speedOfLight;
        const std::complex<double> expected =
            -std::exp(std::complex<double>(0, -2 * std::sqrt(k0 * k0 - kc * kc) * d * 1e-3));
        const std::complex<double> s11(reflected[row][1], reflected[row][2]);
        magnitude = std::max(magnitude, std::abs(std::abs(s11) - 1));
        phase = std::max(phase, std::abs(std::arg(s11 / expected)) * 180 / std::numbers::pi);
        passed = std::max(passed, std::hypot(transmitted[row][1], transmitted[row][2]));
    }
    EXPECT_LT(magnitude, 0.01);
    EXPECT_LT(phase, 2.0);
    EXPECT_LT(passed, 0.001);
    std::cout << "Shorted guide: largest | |S11| - 1 | " << magnitude << ", phase error " << phase
              << " degrees, largest |S21| " << passed << "\n";
}

TEST(FieldSolverTrials, LumpedPortsInParallelMeetTheCircuitsScatteringWhicheverWayTheirBoxesAreTyped)
{
    // Two lumped ports across one gap of 1 mm between two small metal plates, 0.5 mm apart: at 0.5 to 1.5 GHz, where
    // the plates are a hundredth of a wavelength, they are two resistors in parallel. With port 1 of 50 ohm and
    // port 2 of 100 ohm, each referred to its own resistance, S11 = (100 - 50) / (100 + 50) = 1/3 and
    // S21 = 2 sqrt(50 * 100) / (50 + 100) = 0.9428, both real. Port 2's box is typed from its top down, and the
    // pair lies off the centre of the box, along each axis in turn.
    constexpr double expectedReflection = 1.0 / 3, expectedTransmission = 2 * std::sqrt(5000.0) / 150;
    for (int axis = 0; axis < 3; ++axis) {
        const ScratchFolder folder("fdtd-parallel-ports");
        SimulationSetup setup;
        setup.workingFolder = folder.getPath();
        setup.units = {1e-3, 1e9, 1e-9, "GHz", "ns"};
        setup.solver.fmin = 0.5;
        setup.solver.fmax = 1.5;
        setup.solver.samples = 11;
        setup.solver.maxTimesteps = 20000;
        setup.solver.boundaries = {"MUR", "MUR", "MUR", "MUR", "MUR", "MUR"};
        setup.mesh = {true, "Electromagnetics (HF)", 1.5};
        setup.lines = {evenLines(-5, 5, 20), evenLines(-5, 5, 20), evenLines(-5, 5, 20)};
        setup.smallestStepWidth = 0.5;
        // The point (along, across, aside) of this layout, the gap running along `axis`.
        const int across = (axis + 1) % 3, aside = (axis + 2) % 3;
        const auto at = [&](double along, double over, double side) {
            std::array<double, 3> point{};
            point[axis] = along + 1;
            point[across] = over + 1;
            point[aside] = side + 1;
            return point;
        };
        SimulationSetup::Material metal{"Materials/PEC", "PEC", 1, 1, 0, {}};
        const auto plate = [&](const char* name, double from, double to) {
            const std::array<double, 3> a = at(from, -1, -0.5), b = at(to, 1, 0.5);
            std::array<double, 3> low{}, high{};
            for (int index = 0; index < 3; ++index)
                std::tie(low[index], high[index]) = std::minmax(a[index], b[index]);
            metal.shapes.push_back(boxShape(name, low, high));
        };
        plate("Geometry/Lower plate", -1, -0.5);
        plate("Geometry/Upper plate", 0.5, 1);
        setup.materials.push_back(metal);
        const std::string direction(1, "XYZ"[axis]);
        const auto box = [&](double over, bool downward) {
            const std::array<double, 3> low = at(-0.5, over, 0), high = at(0.5, over, 0);
            SimulationSetup::Box typed{};
            for (int index = 0; index < 3; ++index) {
                typed[2 * index] = low[index];
                typed[2 * index + 1] = high[index];
            }
            if (downward)
                std::swap(typed[2 * axis], typed[2 * axis + 1]);
            return typed;
        };
        setup.lumpedPorts = {{"Solvers/Plates/Ports/1", 1, 50, direction, box(-0.5, false)},
                             {"Solvers/Plates/Ports/2", 2, 100, direction, box(0.5, true)}};
        setup.excitations = {{{1, 1.0}}};
        const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
        // The energy falls to its stop level long before the last time step.
        EXPECT_EQ(outcome.output.find("WARNING: "), std::string::npos) << outcome.output;

        const auto reflected = readColumns(folder.getPath() / "s1,1");
        const auto transmitted = readColumns(folder.getPath() / "s2,1");
        ASSERT_EQ(reflected.size(), 11u);
        ASSERT_EQ(transmitted.size(), reflected.size());
        double reflection = 0, transmission = 0, phase = 0;
        for (size_t row = 0; row < reflected.size(); ++row) {
            const std::complex<double> s11(reflected[row][1], reflected[row][2]), s21(transmitted[row][1],
                                                                                        transmitted[row][2]);
            reflection = std::max(reflection, std::abs(s11 - expectedReflection));
            transmission = std::max(transmission, std::abs(std::abs(s21) - expectedTransmission));
            phase = std::max(phase, std::abs(std::arg(s21)) * 180 / std::numbers::pi);
        }
        // The current loop through the plates adds a small series inductance, which lags S21 in proportion to the
        // frequency, a few degrees at 1.5 GHz; a port turned round would put it near 180 degrees.
        EXPECT_LT(reflection, 0.01) << axis;
        EXPECT_LT(transmission, 0.005) << axis;
        EXPECT_LT(phase, 8.0) << axis;
        std::cout << "Ports in parallel along " << direction << ": largest |S11 - 1/3| " << reflection
                  << ", | |S21| - 0.9428 | " << transmission << ", phase of S21 within " << phase << " degrees\n";
    }
}

TEST(FieldSolverTrials, ShapeFileThatCannotBeReadAndSetUpThatTheSolverRefusesEndTheRunInWords)
{
    // The field solver skips a shape file that it cannot read with only a note, and reports a set-up that it refuses
    // by the code that it returns; both once ran on, the first without the shape, the second into a Python error.
    const ScratchFolder folder("fdtd-unread-shape");
    SimulationSetup setup = dipole(folder.getPath());
    std::string script = ScriptWriter(setup).write();
    std::filesystem::remove(folder.getPath() / "shape1_2.stl");
    ChildProcess::Outcome outcome = runScript(folder.getPath(), script);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("RunRefusal: The surface of the shape Geometry/Upper arm could not be read back from "
                                  "its file shape1_2.stl in the working folder"),
              std::string::npos)
        << outcome.output;

    setup.solver.excitationType = "Step";
    script = ScriptWriter(setup).write();
    outcome = runScript(folder.getPath(), script);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("RunRefusal: The field solver could not set up the run in run_1, because it has no "
                                  "excitation signal (code 3); nothing was computed"),
              std::string::npos)
        << outcome.output;
    EXPECT_FALSE(std::filesystem::exists(folder.getPath() / "run_1" / "port_ut_1"));
}

TEST(FieldSolverTrials, OverlappingBodiesFillTheSolversCellsAsTheMeshFillsIt)
{
    // Pairs of overlapping boxes beside the dipole. In each overlap the Cartesian mesher gives the cell to the higher
    // combined priority, and of equal ones to the shape listed first; the field solver, asked at the overlap's middle
    // from the set-up that the script handed it, must say the same. Of shapes at one level it takes the material that
    // it read first: Glass, before Teflon.
    const ScratchFolder folder("fdtd-overlaps");
    SimulationSetup setup = dipole(folder.getPath());
    setup.materials.push_back({"Materials/Glass", "Volumetric", 4, 1, 0, {}});
    setup.materials.push_back({"Materials/Teflon", "Volumetric", 2, 1, 0, {}});
    struct Body {
        size_t material;
        double priority;
        size_t listed;
        double from, to;
    };
    struct Case {
        const char* what;
        Body first, second;
        const char* winner;
    };
    const Case cases[] = {{"equal: listed first", {1, 1, 3, 0, 20}, {2, 1, 2, 10, 30}, "material3"},
                          {"a millionth higher", {1, 1, 4, 0, 20}, {2, 1.000001, 5, 10, 30}, "material3"},
                          {"higher priority", {2, 0, 6, 0, 20}, {1, 2, 7, 10, 30}, "material2"},
                          {"PEC in a dielectric", {1, 0, 8, 0, 30}, {0, 100, 9, 10, 20}, "material1"},
                          {"dielectric of 101 in PEC", {0, 100, 10, 0, 30}, {1, 101, 11, 10, 20}, "material2"}};
    std::string points;
    for (size_t k = 0; k < std::size(cases); ++k) {
        const double x = -140 + 55.0 * k;
        for (const Body& body : {cases[k].first, cases[k].second}) {
            SimulationSetup::Shape shape =
                boxShape("Geometry/Box " + std::to_string(body.listed), {x + body.from, 50, 0}, {x + body.to, 80, 20});
            shape.priority = body.priority;
            shape.listed = body.listed;
            setup.materials[body.material].shapes.push_back(shape);
        }
        points += (points.empty() ? "" : ", ") + ("(" + std::to_string(x + 15) + ", 65, 10)");
    }
    // The script asks the solver's own structure, as the run would hand it over, and stops before the run.
    std::string script = ScriptWriter(setup).write();
    const size_t run = script.find("    setup_status = FDTD.Run(");
    ASSERT_NE(run, std::string::npos);
    const std::string ask = "        found = CSX.GetPropertyByCoordPriority(point, prop_type=CSProperties.MATERIAL | "
                            "CSProperties.METAL)\n"
                            "        print('winner', found.GetName() if found else None)\n"
                            "    raise SystemExit(0)\n";
    script.insert(run, "    CSX.Update()\n    for point in [" + points + "]:\n" + ask);
    const ChildProcess::Outcome asked = runScript(folder.getPath(), script);
    ASSERT_EQ(asked.exitCode, 0) << asked.output;
    std::istringstream lines(asked.output);
    std::vector<std::string> answers;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("winner "))
            answers.push_back(line.substr(7));
    ASSERT_EQ(answers.size(), std::size(cases)) << asked.output;
    for (size_t k = 0; k < answers.size(); ++k)
        EXPECT_EQ(answers[k], cases[k].winner) << cases[k].what;
}

TEST(FieldSolverTrials, FieldDumpWhereTheGuideCarriesNoWaveIsRefusedInWords)
{
    // TE10 of WR-90 is cut off below 6.56 GHz: at 5 GHz the port feeds no power to scale the field by.
    const ScratchFolder folder("fdtd-dump-cut-off");
    SimulationSetup setup = wr90(folder.getPath());
    setup.fieldDumps.push_back({"E1", 10, 2, true, {5e9, 1e10}, {}, {}, {0, 0, 15}, {22.86, 10.16, 15}});
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("RunRefusal: The run in run_1 feeds no power into the field through port 1 at 5 GHz, "
                                  "a frequency of a field or far-field dump, so no field there can be scaled to 1 W"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("ask the dumps for frequencies in the band from 8 GHz to 12 GHz"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.getPath() / "s2,1"));
}

TEST(FieldSolverTrials, MicrostripLineHasTheImpedanceOfHammerstadsFormula)
{
    // A 2 mm strip on 1 mm of a substrate of permittivity 4 over the ground plane z = 0, between two absorbing ends.
    const ScratchFolder folder("fdtd-strip");
    constexpr double w = 2, h = 1, permittivity = 4, length = 60;
    SimulationSetup setup;
    setup.workingFolder = folder.getPath();
    setup.units = {1e-3, 1e9, 1e-9, "GHz", "ns"};
    setup.solver.fmin = 1;
    setup.solver.fmax = 5;
    setup.solver.samples = 21;
    setup.solver.boundaries = {"PML_8", "PML_8", "PEC", "PEC", "PEC", "MUR"};
    setup.mesh = {true, "Electromagnetics (HF)", 5.0};
    std::vector<double> y = evenLines(-10, -3, 7), middle = evenLines(-3, 3, 24), upper = evenLines(3, 10, 7);
    y.insert(y.end(), middle.begin() + 1, middle.end());
    y.insert(y.end(), upper.begin() + 1, upper.end());
    std::vector<double> z = evenLines(0, h, 4), air = evenLines(h, 8, 14);
    z.insert(z.end(), air.begin() + 1, air.end());
    setup.lines = {evenLines(0, length, 120), y, z};
    setup.smallestStepWidth = 0.25;
    SimulationSetup::Material substrate{"Materials/Substrate", "Volumetric", permittivity, 1, 0, {}};
    substrate.shapes.push_back(test::boxShape("Geometry/Substrate", {0, -10, 0}, {length, 10, h}));
    SimulationSetup::Material metal{"Materials/PEC", "PEC", 1, 1, 0, {}};
    metal.shapes.push_back(test::boxShape("Geometry/Strip", {0, -w / 2, h}, {length, w / 2, h + 0.01}));
    metal.shapes.back().priority = 1;
    setup.materials = {metal, substrate};
    setup.microstripPorts = {{"Solvers/Line/Ports/1", 1, "+X", "+Z", {0, 20, -w / 2, w / 2, 0, h}},
                             {"Solvers/Line/Ports/2", 2, "-X", "+Z", {40, length, -w / 2, w / 2, 0, h}}};
    setup.excitations = {{{1, 1.0}}};
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

    const double effective = (permittivity + 1) / 2 + (permittivity - 1) / 2 / std::sqrt(1 + 12 * h / w);
    const double expected = 376.730313668 / std::sqrt(effective) / (w / h + 1.393 + 0.667 * std::log(w / h + 1.444));
    double worst = 0;
    const auto rows = readColumns(folder.getPath() / "port_z_1");
    ASSERT_EQ(rows.size(), 21u);
    for (const std::vector<double>& row : rows)
        worst = std::max(worst, std::abs(std::abs(std::complex<double>(row[1], row[2])) / expected - 1));
    EXPECT_LT(worst, 0.1);
    // The port's voltage and current over time come from its probes.
    EXPECT_GT(readColumns(folder.getPath() / "run_1" / "port_u_1").size(), 50u);
    std::cout << "Microstrip: closed form " << expected << " ohms, largest deviation " << worst << "\n";
}

TEST(FieldSolverTrials, GuideFieldDumpIsTheModeScaledToOneWattPeak)
{
    const ScratchFolder folder("fdtd-mode");
    constexpr double a = 22.86, b = 10.16, length = 30;
    SimulationSetup setup = wr90(folder.getPath(), length);
    // Fine across the guide: openEMS's mode probes leave out the cells at the walls, which would bias the power.
    setup.lines[0] = evenLines(0, a, 72);
    setup.lines[1] = evenLines(0, b, 32);
    setup.solver.samples = 5;
    setup.fieldDumps.push_back({"E1", 10, 2, true, {1e10}, {}, {}, {0, 0, 15}, {a, b, 15}});
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(setup).write());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

    // VTK's own reader takes the magnitudes apart; the factor of the normalisation file scales them.
    const std::string base = (folder.getPath() / "run_1" / "E1_f=10000000000.000000").string();
    const std::filesystem::path check = folder.getPath() / "check.py";
    std::ofstream(check) << "import sys, numpy, vtk\n"
                            "from vtk.util.numpy_support import vtk_to_numpy\n"
                            "reader = vtk.vtkXMLRectilinearGridReader()\n"
                            "reader.SetFileName(sys.argv[1] + '_abs.vtr')\n"
                            "reader.Update()\n"
                            "grid = reader.GetOutput()\n"
                            "x = vtk_to_numpy(grid.GetXCoordinates())\n"
                            "ny = grid.GetDimensions()[1]\n"
                            "e = numpy.linalg.norm(vtk_to_numpy(grid.GetPointData().GetArray(0)), axis=1)\n"
                            "e = e.reshape(ny, len(x)) * float(open(sys.argv[1] + '.norm').read().split()[0])\n"
                            "inside = (x > 0) & (x < x[-1])\n"
                            "rows = e[e.max(axis=1) > 0]\n"
                            "shape = rows[:, inside] / numpy.sin(numpy.pi * x[inside] / 0.02286)\n"
                            "print(e.max(), shape.max() / shape.min() - 1)\n";
    ProcessOptions options{"/usr/bin/python3", {check.string(), base}};
    options.output = ProcessOptions::Output::Capture;
    const ChildProcess::Outcome read = ChildProcess::run(options);
    ASSERT_EQ(read.exitCode, 0) << read.output;
    std::istringstream values(read.output);
    double peak = 0, spread = 1;
    values >> peak >> spread;

    // TE10 carries P = |E0|^2 a b / (4 Z) with the wave impedance Z = eta / sqrt(1 - (fc / f)^2); P is 0.5 W average.
    const double cutoff = speedOfLight / (2 * a * 1e-3);
    const double impedance = 376.730313668 / std::sqrt(1 - std::pow(cutoff / 1e10, 2));
    const double expected = std::sqrt(4 * impedance * 0.5 / (a * b * 1e-6));
    EXPECT_NEAR(peak / expected, 1, 0.02) << read.output;
    EXPECT_LT(spread, 1e-3) << read.output;
    std::cout << "Guide mode: peak " << peak << " V/m against " << expected << ", shape spread " << spread << "\n";
}

TEST(FieldSolverTrials, HalfWaveDipoleRadiatesTheTextbookPattern)
{
    const ScratchFolder folder("fdtd-dipole");
    const ChildProcess::Outcome outcome = runScript(folder.getPath(), ScriptWriter(dipole(folder.getPath())).write());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

    std::ifstream table(folder.getPath() / "run_1" / "farfields.txt");
    std::string header;
    std::getline(table, header);
    EXPECT_EQ(header, "Frequency\tTheta\tPhi\tEtheta_Abs\tEtheta_Phase\tEphi_Abs\tEphi_Phase\tEabs");
    std::map<double, double> pattern;
    for (std::array<double, 8> row;
         table >> row[0] >> row[1] >> row[2] >> row[3] >> row[4] >> row[5] >> row[6] >> row[7];)
        pattern[row[1]] = row[7];
    ASSERT_EQ(pattern.size(), 37u) << outcome.output;
    double worst = 0;
    for (const auto& [theta, field] : pattern) {
        if (theta < 10 || theta > 170)
            continue;
        const double angle = theta * std::numbers::pi / 180;
        const double expected = std::cos(std::numbers::pi / 2 * std::cos(angle)) / std::sin(angle);
        worst = std::max(worst, std::abs(field / pattern.at(90) - expected));
    }
    EXPECT_LT(worst, 0.01);
    std::cout << "Dipole: largest deviation from the closed-form pattern " << worst << "\n";
}

} // namespace bv::fdtd::test
