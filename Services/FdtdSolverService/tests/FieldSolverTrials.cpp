// The generated scripts run by the field solver itself, as the script runner would run them, and checked against
// closed forms of electromagnetics.

#include "FdtdSolverService/Script/ScriptWriter.h"
#include "FdtdSolverService/tests/Guides.h"

#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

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
    for (std::array<double, 8> row; table >> row[0] >> row[1] >> row[2] >> row[3] >> row[4] >> row[5] >> row[6] >> row[7];)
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
