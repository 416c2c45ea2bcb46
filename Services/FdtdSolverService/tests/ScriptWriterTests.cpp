/*
 * Checks the Python script that drives the field solver, mostly by generating it from a small
 * model and searching its text for exact fragments. The models come from the helpers in Guides.h;
 * a test changes one part of the setup and generates again, or expects write() to throw with a
 * given message. Priority levels and waveguide port positions are also tested directly through
 * static methods. Two tests start the system's Python, one to parse a generated script and one to
 * run blocks of it; the field solver itself is never run. Indentation, spaces and number formats
 * in the expected fragments therefore matter.
 */
#include "FdtdSolverService/Script/PythonBlocks.h"
#include "FdtdSolverService/Script/ScriptText.h"
#include "FdtdSolverService/Script/ScriptWriter.h"
#include "FdtdSolverService/tests/Guides.h"

#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gtest/gtest.h>

namespace bv::fdtd::test {

namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Generates the whole script and returns only the message of the exception, or "no failure". The
// setup is taken as it stands at the call, so tests can alter it step by step between calls.
std::string failureOf(const SimulationSetup& setup)
{
    try {
        ScriptWriter(setup).write();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

} // namespace

TEST(ScriptText, NumbersHaveTwelveDigitsAndExactOnesReadBack)
{
    // Twelve significant digits hide rounding noise: 0.1 + 0.2 is 0.30000000000000004 in a double
    // but is written as 0.3. A whole number with more than twelve digits before the point, such as
    // 1.5e15, goes over to an exponent.
    const std::pair<double, const char*> cases[] = {{0.5, "0.5"},          {1.0, "1"},          {1e-5, "1e-05"},
                                                    {2.4e9, "2400000000"}, {1.5e15, "1.5e+15"}, {0.1 + 0.2, "0.3"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(scriptText::number(value), text);
    EXPECT_EQ(scriptText::shortNumber(2.5e-7), "2.5e-07");
    // This is the next double above 12, which twelve digits would write as 12. Only the exact form
    // brings the same bits back.
    const double tricky = 12.000000000000002;
    EXPECT_EQ(std::stod(scriptText::exact(tricky)), tricky);
}

TEST(ScriptWriter, QuotesInNamesStayInsideTheirLiterals)
{
    const ScratchFolder folder("fdtd-quote");
    // The folder name holds a double quote and ends in a backslash, which would escape the closing
    // quote of a literal if it were copied in as it is.
    SimulationSetup setup = wr90(folder.getPath() / "a \"folder\\");
    // The scratch folder exists, but this folder inside it does not until it is created here.
    std::filesystem::create_directories(setup.workingFolder);
    // Copied unescaped, the quote after E would end the string and leave the rest as statements of
    // the script. The port's mode below tries the same with single quotes.
    const std::string hostile = "E\"); import os; os.system(\"touch pwned\"); print(\"";
    setup.fieldDumps.push_back({hostile, 10, 2, true, {1e10}, {}, {}, {0, 0, 0}, {1, 1, 1}});
    setup.waveguidePorts[0].mode = "TE10'); print('";
    const std::string script = ScriptWriter(setup).write();

    // Python's own parser finds each text as one string constant where the script uses it.
    const std::filesystem::path path = folder.getPath() / "check.py";
    std::ofstream(folder.getPath() / "script.py") << script;
    // The checker only parses the script and never executes it. It takes the first argument of
    // AddDump and the eighth of add_rect_waveguide_port, so moving the mode to another position in
    // that call breaks this test. A call to anything named system means that a name has escaped
    // its literal.
    std::ofstream(path)
        << "import ast, sys\n"
           "tree = ast.parse(open(sys.argv[1], encoding='utf-8').read())\n"
           "calls = [node for node in ast.walk(tree) if isinstance(node, ast.Call)]\n"
           "names = [getattr(call.func, 'attr', getattr(call.func, 'id', '')) for call in calls]\n"
           "assert 'system' not in names, names\n"
           "dumps = [call.args[0].value for call in calls if getattr(call.func, 'attr', '') == 'AddDump']\n"
           "modes = [call.args[7].value for call in calls\n"
           "         if getattr(call.func, 'id', '') == 'add_rect_waveguide_port']\n"
           "paths = [node.value for node in ast.walk(tree) if isinstance(node, ast.Constant)\n"
           "         and isinstance(node.value, str) and 'folder' in node.value]\n"
           "print(dumps[0]); print(modes[0]); print(paths[0])\n";
    // The second argument reaches the checker as sys.argv[1]. Both files are complete by now,
    // since their streams were temporaries that closed with their statements.
    ProcessOptions options{"/usr/bin/python3", {path.string(), (folder.getPath() / "script.py").string()}};
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;
    const ChildProcess::Outcome outcome = ChildProcess::run(options);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // Each print adds one newline, so the three texts must come back unchanged and in this order.
    EXPECT_EQ(outcome.output,
              hostile + "\n" + setup.waveguidePorts[0].mode + "\n" + setup.workingFolder.string() + "\n");
}

TEST(ScriptWriter, WritesTheRunsAndTheDebugSwitch)
{
    const ScratchFolder folder("fdtd-runs");
    SimulationSetup setup = wr90(folder.getPath());
    // Each inner map is one run, from port number to amplitude: first port 1 alone, then both
    // ports together with port 2 at half.
    setup.excitations = {{{1, 1.0}}, {{1, 1.0}, {2, 0.5}}};
    std::string script = ScriptWriter(setup).write();
    EXPECT_TRUE(contains(script, "excitation_list = [\n    {1: 1},\n    {1: 1, 2: 0.5},\n]\n"));
    EXPECT_TRUE(contains(script, "debug_pec = False\n"));
    EXPECT_FALSE(contains(script, "CSX.Write2XML"));
    // The pulse is given by its centre and half width: from 8 to 12 GHz that is (8 + 12) / 2 = 10
    // GHz and (12 - 8) / 2 = 2 GHz, in hertz.
    EXPECT_TRUE(contains(script, "FDTD.SetGaussExcite(10000000000,2000000000)\n"));
    EXPECT_TRUE(contains(script, "FDTD.SetBoundaryCond(['PEC', 'PEC', 'PEC', 'PEC', 'PML_8', 'PML_8'])\n"));
    EXPECT_TRUE(contains(script, "f_start = 8000000000\nf_stop  = 12000000000\nf_samples = 41\n"));

    setup.solver.debug = true;
    script = ScriptWriter(setup).write();
    EXPECT_TRUE(contains(script, "debug_pec = True\n"));
    // The model file is written only in debug mode, as its absence above shows.
    EXPECT_TRUE(contains(script, "CSX.Write2XML("));
}

TEST(ScriptWriter, WarnsOfTheMeshOnce)
{
    const ScratchFolder folder("fdtd-warnings");
    SimulationSetup setup = wr90(folder.getPath());
    // The solver's upper frequency is 12 GHz. A mesh made for 11.99 GHz is too coarse by about 8
    // parts in 10,000 and draws the warning; 11.99995 is off by 4 in a million and counts as
    // equal. The second case lacks a frequency as well, yet must be told of its type, so the
    // checks have an order.
    const std::pair<SimulationSetup::MeshCheck, const char*> cases[] = {
        {{true, std::nullopt, 12.0}, "has not been set"},
        {{true, "Electrostatics", std::nullopt}, "should be set to Electromagnetics"},
        {{true, "Electromagnetics (HF)", std::nullopt}, "maximum frequency has not been defined"},
        {{true, "Electromagnetics (HF)", 11.99}, "might be too coarse"},
        {{true, "Electromagnetics (HF)", 11.99995}, nullptr},
    };
    for (const auto& [mesh, warning] : cases) {
        setup.mesh = mesh;
        const std::string script = ScriptWriter(setup).write();
        EXPECT_EQ(script.starts_with("print(\"WARNING:"), warning != nullptr) << (warning ? warning : "none");
        if (warning) {
            // Only the first line is searched, because the warning has to be printed before the
            // script does anything else.
            EXPECT_TRUE(contains(script.substr(0, script.find('\n')), warning)) << warning;
        }
    }
    setup.mesh.valid = false;
    EXPECT_EQ(failureOf(setup), "The specified cartesian mesh is invalid");
    // Set back to valid, since the refusal of the mesh would otherwise hide the one of the
    // frequency range.
    setup.mesh.valid = true;
    setup.solver.fmin = setup.solver.fmax;
    EXPECT_EQ(failureOf(setup), "Invalid frequency range. Range must not be empty.");
}

TEST(ScriptWriter, GivesShapesPriorityLevelsAndPortsTheLevelAbove)
{
    // (priority, place in the list of shapes to mesh) of each shape, and the order of their levels from the lowest,
    // which is the order in which the Cartesian mesher lets them take cells.
    struct Case {
        const char* what;
        std::vector<std::pair<double, size_t>> shapes;
        std::vector<size_t> lowestFirst;
    };
    // In the first case the priorities 3, 1, 2 put shape 1 lowest, then 2, then 0. In the third
    // all priorities are equal and the places are 2, 0, 1, so shape 0, placed last, gets the
    // lowest level and shape 1, placed first, the highest. A difference of one millionth must
    // still decide.
    const Case cases[] = {{"higher priority above", {{3, 0}, {1, 1}, {2, 2}}, {1, 2, 0}},
                          {"a millionth apart", {{1.000001, 0}, {1, 1}}, {1, 0}},
                          {"equal: the one listed first above", {{1, 2}, {1, 0}, {1, 1}}, {0, 2, 1}},
                          {"PEC in a dielectric", {{0, 0}, {100, 1}}, {0, 1}},
                          {"dielectric of 101 in PEC", {{100, 0}, {101, 1}}, {0, 1}}};
    for (const Case& c : cases) {
        // Each shape of a material of its own, the later materials read first by the solver.
        std::vector<SimulationSetup::Material> materials;
        for (size_t k = 0; k < c.shapes.size(); ++k) {
            const SimulationSetup::Shape shape{std::to_string(k), c.shapes[k].first, {}, {}, c.shapes[k].second};
            // Inserting at the front puts the materials in the reverse order of the case, so a
            // ranking that merely followed the list of materials would fail.
            materials.insert(materials.begin(), {"Materials/" + std::to_string(k), "Volumetric", 1, 1, 0, {shape}});
        }
        const std::map<std::string, int> levels = ScriptWriter::computePriorityLevels(materials);
        // Levels start at 1 and leave no gaps, so the shape of rank 0 must have level 1.
        for (size_t rank = 0; rank < c.lowestFirst.size(); ++rank)
            EXPECT_EQ(levels.at(std::to_string(c.lowestFirst[rank])), int(rank) + 1) << c.what;
    }

    const ScratchFolder folder("fdtd-dipole-script");
    const SimulationSetup setup = dipole(folder.getPath());
    // The writer is kept in a variable because the highest priority is asked of it after write(),
    // whose script has to agree with it.
    ScriptWriter writer(setup);
    const std::string script = writer.write();
    // The arms, which no list placed, rank by their names.
    EXPECT_EQ(writer.getMaxShapePriority(), 2);
    EXPECT_TRUE(contains(script, "material1 = CSX.AddMetal(\"material1\")\n"));
    // Names carry the material and the shape, counted from 1, so stl1_2 is the upper arm. It has
    // priority 1 and the lower arm 2. The script checks ReadFile and stops the run if the file
    // cannot be read, rather than going on without the arm.
    EXPECT_TRUE(contains(script, "stl1_2 = material1.AddPolyhedronReader(" +
                                     scriptText::pythonLiteral((folder.getPath() / "shape1_2.stl").string()) +
                                     ", priority = 1)\nif not stl1_2.ReadFile():\n    raise RunRefusal("));
    // Generating the script also writes the surface files that it refers to.
    EXPECT_TRUE(std::filesystem::exists(folder.getPath() / "shape1_1.stl"));
    // The flat gap of the lumped port lies on the line x = 0, and the port above the shapes.
    EXPECT_TRUE(contains(script, "    start=[0, 0, -5],\n    stop=[0, 0, 5],\n    p_dir='z',\n    priority = 3,\n"));
}

TEST(ScriptWriter, RefusesShapesWhoseInsideTheSolverCannotTell)
{
    const ScratchFolder folder("fdtd-open-shapes");
    SimulationSetup setup = dipole(folder.getPath());
    // A reference into the setup, so the changes below reach the next call of failureOf.
    std::list<Geometry::Triangle>& triangles = setup.materials[0].shapes[1].triangles;
    // In the closed box each edge borders two facets. Taking one triangle away leaves its three
    // edges with a single neighbour, which is the 3 in the message.
    triangles.pop_back();
    EXPECT_EQ(failureOf(setup), "The shape Geometry/Upper arm is not a closed surface: 3 edges of its facets border "
                                "only one facet, so the solver cannot tell its inside from its outside; close the "
                                "shape, or make it a solid");
    // A shape without facets has no open edges to count, so it needs a check and a message of its
    // own.
    triangles.clear();
    EXPECT_EQ(failureOf(setup), "The shape Geometry/Upper arm has no surface facets, so the solver would run without "
                                "it; check the shape's geometry, or remove it from the model");
}

TEST(ScriptWriter, DrivesLumpedPortsUpTheirAxisWhicheverWayTheBoxIsTyped)
{
    // The field solver turns a port's voltage and current round when its stop lies below its start, which would turn
    // the phase of every transmission to and from it by 180 degrees.
    const ScratchFolder folder("fdtd-turned-ports");
    SimulationSetup setup = dipole(folder.getPath());
    // A box is given in pairs: both x values, then y, then z. The writer sorts each pair, so the Z
    // port typed from 5 to -5 is written from -5 to 5. The last case has its z ends swapped across
    // its direction and is sorted as well. Directions may be typed in either case.
    const struct {
        const char* direction;
        SimulationSetup::Box box;
        const char* written;
    } cases[] = {
        {"Z", {0, 0, 0, 0, 5, -5}, "    start=[0, 0, -5],\n    stop=[0, 0, 5],\n    p_dir='z',\n"},
        {"x", {20, -10, 30, 30, 40, 40}, "    start=[-10, 30, 40],\n    stop=[20, 30, 40],\n    p_dir='x',\n"},
        {"Y", {-40, -40, 0, -20, -5, 5}, "    start=[-40, -20, -5],\n    stop=[-40, 0, 5],\n    p_dir='y',\n"},
        {"y", {-40, -40, -20, 0, 5, -5}, "    start=[-40, -20, -5],\n    stop=[-40, 0, 5],\n    p_dir='y',\n"},
    };
    for (const auto& [direction, box, written] : cases) {
        setup.lumpedPorts = {{"Solvers/Dipole/Ports/1", 1, 73, direction, box}};
        EXPECT_TRUE(contains(ScriptWriter(setup).write(), written)) << written;
    }
}

TEST(ScriptWriter, PlacesWaveguidePortsAwayFromAbsorbers)
{
    const std::vector<double> twenty = evenLines(0, 19, 19), fifteen = evenLines(0, 14, 14);
    EXPECT_EQ(ScriptWriter::placeWaveguidePort(3, twenty, "PML_8", "PEC", 1), std::make_pair(10.0, 15.0));
    EXPECT_EQ(ScriptWriter::placeWaveguidePort(5, twenty, "PEC", "PEC", -1), std::make_pair(5.0, 0.0));
    EXPECT_EQ(ScriptWriter::placeWaveguidePort(18, twenty, "PEC", "PML_8", -1), std::make_pair(9.0, 4.0));
    const std::pair<std::function<void()>, const char*> failures[] = {
        {[&] { ScriptWriter::placeWaveguidePort(3, fifteen, "PML_8", "PEC", 1); },
         "Not enough grid lines behind the port in positive direction."},
        {[&] { ScriptWriter::placeWaveguidePort(4, twenty, "PEC", "PEC", -1); },
         "Not enough grid lines behind the port in negative direction."},
        {[&] {
             ScriptWriter::placeWaveguidePort(1, {0, 1, 2, 3, 4}, "PEC", "PEC", 1);
         },
         "Not enough grid lines for the port."},
        {[&] { ScriptWriter::placeWaveguidePort(1, twenty, "PEC", "PEC", 0); },
         "The port normal component must not be zero."},
        {[&] {
             ScriptWriter::placeWaveguidePort(1, {0, 1, 1, 3, 4, 5}, "PEC", "PEC", 1);
         },
         "Grid lines must be strictly increasing."},
    };
    for (const auto& [place, message] : failures) {
        try {
            place();
            // Reached only if no exception came. An exception of a type other than runtime_error
            // is not caught here and fails the test too.
            ADD_FAILURE() << message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(ScriptWriter, RefusesWaveguidePortsThatTheSolverCannotPlace)
{
    const ScratchFolder folder("fdtd-tilted");
    SimulationSetup setup = wr90(folder.getPath());
    // The normal leans halfway between x and z, so no single axis can be the port's direction.
    for (Geometry::Node& node : setup.waveguidePorts[1].nodes)
        node.setNormals(0.7, 0, 0.7);
    EXPECT_EQ(failureOf(setup), "The waveguide port is not perpendicular to a coordinate axis: Solvers/Guide/Ports/2");
    // Without nodes there is neither a position nor a normal to derive, which is reported before
    // any question of tilt.
    setup.waveguidePorts[1].nodes.clear();
    EXPECT_EQ(failureOf(setup), "Unable to load facets for port: Solvers/Guide/Ports/2");
}

TEST(ScriptWriter, ChecksMicrostripPortsAgainstTheirAbsorber)
{
    const ScratchFolder folder("fdtd-strip");
    SimulationSetup setup = wr90(folder.getPath());
    // The guide's ports lie at z = 0 and z = 60 of the old mesh, and the new one ends at z = 5, so
    // they have to go.
    setup.waveguidePorts.clear();
    // With lines one unit apart from 0, a coordinate is also the index of its mesh line, which
    // makes the expected numbers easy to follow.
    setup.lines = {evenLines(0, 40, 40), evenLines(0, 10, 10), evenLines(0, 5, 5)};
    setup.smallestStepWidth = 1;
    setup.solver.boundaries = {"PML_8", "PML_8", "PEC", "PEC", "PEC", "PEC"};
    // The x ends are typed from 30 to 0, but a line along +X has to start at the absorber, so the
    // script starts at 0. With +Z as the up direction the strip is at z = 1 and the ground at z =
    // 0, and the script goes from the one to the other.
    setup.microstripPorts = {{"Solvers/Line/Ports/1", 1, "+X", "+Z", {30, 0, 4, 6, 0, 1}}};
    const std::string script = ScriptWriter(setup).write();
    // Given in either order, the box runs up from the ground; the line is fed at half and measured at three quarters.
    EXPECT_TRUE(contains(script, "    start=[0, 4, 1],\n    stop=[30, 6, 0],\n    prop_dir='x',\n    exc_dir='z',\n"));
    // Half of the length 30 is 15; three quarters are 22.5, which ends up at 22.
    EXPECT_TRUE(contains(script, "    FeedShift = 15,\n    MeasPlaneShift = 22,\n"));

    // The box starts at x = 1, one line inside the boundary. It must begin exactly at the
    // absorber, so a shift by a single cell is enough to refuse it.
    setup.microstripPorts[0].box = {1, 31, 4, 6, 0, 1};
    EXPECT_EQ(failureOf(setup), "The port is not backed by a PML boundary condition: Solvers/Line/Ports/1");
    // This box does touch the absorber, but 12 cells are too short for the line.
    setup.microstripPorts[0].box = {0, 12, 4, 6, 0, 1};
    EXPECT_EQ(failureOf(setup),
              "Insufficient length of microstrip port in propagation direction: Solvers/Line/Ports/1");
    // Along -X the line starts at the upper absorber, so x runs downwards from 40 to 10. The sign
    // is required: plain X does not say which end is backed.
    setup.microstripPorts[0] = {"Solvers/Line/Ports/1", 1, "-X", "+Z", {40, 10, 4, 6, 0, 1}};
    EXPECT_TRUE(contains(ScriptWriter(setup).write(), "    start=[40, 4, 1],\n    stop=[10, 6, 0],\n"));
    setup.microstripPorts[0].propagation = "X";
    EXPECT_EQ(failureOf(setup), "Invalid direction: X");
}

TEST(ScriptWriter, RefusesPortsThatSpanNoMeshCellWhereTheyNeedOne)
{
    // Each was once handed to the field solver, whose assertions then ended the run with a bare Python error.
    const ScratchFolder folder("fdtd-flat-ports");
    SimulationSetup setup = wr90(folder.getPath());
    setup.waveguidePorts.clear();
    setup.lines = {evenLines(0, 40, 40), evenLines(0, 10, 10), evenLines(0, 5, 5)};
    setup.smallestStepWidth = 1;
    setup.solver.boundaries = {"PML_8", "PML_8", "PEC", "PEC", "PEC", "PEC"};
    const std::string lumped = "Solvers/Line/Ports/2", strip = "Solvers/Line/Ports/1";
    // Builds the expected refusal from its varying parts, so that the cases below state only the
    // port, the axis, the reason and the two ends.
    const auto noCell = [](const std::string& name, const std::string& along, const std::string& why,
                           const std::string& ends) {
        return "The port " + name + " spans no mesh cell along " + along + ", " + why + ": " + ends +
               "; give the port at least one mesh cell along " + along + ", or refine the mesh there";
    };
    // Each case fills in one kind of port and leaves the other empty; a lumped port number of zero
    // tells the loop to use the microstrip port. Ends are judged after they have moved to the
    // nearest mesh line: 20.2 and 20.4 both become 20, and 4.1 and 4.3 both become 4, so neither
    // pair spans a cell. The last case is refused for its directions, not for its size.
    const struct {
        SimulationSetup::LumpedPort lumped;
        SimulationSetup::MicrostripPort strip;
        std::string refusal;
    } cases[] = {
        {{lumped, 2, 50, "Z", {20, 21, 4, 5, 2, 2}},
         {},
         noCell(lumped, "Z", "its \"Current direction\", in which it drives and measures its current",
                "\"Zmin\" 2 and \"Zmax\" 2 lie at the one mesh line 2")},
        // Shorter than half a cell, so that both ends move onto one line.
        {{lumped, 2, 50, "x", {20.2, 20.4, 4, 5, 2, 3}},
         {},
         noCell(lumped, "X", "its \"Current direction\", in which it drives and measures its current",
                "\"Xmin\" 20.2 and \"Xmax\" 20.4 lie at the one mesh line 20")},
        {{},
         {strip, 1, "+X", "+Z", {0, 30, 4, 6, 1, 1}},
         noCell(strip, "Z", "its \"Up direction\", from the ground plane to the strip",
                "\"Zmin\" 1 and \"Zmax\" 1 lie at the one mesh line 1")},
        {{},
         {strip, 1, "+X", "+Z", {0, 30, 4.1, 4.3, 0, 1}},
         noCell(strip, "Y", "across its strip, which needs a width",
                "\"Ymin\" 4.1 and \"Ymax\" 4.3 lie at the one mesh line 4")},
        {{},
         {strip, 1, "+X", "-x", {0, 30, 4, 6, 0, 1}},
         "The microstrip port " + strip +
             " has the \"Up direction\" -x along its \"Propagation direction\" +X; the "
             "up direction must point from the ground plane to the strip, across the line"},
    };
    for (const auto& [lumpedPort, stripPort, refusal] : cases) {
        // Both lists are emptied for each case, so that a port of the previous one cannot cause
        // the refusal.
        setup.lumpedPorts.clear();
        setup.microstripPorts.clear();
        if (lumpedPort.number)
            setup.lumpedPorts = {lumpedPort};
        else
            setup.microstripPorts = {stripPort};
        EXPECT_EQ(failureOf(setup), refusal);
    }
    // A lumped port needs a cell only along its current: this one is a mere line, flat in x and y,
    // and is still accepted with the single cell from 2 to 3.
    setup.lumpedPorts = {{lumped, 2, 50, "Z", {20, 20, 4, 4, 2, 3}}};
    setup.microstripPorts.clear();
    EXPECT_TRUE(contains(ScriptWriter(setup).write(), "    start=[20, 4, 2],\n    stop=[20, 4, 3],\n    p_dir='z',\n"));
}

TEST(ScriptWriter, RecordsEveryFarfieldFrequencyThatIsAskedFor)
{
    const ScratchFolder folder("fdtd-box");
    SimulationSetup setup = dipole(folder.getPath());
    // The second frequency differs from the first dump's 1e9 by about two ten-millionths of a
    // hertz, which twelve digits would not show.
    setup.farfieldDumps.push_back({"second", {2.001e9, 1.0000000000000002e9}, {"2.001", "1"}, {90}, {0, 90}});
    const std::string script = ScriptWriter(setup).write();
    // The recording box gets the frequencies of both dumps in one ascending list with the near
    // twins kept apart, while each far-field evaluation keeps its own order. Both are written in
    // the exact form, so that a frequency asked for is found among those recorded.
    EXPECT_TRUE(contains(script, "frequency = np.array([1e+09, 1000000000.0000002, 2.001e+09]))"));
    EXPECT_TRUE(contains(script, "    ff_freq = [2.001e+09, 1000000000.0000002]\n"));
}

TEST(ScriptWriter, WritesDumpsWithTheirSubsampling)
{
    const ScratchFolder folder("fdtd-dumps");
    SimulationSetup setup = wr90(folder.getPath());
    // The first dump is thinned by taking every n-th line along each axis, the second by a wanted
    // resolution. The arguments are optional in the script: the second dump is in the time domain
    // and must be written without a frequency.
    setup.fieldDumps = {{"E1", 10, 2, true, {1e10}, std::array<int, 3>{1, 2, 2}, {}, {0, 0, 0}, {22, 10, 59}},
                        {"H", 1, 2, false, {}, {}, std::array<double, 3>{0.5, 0.5, 1}, {0, 0, 0}, {1, 1, 1}}};
    const std::string script = ScriptWriter(setup).write();
    // Dumps are numbered from 1 in the order of the list, and the variable dump1 ties the box to
    // its dump.
    EXPECT_TRUE(contains(script, "dump1 = CSX.AddDump(\"E1\", dump_type=10, dump_mode=2, file_type=0, "
                                 "frequency=[1e+10], sub_sampling=[1, 2, 2])\nstart = [0, 0, 0]\n"
                                 "stop  = [22, 10, 59]\ndump1.AddBox(start, stop)\n\n"));
    EXPECT_TRUE(contains(script, "dump2 = CSX.AddDump(\"H\", dump_type=1, dump_mode=2, file_type=0, "
                                 "opt_resolution=[0.5, 0.5, 1])\n"));
}

} // namespace bv::fdtd::test

namespace bv::fdtd::test {

TEST(ScriptBlocks, AReferenceImpedanceThatIsNoNumberIsRefusedByItsFrequenciesNotShownAsNan)
{
    // A microstrip port whose probes measure nothing has the impedance 0/0, which the refusal once showed as
    // "nan ohm". Five frequencies from 1 to 5 GHz.
    const std::pair<const char*, const char*> cases[] = {
        {"[50, 50, 50, 50, 50]", "accepted"},
        {"[50, np.nan, 50, np.nan + 1j, 50]",
         "RunRefusal: Port 1 measures no reference impedance at 2 GHz, 4 GHz, where the voltage or the current at its "
         "probes is zero"},
        {"[50, np.inf, 50, 50, 50]", "RunRefusal: Port 1 measures no reference impedance at 2 GHz, where"},
        {"[50, 50, -1j, 50, 50]", "RunRefusal: Port 1 has a reference impedance whose real part is 0 ohm at 3 GHz"},
        {"[50, 50, 50, 50, -2 + 1j]", "RunRefusal: Port 1 has a reference impedance whose real part is -2 ohm at 5 GHz"},
    };
    const ScratchFolder folder("fdtd-reference");
    for (const auto& [reference, expected] : cases) {
        const std::filesystem::path path = folder.getPath() / "check.py";
        // The block is tested by itself: the lines before it define the names that it expects,
        // with no ports and no runs, so that only its definitions matter. The file is rewritten
        // for each case.
        std::ofstream(path) << "import os\nimport numpy as np\n"
                            << pythonBlocks::runRefusal
                            << "f_start, f_stop, f_samples = 1e9, 5e9, 5\nSim_Path = '.'\nexcitation_list = []\n"
                               "ports = {}\n"
                            << pythonBlocks::sParameters << "try:\n    require_reference_impedance(1, np.array("
                            << reference << ", dtype=np.complex128))\n    print('accepted')\n"
                            << "except RunRefusal as refusal:\n    print(f'RunRefusal: {refusal}')\n";
        ProcessOptions options{"/usr/bin/python3", {path.string()}};
        options.output = ProcessOptions::Output::Capture;
        options.errors = ProcessOptions::Output::Capture;
        const ChildProcess::Outcome outcome = ChildProcess::run(options);
        // A refusal is caught and printed, so a nonzero exit code points to some other error in
        // the block.
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        // Only the start is compared, because some of the expected texts stop before the end of
        // the message.
        EXPECT_TRUE(outcome.output.starts_with(expected)) << reference << ": " << outcome.output;
        EXPECT_FALSE(contains(outcome.output, "nan") || contains(outcome.output, "inf")) << outcome.output;
    }
}

} // namespace bv::fdtd::test
