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
