/*
 * Checks how results get back from a finished solver run: numbers picked out of the solver's
 * console text, normalisation, curve and far-field files, dump file names, and the energy records
 * that drive the progress value. Most tests write small files into a scratch folder, hand them to
 * one static reader and compare the returned values or the exact text of the exception. Nothing
 * here starts the solver, so each input is spelled out in its test. The tests share no state
 * beyond the two helpers below, and the folder object has to outlive the paths taken from it.
 */
#include "FdtdSolverService/Results/FarfieldTable.h"
#include "FdtdSolverService/Results/OutputReaders.h"
#include "FdtdSolverService/Results/ResultImport.h"
#include "FdtdSolverService/Results/ResultManager.h"
#include "FdtdSolverService/Run/FDTDSolver.h"
#include "FdtdSolverService/Run/RunProgress.h"

#include "BVSystem/Files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>

namespace bv::fdtd {

namespace {

// Binary mode keeps line ends and a byte order mark as given. The temporary stream is destroyed at
// the end of its statement, so the content is flushed and the file closed before a reader opens
// the returned path. An existing file of that name is overwritten, but a subfolder in the name has
// to exist already.
std::filesystem::path writeFile(const ScratchFolder& folder, const std::string& name, const std::string& content)
{
    const std::filesystem::path path = folder.getPath() / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Turning the outcome into text lets one comparison check both that the action threw and what it
// said. An action that returns normally gives "no failure", so the same helper also serves for
// input that must be accepted.
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

} // namespace

TEST(OutputReaders, FindTheTimeStepAndTheNormalisation)
{
    // The width counts only as a complete record: text may precede it, but the number has to be
    // there and a semicolon has to follow. Without either, the result is 0, which callers take as
    // "not found".
    EXPECT_EQ(outputReaders::getTimestepWidth("x\nFDTD timestep is: 1.92593e-12 s; Nyquist rate: 28"), 1.92593e-12);
    EXPECT_EQ(outputReaders::getTimestepWidth("FDTD timestep is: 1.9e-12 s"), 0);
    EXPECT_EQ(outputReaders::getTimestepWidth("FDTD timestep is: ;"), 0);
    EXPECT_EQ(outputReaders::getTimestepWidth("nothing"), 0);

    const ScratchFolder folder("fdtd-readers");
    EXPECT_EQ(outputReaders::readNormalizationFactor(writeFile(folder, "a.norm", "1.0\n0.0\n")), 1.0);
    // The two numbers are a magnitude and a phase in radians: 2 at pi gives 2 cos(pi) + 2i sin(pi)
    // = -2 + 0i. Since pi is rounded in a double, the imaginary part is only about 1e-16, hence
    // the tolerance.
    const std::complex<double> turned =
        outputReaders::readNormalizationFactor(writeFile(folder, "b.norm", "2 3.141592653589793"));
    EXPECT_NEAR(turned.real(), -2, 1e-12);
    EXPECT_NEAR(turned.imag(), 0, 1e-12);
    // Numbers that parse but make no sense, such as a magnitude of -1, get another message than
    // text that does not parse.
    const auto bad = writeFile(folder, "c.norm", "-1 0"), text = writeFile(folder, "d.norm", "abc");
    EXPECT_EQ(failureOf([&] { outputReaders::readNormalizationFactor(bad); }),
              "Invalid normalization values: " + bad.string());
    EXPECT_EQ(failureOf([&] { outputReaders::readNormalizationFactor(text); }),
              "Invalid normalization file format: " + text.string());
    EXPECT_EQ(failureOf([&] { outputReaders::readNormalizationFactor(folder.getPath() / "none.norm"); }),
              "Cannot open normalization file: " + (folder.getPath() / "none.norm").string());

    // The content always comes back with a zero byte appended, so an empty file gives one byte and
    // a missing file gives none. That difference is how a caller tells the two apart.
    EXPECT_EQ(outputReaders::readFileContent(writeFile(folder, "empty", "")), std::vector<char>{0});
    EXPECT_EQ(outputReaders::readFileContent(writeFile(folder, "two", "ab")), (std::vector<char>{'a', 'b', 0}));
    EXPECT_TRUE(outputReaders::readFileContent(folder.getPath() / "missing").empty());
}

TEST(OutputReaders, LabelFieldFilesByTheirFrequencyInTheModelUnit)
{
    // A label is the name before "_f=" and the frequency divided by the scale: 2.4e9 / 1e9 gives
    // "Efield(f=2.4)", while 2e9 / 1e6 gives "E(f=2000)". Case in the suffix does not matter and
    // the folder is dropped. A number with a stray letter, or no "_f=" at all, gives an empty
    // label.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"/w/run_1/Efield_f=2.4e9_abs.vtr", 1e9, "Efield(f=2.4)"},
        {"/w/E_F=2e9_ABS.VTR", 1e9, "E(f=2)"},
        {"/w/E_F=2e9_ABS.VTR", 1e6, "E(f=2000)"},
        {"/w/E_F=2e9_ABS.VTR", 1, "E(f=2e+09)"},
        {"/w/E_f=10000000000.000000_abs.vtr", 1e9, "E(f=10)"},
        {"/w/E_f=2e9x_abs.vtr", 1e9, ""},
        {"/w/E_abs.vtr", 1e9, ""},
    };
    for (const auto& [path, scale, label] : cases)
        EXPECT_EQ(outputReaders::getFrequencyLabel(path, scale), label) << path;
}

TEST(OutputReaders, ThinFrequenciesAgainstTheLastKeptOne)
{
    std::set<double> values{1.0, 1.0005, 1.0009, 1.002};
    // 1.0005 and 1.0009 lie within 0.001 of the kept 1.0 and go; 1.002 is 0.002 away and stays.
    // The set is thinned in place and the result counts the values removed.
    EXPECT_EQ(outputReaders::removeCloseFrequencies(values, 0.001, 0), 2u);
    EXPECT_EQ(values, (std::set<double>{1.0, 1.002}));
}

TEST(FarfieldTable, ReadsRowsAndNamesTheLineOfAFault)
{
    const ScratchFolder folder("fdtd-farfield");
    const std::string header = "Frequency\tTheta\tPhi\tEtheta_Abs\tEtheta_Phase\tEphi_Abs\tEphi_Phase\tEabs\n";
    // A byte order mark, a repeated header, a trailing comment and a blank line must all be passed
    // over, leaving a single row.
    const FarfieldTable table = FarfieldTable::read(
        writeFile(folder, "good.txt", "\xEF\xBB\xBF" + header + header + "1e9 90 0 2 90 0 0 2 # note\n\n"));
    ASSERT_EQ(table.frequencies.size(), 1u);
    // Phases are in degrees: magnitude 2 at 90 gives 2i, with a real part of about 1e-16 left by
    // rounding.
    EXPECT_NEAR(table.eTheta[0].real(), 0, 1e-15);
    EXPECT_EQ(table.eTheta[0].imag(), 2);
    EXPECT_EQ(table.ePhi[0], 0.0);
    EXPECT_EQ(table.eAbs[0], 2);
    EXPECT_TRUE(FarfieldTable::read(writeFile(folder, "header.txt", header)).frequencies.empty());

    const std::pair<std::string, std::string> faults[] = {
        {"Frequency Theta Phi\n", "line 1: unexpected column header"},
        {header.substr(0, header.size() - 1) + "\tMore\n", "line 1: unexpected extra header column"},
        {"1 2 3 4 5 6 7 8\n" + header, "line 2: expected eight numeric columns"},
        {"1 2 3 4 5 6 7 8 9\n", "line 1: unexpected extra column"},
        {"1 2 3 -4 5 6 7 8\n", "line 1: negative magnitude"},
        {"1 2 3 4 5 6 7\n", "line 1: expected eight numeric columns"},
        {"1 2 3 inf 5 6 7 8\n", "line 1: non-finite value"},
    };
    for (const auto& [content, reason] : faults) {
        const auto path = writeFile(folder, "bad.txt", content);
        EXPECT_EQ(failureOf([&] { FarfieldTable::read(path); }), "Invalid far-field data in " + reason) << content;
    }
}

TEST(ResultManager, ReadsCurveFilesByTheirValueColumn)
{
    const ScratchFolder folder("fdtd-curves");
    std::vector<double> x;
    std::vector<std::complex<double>> values;
    bool isComplex = false;
    // With -1 as the value column, a row is x, a real part and an optional imaginary part. One row
    // with three numbers makes the curve complex, and the shorter row then gets the imaginary part
    // 0.
    ASSERT_TRUE(ResultManager::readCurveFile(writeFile(folder, "c", "% comment\n1e-9 0.5 0.25\n2e-9 1\n"), -1, x,
                                             values, isComplex));
    EXPECT_TRUE(isComplex);
    EXPECT_EQ(x, (std::vector<double>{1e-9, 2e-9}));
    EXPECT_EQ(values, (std::vector<std::complex<double>>{{0.5, 0.25}, {1, 0}}));
    // Four numbers cannot be read as x and one complex value, so the file is refused.
    EXPECT_FALSE(ResultManager::readCurveFile(writeFile(folder, "d", "1e-9 0.5 0.25 7\n"), -1, x, values, isComplex));
    // Values below the normal range are read, as the writer meant them; one beyond the range of a double is not.
    ASSERT_TRUE(ResultManager::readCurveFile(writeFile(folder, "tiny", "0 5e-324\n1e-9 -2.5e-310 1e-330\n"), -1, x,
                                             values, isComplex));
    // 5e-324 is the smallest positive double and survives; 1e-330 is smaller still and becomes 0.
    EXPECT_EQ(values, (std::vector<std::complex<double>>{{5e-324, 0}, {-2.5e-310, 0}}));
    EXPECT_FALSE(ResultManager::readCurveFile(writeFile(folder, "huge", "0 1e400\n"), -1, x, values, isComplex));
    // Naming a column makes the curve real and lifts the limit on the columns: from "0 1 2 3",
    // column 1 takes the 1 next to x.
    ASSERT_TRUE(ResultManager::readCurveFile(writeFile(folder, "e", "0 1 2 3\n"), 1, x, values, isComplex));
    EXPECT_EQ(values.front(), 1.0);
    EXPECT_FALSE(isComplex);
    EXPECT_FALSE(ResultManager::readCurveFile(folder.getPath() / "none", 1, x, values, isComplex));
    // A file without data rows is a success with an empty curve, unlike a missing file, and the
    // values of the previous read must be gone.
    ASSERT_TRUE(ResultManager::readCurveFile(writeFile(folder, "f", "%only\n"), -1, x, values, isComplex));
    EXPECT_TRUE(values.empty());
}

TEST(ResultManager, LeavesOutTheUndefinedPointsOfAQuotientAndNamesThem)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<std::complex<double>> values;
        std::vector<double> kept, leftOut;
        std::string warning;
    };
    const std::string where = "the current of port 2 is zero";
    // A point is undefined as soon as its real or its imaginary part is not finite, so {2, inf}
    // and {nan, 0} both go. The warning changes its wording for one point, for several, and for a
    // curve with nothing left.
    const Case cases[] = {
        {{1, 2, 3}, {8, 9, 10}, {}, ""},
        {{{nan, nan}, 2, 3},
         {9, 10},
         {8},
         "WARNING: Z2 is undefined at 8 GHz, since " + where + " there; this point is left out."},
        {{1, {2, inf}, {nan, 0}},
         {8},
         {9, 10},
         "WARNING: Z2 is undefined at 9 and 10 GHz, since " + where + " there; these 2 of 3 points are left out."},
        {{{0, nan}, nan, inf},
         {},
         {8, 9, 10},
         "WARNING: Z2 is not stored: it is undefined at every frequency, since " + where + "."},
    };
    for (const Case& test : cases) {
        std::vector<double> x{8, 9, 10};
        std::vector<std::complex<double>> values = test.values;
        // Both vectors are shortened together, so that x and values still match by index; the x of
        // the removed points are returned.
        const std::vector<double> leftOut = ResultManager::leaveOutUndefined(x, values);
        EXPECT_EQ(x, test.kept);
        EXPECT_EQ(leftOut, test.leftOut);
        ASSERT_EQ(values.size(), x.size());
        for (const std::complex<double>& value : values)
            EXPECT_TRUE(std::isfinite(value.real()) && std::isfinite(value.imag()));
        if (!leftOut.empty()) {
            // The original number of points, 3, has to be passed in, because x has already been
            // shortened by now.
            EXPECT_EQ(ResultManager::describeLeftOut("Z2", where, "Frequency", "GHz", leftOut, 3), test.warning);
        }
    }
    // Nine points are too many to list: six are named and the rest is given as "3 more".
    const std::vector<double> many{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(
        ResultManager::describeLeftOut("S1,1", "the incident wave of port 1 is zero", "Frequency", "Hz", many, 20),
        "WARNING: S1,1 is undefined at 1, 2, 3, 4, 5, 6 Hz and 3 more, since the incident wave "
        "of port 1 is zero there; these 9 of 20 points are left out.");
}

TEST(ResultImport, LabelsRunsAndFindsTheFilesOfADump)
{
    // An amplitude of 1 is left unsaid, while any other follows its port in brackets. A port
    // driven with 0 is still listed.
    EXPECT_EQ(ResultImport::makeRunLabel({{1, 1.0}}), " (1)");
    EXPECT_EQ(ResultImport::makeRunLabel({{1, 1.0}, {2, 0.5}}), " (1+2(0.5))");
    EXPECT_EQ(ResultImport::makeRunLabel({{1, 1.0}, {2, 0.0}, {3, 2.5e-7}}), " (1+2(0)+3(2.5e-07))");

    EXPECT_TRUE(ResultImport::matchesFrequencyDomainFile("Field Dump 1", "field dump 1_f=1e9_abs.vtr"));
    EXPECT_TRUE(ResultImport::matchesFrequencyDomainFile("Field Dump 1", "FIELD DUMP 1_F=1E9_ABS.VTR"));
    // The name must be followed directly by the frequency part, or dump 1 would also claim the
    // files of dump 10.
    EXPECT_FALSE(ResultImport::matchesFrequencyDomainFile("Field Dump 1", "field dump 10_f=1e9_abs.vtr"));
    EXPECT_FALSE(ResultImport::matchesFrequencyDomainFile("Field Dump 1", "field dump 1_f=1e9_arg.vtr"));
    EXPECT_TRUE(ResultImport::matchesTimeDomainFile("a.b", "a.b_5.vtr"));
    // The dot in the dump's name stands for itself and not for any character, as it would in an
    // unescaped regular expression.
    EXPECT_FALSE(ResultImport::matchesTimeDomainFile("a.b", "axb_5.vtr"));
    EXPECT_FALSE(ResultImport::matchesTimeDomainFile("E", "E_p=000.vtr"));
}

TEST(ResultImport, RefusesATimeStepThatCannotCountTheFieldSteps)
{
    EXPECT_EQ(ResultImport::requireTimestepWidth("FDTD timestep is: 1.92593e-12 s; Nyquist"), 1.92593e-12);
    // The times of a time-domain dump are step numbers times this width, so none of these may be stored.
    for (const char* output : {"FDTD timestep is: nan s;", "FDTD timestep is: inf s;", "FDTD timestep is: -1e-12 s;",
                               "FDTD timestep is: 0 s;", "no time step at all"})
        EXPECT_EQ(failureOf([&] { ResultImport::requireTimestepWidth(output); }),
                  "Unable to determine time step width.")
            << output;
}

TEST(ResultImport, FarfieldAtAFrequencyThatThePulseDoesNotCarryRefusesTheResults)
{
    // The field solver's Gaussian pulse for 0.5 to 1.5 GHz, f0 = 1 GHz and fc = 0.5 GHz, as it writes it to "et":
    // cos(2 pi f0 (t - t0)) exp(-((t - t0) 2 pi fc / 3)^2) from t = 0 to 2 t0, t0 = 9 / (2 pi fc).
    const ScratchFolder folder("fdtd-farfield-band");
    // An output stream creates no folders, so writing "run_1/et" further down would fail without
    // this.
    std::filesystem::create_directories(folder.getPath() / "run_1");
    constexpr double f0 = 1e9, fc = 0.5e9, step = 1e-11;
    // With 2 pi fc = 3.14e9 per second, t0 is about 2.86 ns, so the loop writes 573 samples up to
    // 5.73 ns. At both ends the envelope is exp(-9), about 1.2e-4, so cutting it off there
    // disturbs the spectrum little.
    const double t0 = 9 / (2 * std::numbers::pi * fc);
    std::ostringstream signal;
    // The classic locale keeps the decimal point whatever the machine's settings, and 17 digits
    // let each double be read back exactly.
    signal.imbue(std::locale::classic());
    signal.precision(17);
    signal << "% time-domain excitation\n";
    for (int sample = 0; sample * step <= 2 * t0; ++sample) {
        const double t = sample * step;
        const double envelope = std::exp(-std::pow((t - t0) * 2 * std::numbers::pi * fc / 3, 2));
        signal << t << '\t' << std::cos(2 * std::numbers::pi * f0 * (t - t0)) * envelope << '\n';
    }
    writeFile(folder, "run_1/et", signal.str());
    SimulationSetup setup;
    setup.workingFolder = folder.getPath();
    // The band below is in gigahertz, but the dumps list their frequencies in hertz; the second
    // unit, 1e9, relates the two.
    setup.units = {1e-3, 1e9, 1e-9, "GHz", "ns"};
    setup.solver.fmin = 0.5;
    setup.solver.fmax = 1.5;
    setup.farfieldDumps = {{"Solvers/Dipole/Farfield Dumps/farfield dump 1", {0.5e9, 1e9, 1.5e9}, {}, {90}, {0}}};
    // The band edges lie fc from the centre, where the Gaussian spectrum is still exp(-9/4), about
    // a tenth of its peak, so they must pass.
    EXPECT_EQ(failureOf([&] { ResultImport::requireFarfieldsCarried(setup, "run_1/", " (1)"); }), "no failure");
    // The new dump mixes a carried frequency with one 4 GHz from the centre. The message must name
    // only that frequency and only this dump.
    setup.farfieldDumps.push_back({"Solvers/Dipole/Farfield Dumps/farfield dump 2", {1e9, 5e9}, {}, {90}, {0}});
    EXPECT_EQ(failureOf([&] { ResultImport::requireFarfieldsCarried(setup, "run_1/", " (1)"); }),
              "the far field of Solvers/Dipole/Farfield Dumps/farfield dump 2 (1) is undefined at 5 GHz, since the "
              "spectrum of the excitation is 0 there; ask it for frequencies in the band from 0.5 to 1.5 GHz");
}

TEST(ResultImport, ReadsTheGridExtentOfAFieldFile)
{
    // The appended zero matches the buffers that readFileContent returns. A refused header becomes
    // three zeros, which no accepted extent can give, since a valid axis has at least one point.
    const auto extent = [](const std::string& header) {
        std::vector<char> bytes(header.begin(), header.end());
        bytes.push_back(0);
        int nx = 0, ny = 0, nz = 0;
        return ResultImport::readVtrExtent(bytes, nx, ny, nz) ? std::array<int, 3>{nx, ny, nz} : std::array<int, 3>{};
    };
    // Extents are first and last indices, both included: 0 to 10 is 11 points, and 5 to 5 is 1.
    // Four numbers, an extent on the piece rather than the grid, and a first index above the last
    // are refused.
    EXPECT_EQ(extent("<VTKFile><RectilinearGrid WholeExtent=\"0 10 0 20 5 5\"><Piece>"),
              (std::array<int, 3>{11, 21, 1}));
    EXPECT_EQ(extent("<VTKFile><RectilinearGrid WholeExtent=\"0 10 0 20\"><Piece>"), (std::array<int, 3>{}));
    EXPECT_EQ(extent("<VTKFile><RectilinearGrid><Piece WholeExtent=\"0 1 0 1 0 1\">"), (std::array<int, 3>{}));
    EXPECT_EQ(extent("<VTKFile><RectilinearGrid WholeExtent=\"3 1 0 1 0 1\">"), (std::array<int, 3>{}));
}

TEST(FDTDSolver, TakesPortNumbersFromTheWholeLastPartOfTheName)
{
    const std::pair<const char*, int> good[] = {{"Solvers/S/Ports/1", 1}, {"Solvers/S/Ports/03", 3}, {"7", 7}};
    for (const auto& [name, expected] : good) {
        int number = 0;
        EXPECT_TRUE(FDTDSolver::getPortNumberFromName(name, number)) << name;
        EXPECT_EQ(number, expected);
    }
    // Only digits with a positive value that fits an int are accepted; 99999999999 exceeds
    // 2147483647.
    for (const char* name :
         {"Ports/0", "Ports/-2", "Ports/ 3", "Ports/3a", "Ports/", "Ports/+3", "Ports/99999999999"}) {
        int number = 0;
        EXPECT_FALSE(FDTDSolver::getPortNumberFromName(name, number)) << name;
    }
}

TEST(RunProgress, FollowsTheEnergyDownToTheEndCriterion)
{
    OpenEmsProgressParser parser;
    parser.processOutput("[@ 4s] Timestep: 1616 || Energy: ~1.23e-02 (-17.45 dB)\n");
    EXPECT_EQ(parser.getLastEnergyDb(), -17.45);
    parser.processOutput("Energy: 0.5 ( - 3 dB )");
    EXPECT_EQ(parser.getLastEnergyDb(), -3);
    // Records split between pieces, also inside the word.
    parser.processOutput("xx Energy: 1.0 (-3");
    // The cut falls inside the number, so the level may be taken only once "dB" has arrived: "-3"
    // and "0" make -30, not -3.
    parser.processOutput("0 dB)\n");
    EXPECT_EQ(parser.getLastEnergyDb(), -30);
    parser.processOutput("Ener");
    parser.processOutput("gy: 1 (-12 dB)");
    EXPECT_EQ(parser.getLastEnergyDb(), -12);

    std::vector<int> reported;
    RunProgress progress([&](int value) { reported.push_back(value); });
    progress.begin();
    // The criterion 1e-5 is 10 log10(1e-5) = -50 dB, so -10 dB is 20 % and -25 dB is 50 %. The
    // rise back to -20 dB would be 40 % and is not reported, and -60 dB is capped at 100 %.
    progress.setEndCriterion(1e-5);
    for (const char* level : {"-10", "-25", "-20", "-60"})
        progress.observe(std::string("Energy: 1 (") + level + " dB)");
    EXPECT_EQ(reported, (std::vector<int>{20, 50, 100}));
    // The better of these two levels is 80 %, below the 100 already reported, so the callback
    // stays silent.
    progress.observe("Energy: 1 (-10 dB) Energy: 1 (-40 dB)");
    EXPECT_EQ(reported.size(), 3u);
    // A criterion of 0 has no finite level in decibels, so there is no progress to give.
    EXPECT_EQ(RunProgress::progressFor(-10, 0), std::nullopt);
}

} // namespace bv::fdtd
