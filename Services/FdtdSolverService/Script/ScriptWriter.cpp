/*
 * Builds the Python script that drives openEMS for one simulation set-up, by appending text to
 * m_script section by section in the order in which Python must run it. Input that the solver
 * would misread or silently drop is refused here with an exception, before a script is returned.
 * Shapes go to STL files in the working folder, and the script refers to them by path. The
 * sections depend on one another: materials set m_maxShapePriority, which lumped and microstrip
 * ports then exceed, and mesh lines are checked for emptiness before later sections index them.
 * Fixed Python text comes from pythonBlocks, while the code here fills in the values between those
 * blocks.
 */
#include "FdtdSolverService/Script/ScriptWriter.h"

#include "FdtdSolverService/Script/PythonBlocks.h"
#include "FdtdSolverService/Script/ScriptText.h"
#include "FdtdSolverService/Script/StlExport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <tuple>

namespace bv::fdtd {

namespace {

using scriptText::number;
using scriptText::pythonLiteral;

constexpr char axisLetters[] = "xyz";

// The formatter decides the precision: `number` for geometry, `exact` for frequencies and angles
// that are matched again later. {1, 2.5} gives "1, 2.5", and an empty list gives an empty text, so
// the caller's brackets form an empty Python list.
std::string joined(const std::vector<double>& values, std::string (*format)(double))
{
    std::string text;
    for (const double value : values)
        text += (text.empty() ? "" : ", ") + format(value);
    return text;
}

/// The axis of a direction such as "+X" or "-z", and whether it points up the axis.
std::pair<int, bool> parseDirection(const std::string& text)
{
    // Sign and letter are both required: "+Z" gives {2, true} and "-x" gives {0, false}, while "Z"
    // or "+w" throws.
    if (text.size() == 2 && (text[0] == '+' || text[0] == '-')) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
        if (letter >= 'x' && letter <= 'z')
            return {letter - 'x', text[0] == '+'};
    }
    throw std::invalid_argument("Invalid direction: " + text);
}

/// Refuses a port box that the field solver would take as no box at all: one whose ends along `axis` lie on one mesh
/// line once they are moved onto the mesh. `why` says what the port needs that extent for.
void requireCellsAlong(const std::string& name, int axis, const std::array<double, 3>& start,
                       const std::array<double, 3>& stop, const std::array<double, 6>& box, const std::string& why)
{
    // Exact comparison is enough, because both ends have already been moved onto mesh lines, so
    // ends on the same line hold the identical double.
    if (start[axis] != stop[axis])
        return;
    // The message names the extents as "Xmin" and "Xmax" and quotes the values as entered beside
    // the common mesh line, so the user can see how far the port was moved.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(axisLetters[axis])));
    const std::string low = std::string("\"") + letter + "min\"", high = std::string("\"") + letter + "max\"";
    throw std::runtime_error("The port " + name + " spans no mesh cell along " + letter + ", " + why + ": " + low +
                             " " + scriptText::shortNumber(box[2 * axis]) + " and " + high + " " +
                             scriptText::shortNumber(box[2 * axis + 1]) + " lie at the one mesh line " +
                             scriptText::shortNumber(start[axis]) + "; give the port at least one mesh cell along " +
                             letter + ", or refine the mesh there");
}

} // namespace

// The order is part of the script's meaning. The helpers and RunRefusal must exist before the
// shape section raises it, gunit before the mesh uses it, and `ports` before a port is stored in
// it. Shapes come before lumped and microstrip ports because those take their priority from the
// highest shape level. Post-processing comes last, as it needs the finished runs.
std::string ScriptWriter::write()
{
    writeMeshWarnings();
    writeImports();
    writeUnits();
    writeSolverSetup();
    writeMeshLines();
    writeMaterialsAndShapes();
    m_script << "ports = {}\n";
    writeWaveguidePorts();
    writeLumpedPorts();
    writeMicrostripPorts();
    writeFieldDumps();
    writeNF2FFBox();
    writeRunSection();
    banner("Define post-processing");
    m_script << pythonBlocks::sParameters;
    writeFarfieldPostprocessing();
    return m_script.str();
}

void ScriptWriter::banner(const char* title)
{
    // The title follows a single "# ", so it must stay on one line or its rest would be run as
    // Python.
    static const std::string rule = "#" + std::string(81, '=') + "\n";
    m_script << rule << "# " << title << "\n" << rule;
}

std::string ScriptWriter::vector3(const std::array<double, 3>& values) const
{
    // Mesh lines are written with the same twelve digits, so a port coordinate taken from a mesh
    // line appears in the script as the same text as that line. The brackets are left to the
    // caller.
    return number(values[0]) + ", " + number(values[1]) + ", " + number(values[2]);
}

void ScriptWriter::writeMeshWarnings()
{
    // Only an invalid mesh stops the export. The other findings become print statements in the
    // script, and the chain reports just the first that applies, so the frequency comparison needs
    // a mesh of the right type with a known maximum.
    const SimulationSetup::MeshCheck& mesh = m_setup.mesh;
    if (!mesh.valid)
        throw std::runtime_error("The specified cartesian mesh is invalid");
    if (!mesh.problemType) {
        m_script << "print(\"WARNING: The mesh problem type has not been set. The mesh should be of type "
                    "Electromagnetics (HF).\\n\")\n";
    } else if (*mesh.problemType != "Electromagnetics (HF)") {
        m_script << "print(\"WARNING: The mesh problem type should be set to Electromagnetics (HF) to ensure a "
                    "proper discretization.\\n\")\n";
    } else if (!mesh.maximumFrequency) {
        m_script << "print(\"WARNING: The maximum frequency has not been defined for the mesh.\\n\")\n";
    } else {
        const double solverMaximum = m_setup.solver.fmax;
        // The tolerance is relative and hides rounding differences. With a solver maximum of 10 it
        // is 0.0001, so a mesh maximum of 9.99995 passes and 9 gives the warning. A mesh made for
        // a higher frequency than the solver's passes too.
        double tolerance = std::max(solverMaximum, *mesh.maximumFrequency) * 1e-5;
        // A larger frequency of zero would leave no tolerance at all, so a fixed one takes its
        // place.
        if (tolerance == 0)
            tolerance = 1e-5;
        if (solverMaximum - *mesh.maximumFrequency > tolerance)
            m_script << "print(\"WARNING: The maximum frequency for the mesh is lower than the maximum solver "
                        "frequency. The mesh might be too coarse.\\n\")\n";
    }
}

void ScriptWriter::writeImports()
{
    banner("Import python packages and set path variable");
    // NumPy must be imported before the aliases are added to it, and the aliases must be in place
    // before openEMS is imported, since its Python code still uses them. The working folder goes
    // through pythonLiteral because backslashes in a Windows path would otherwise start escape
    // sequences.
    m_script << "import os, tempfile\n"
             << "import numpy as np\n"
             << pythonBlocks::numpyAliases << "\n"
             << "from CSXCAD  import ContinuousStructure\n"
             << "from openEMS import openEMS\n"
             << "from openEMS.physical_constants import *\n"
             << "from pathlib import Path\n"
             << "Sim_Path = str(Path(" << pythonLiteral(m_setup.workingFolder.string()) << ").resolve())\n"
             << "\n# Define helper function for saving xy data in files\n"
             << pythonBlocks::saveXyData << "\n# Define helper function writing normalization data for field dumps\n"
             << pythonBlocks::runRefusal << pythonBlocks::normalization << pythonBlocks::rectWaveguidePort;
}

void ScriptWriter::writeUnits()
{
    banner("Set units");
    // These are factors to SI units. Later text refers to gunit by name, in SetDeltaUnit and in
    // the waveguide widths, while frequencies are multiplied by the unit here in C++ and reach the
    // script in hertz.
    m_script << "gunit = " << number(m_setup.units.length) << "\n"
             << "funit = " << number(m_setup.units.frequency) << "\n"
             << "tunit = " << number(m_setup.units.time) << "\n";
}

void ScriptWriter::writeSolverSetup()
{
    const SimulationSetup::Solver& solver = m_setup.solver;
    const double funit = m_setup.units.frequency;
    banner("Setup solver and define frequency ranges");
    m_script << "CSX = ContinuousStructure()\n"
             << "FDTD = openEMS(NrTS=" << solver.maxTimesteps << ", EndCriteria=" << number(solver.energyStopLevel)
             << ", OverSampling=" << solver.oversampling << ")\n"
             << "FDTD.SetCSX(CSX)\n";
    if (solver.excitationType == "Gaussian") {
        // This also keeps the half bandwidth above zero, on which excitationCheck later relies
        // when it divides by it. An upper limit of zero is refused even when the lower one is
        // negative.
        if (solver.fmin >= solver.fmax || solver.fmax == 0)
            throw std::runtime_error("Invalid frequency range. Range must not be empty.");
        // The arguments are the centre and half the width of the band. For 1 to 3 with a unit of
        // 1e9 they are 2000000000 and 1000000000.
        m_script << "FDTD.SetGaussExcite(" << number(funit * (solver.fmin + solver.fmax) * 0.5) << ","
                 << number(funit * (solver.fmax - solver.fmin) * 0.5) << ")\n";
    }
    m_script << "FDTD.SetBoundaryCond(['";
    // The opening quote is already written and the closing one follows the loop, so the separator
    // has to close one name and open the next. The faces come in pairs by axis, lower before
    // upper, which is how the port code indexes them.
    for (size_t face = 0; face < solver.boundaries.size(); ++face)
        m_script << (face ? "', '" : "") << solver.boundaries[face];
    m_script << "'])\n"
             << "f_start = " << number(funit * solver.fmin) << "\n"
             << "f_stop  = " << number(funit * solver.fmax) << "\n"
             << "f_samples = " << solver.samples << "\n";
}

void ScriptWriter::writeMeshLines()
{
    // All three axes are checked before anything is written. writeBackground later takes the front
    // and back of each list without testing again.
    for (const std::vector<double>& lines : m_setup.lines) {
        if (lines.empty())
            throw std::runtime_error("Unable to read mesh data");
    }
    banner("Define mesh");
    m_script << "mesh = CSX.GetGrid()\n"
             << "mesh.SetDeltaUnit(gunit)\n";
    for (int axis = 0; axis < 3; ++axis)
        m_script << "mesh.SetLines('" << axisLetters[axis] << "', [" << joined(m_setup.lines[axis], number) << "])\n";
}

// Gives each shape name its own level, counted from 1, so that overlaps are decided without ties;
// in CSXCAD the higher priority wins. Level 0 stays free for the background. If two shapes share a
// name, both get the level of the later one in the sorted order.
std::map<std::string, int> ScriptWriter::computePriorityLevels(const std::vector<SimulationSetup::Material>& materials)
{
    std::vector<const SimulationSetup::Shape*> shapes;
    for (const SimulationSetup::Material& material : materials)
        for (const SimulationSetup::Shape& shape : material.shapes)
            shapes.push_back(&shape);
    // Lowest first; the name settles shapes that no list placed.
    std::ranges::sort(shapes, [](const SimulationSetup::Shape* a, const SimulationSetup::Shape* b) {
        // `listed` and `name` are taken from the opposite shape, which makes those two keys
        // descend while priority ascends. Of two shapes "A" and "B" that are otherwise equal, "B"
        // sorts first and gets level 1, and "A" gets level 2 and wins the overlap.
        return std::tuple(a->priority, b->listed, b->name) < std::tuple(b->priority, a->listed, a->name);
    });
    std::map<std::string, int> levels;
    int level = 0;
    for (const SimulationSetup::Shape* shape : shapes)
        levels[shape->name] = ++level;
    return levels;
}

void ScriptWriter::writeMaterialsAndShapes()
{
    const std::map<std::string, int> levels = computePriorityLevels(m_setup.materials);

    banner("Define material and shapes");
    int materialNumber = 1;
    for (const SimulationSetup::Material& material : m_setup.materials) {
        // Variables and files are numbered rather than named after the model, so that a model name
        // need not be a valid Python identifier or file name. The second shape of the first
        // material becomes stl1_2, read from shape1_2.stl.
        const std::string variable = "material" + std::to_string(materialNumber);
        if (material.type == "PEC") {
            m_script << variable << " = CSX.AddMetal(\"" << variable << "\")\n";
        } else if (material.type == "Volumetric") {
            m_script << variable << " = CSX.AddMaterial(\"" << variable
                     << "\", epsilon=" << number(material.permittivity) << ", mue=" << number(material.permeability)
                     << ", kappa=" << number(material.conductivity) << ", sigma=0.0)\n";
        }
        int shapeNumber = 1;
        for (const SimulationSetup::Shape& shape : material.shapes) {
            const std::string suffix = std::to_string(materialNumber) + "_" + std::to_string(shapeNumber);
            const std::filesystem::path path = m_setup.workingFolder / ("shape" + suffix + ".stl");
            // The check comes before the file is written, so a refused shape leaves no STL file of
            // its own from this export.
            requireClosedSurface(shape);
            if (!stlExport::writeFacetsAsSTL(shape.nodes, shape.triangles, m_setup.smallestStepWidth, path))
                throw std::runtime_error("Unable to write facets as STL file: " + path.string());
            const int level = levels.at(shape.name);
            // The field solver skips a file that it cannot read with only a note, and would run without the shape.
            m_script << "stl" << suffix << " = " << variable << ".AddPolyhedronReader(" << pythonLiteral(path.string())
                     << ", priority = " << level << ")\n"
                     << "if not stl" << suffix << ".ReadFile():\n"
                     << "    raise RunRefusal('The surface of the shape ' + " << pythonLiteral(shape.name)
                     << " + ' could not be read back from its file ' + " << pythonLiteral(path.filename().string())
                     << " + ' in the working folder, so the solver would run without it; check that the folder is "
                        "not full or cleaned up during the run')\n";
            // The running maximum is what writeLumpedPorts and writeMicrostripPorts add 1 to, so
            // their ports win against every shape they overlap.
            m_maxShapePriority = std::max(m_maxShapePriority, level);
            ++shapeNumber;
        }
        ++materialNumber;
    }
    writeBackground();
}

void ScriptWriter::requireClosedSurface(const SimulationSetup::Shape& shape)
{
    // An empty facet list has no edges that could be open, so it needs its own test ahead of the
    // edge count.
    if (shape.triangles.empty())
        throw std::runtime_error("The shape " + shape.name +
                                 " has no surface facets, so the solver would run without it; check the shape's "
                                 "geometry, or remove it from the model");
    // Any count other than zero refuses the shape, and the count goes into the message.
    if (const size_t open = stlExport::countOpenEdges(shape.nodes, shape.triangles))
        throw std::runtime_error("The shape " + shape.name + " is not a closed surface: " + std::to_string(open) +
                                 " edges of its facets border only one facet, so the solver cannot tell its inside "
                                 "from its outside; close the shape, or make it a solid");
}

void ScriptWriter::writeBackground()
{
    const SimulationSetup::Background& background = m_setup.background;
    if (background.metal) {
        m_script << "background = CSX.AddMetal(\"background\")\n";
    } else {
        m_script << "background = CSX.AddMaterial(\"background\", epsilon=" << number(background.permittivity)
                 << ", mue=" << number(background.permeability) << ", kappa=" << number(background.conductivity)
                 << ", sigma=0.0)\n";
    }
    const auto& lines = m_setup.lines;
    // The box runs from the first to the last mesh line on each axis and so fills the whole grid.
    // Shape levels start at 1, so priority 0 leaves the background only where no shape lies.
    m_script << "background.AddBox(start = [" << vector3({lines[0].front(), lines[1].front(), lines[2].front()})
             << "], stop = [" << vector3({lines[0].back(), lines[1].back(), lines[2].back()}) << "], priority = 0)\n";
}

// Picks the mesh line where the port starts and the line five further on along the feeding
// direction, returned in that order, so the second value is the smaller one when the normal
// component is negative. With 21 lines at 0 to 20, position 2.3 and a positive direction, the
// result is {2, 7}, or {10, 15} when the lower boundary is a PML.
std::pair<double, double> ScriptWriter::placeWaveguidePort(double position, const std::vector<double>& lines,
                                                           const std::string& lowerBoundary,
                                                           const std::string& upperBoundary, double normalComponent)
{
    const size_t count = lines.size();
    if (count < 6)
        throw std::runtime_error("Not enough grid lines for the port.");
    if (!std::isfinite(position))
        throw std::runtime_error("The port position is not finite.");
    if (!std::isfinite(normalComponent) || normalComponent == 0)
        throw std::runtime_error("The port normal component must not be zero.");
    // Strictly rising lines are what make front and back the limits for the clamp, and what keeps
    // the two returned planes apart.
    for (size_t index = 1; index < count; ++index) {
        if (lines[index - 1] >= lines[index])
            throw std::runtime_error("Grid lines must be strictly increasing.");
    }
    const double clamped = std::clamp(position, lines.front(), lines.back());
    size_t nearest = 0;
    for (size_t index = 1; index < count; ++index) {
        // Strictly less, so a position midway between two lines goes to the lower one.
        if (std::abs(lines[index] - clamped) < std::abs(lines[nearest] - clamped))
            nearest = index;
    }
    if (normalComponent > 0) {
        // A port that feeds up the axis is moved in until ten mesh cells lie between it and the
        // lower end, which keeps it out of the PML there.
        if (lowerBoundary.starts_with("PML") && nearest < 10)
            nearest = 10;
        if (nearest + 5 >= count)
            throw std::runtime_error("Not enough grid lines behind the port in positive direction.");
        return {lines[nearest], lines[nearest + 5]};
    }
    if (upperBoundary.starts_with("PML")) {
        // Indices are unsigned, so count - 11 would wrap to a huge value with ten lines or fewer.
        if (count <= 10)
            throw std::runtime_error("Not enough grid lines for the requested PML distance.");
        nearest = std::min(nearest, count - 11);
    }
    if (nearest < 5)
        throw std::runtime_error("Not enough grid lines behind the port in negative direction.");
    return {lines[nearest], lines[nearest - 5]};
}

void ScriptWriter::writeWaveguidePorts()
{
    for (const SimulationSetup::WaveguidePort& port : m_setup.waveguidePorts) {
        if (port.nodes.empty())
            throw std::runtime_error("Unable to load facets for port: " + port.name);
        std::array<double, 3> low{}, high{}, mean{};
        // The infinite start values let the first node set both limits. After the loop, low and
        // high span the port face in model units.
        low.fill(HUGE_VAL);
        high.fill(-HUGE_VAL);
        for (const Geometry::Node& node : port.nodes) {
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], node.getCoord(axis));
                high[axis] = std::max(high[axis], node.getCoord(axis));
                mean[axis] += node.getNormal(axis);
            }
        }
        // The normals point out of the body; the port feeds into it.
        for (double& component : mean)
            component /= -static_cast<double>(port.nodes.size());

        int normalAxis = -1;
        for (int axis = 0; axis < 3 && normalAxis < 0; ++axis) {
            // A flat face across an axis gives a mean of 1 or -1 there and 0 on the others. A
            // tilted or curved face fails, because its mean normal leans over or becomes shorter
            // than 1.
            const bool aligned = std::abs(std::abs(mean[axis]) - 1) < 1e-4 && std::abs(mean[(axis + 1) % 3]) < 1e-4 &&
                                 std::abs(mean[(axis + 2) % 3]) < 1e-4;
            if (aligned)
                normalAxis = axis;
        }
        if (normalAxis < 0)
            throw std::runtime_error("The waveguide port is not perpendicular to a coordinate axis: " + port.name);

        const auto& boundaries = m_setup.solver.boundaries;
        const auto [place, end] =
            placeWaveguidePort((low[normalAxis] + high[normalAxis]) / 2, m_setup.lines[normalAxis],
                               boundaries[2 * normalAxis], boundaries[2 * normalAxis + 1], mean[normalAxis]);
        // Across the port the measured extent is kept as it is. Only the normal axis is replaced
        // by mesh lines, and there start can exceed stop, which carries the feeding direction into
        // the script.
        std::array<double, 3> start = low, stop = high;
        start[normalAxis] = place;
        stop[normalAxis] = end;
        // The two widths follow the axes in cyclic order after the normal: y and z for x, z and x
        // for y, x and y for z. add_rect_waveguide_port gets them in metres through gunit, while
        // start and stop stay in drawing units.
        const int first = (normalAxis + 1) % 3;
        const int second = (normalAxis + 2) % 3;
        m_script << "start=[" << vector3(start) << "];\n"
                 << "stop =[" << vector3(stop) << "];\n"
                 << "ports[" << port.number << "] = add_rect_waveguide_port(FDTD, " << port.number << ", start, stop, '"
                 << axisLetters[normalAxis] << "', " << number(high[first] - low[first]) << "*gunit, "
                 << number(high[second] - low[second]) << "*gunit, " << pythonLiteral(port.mode) << ", 1)\n";
    }
}

void ScriptWriter::writeLumpedPorts()
{
    // A thousandth of the smallest mesh step: an extent below this counts as meant to be flat.
    const double tolerance = m_setup.smallestStepWidth * 0.001;
    for (const SimulationSetup::LumpedPort& port : m_setup.lumpedPorts) {
        std::array<double, 3> start{}, stop{};
        // The port drives and measures along the rising axis of its "Current direction", in whichever order its box
        // was typed: the field solver turns its voltage and current round when stop lies below start.
        for (int axis = 0; axis < 3; ++axis) {
            const double low = std::min(port.box[2 * axis], port.box[2 * axis + 1]);
            const double high = std::max(port.box[2 * axis], port.box[2 * axis + 1]);
            // Both ends of a flat extent are placed from its midpoint and so land on the same mesh
            // line. Placed separately, 0.4999 and 0.5001 between lines at 0 and 1 could end up a
            // whole cell apart.
            const bool flat = high - low < tolerance;
            start[axis] = stlExport::snapToNearestMeshLine(flat ? (low + high) / 2 : low, m_setup.lines[axis]);
            stop[axis] = stlExport::snapToNearestMeshLine(flat ? (low + high) / 2 : high, m_setup.lines[axis]);
        }
        std::string direction = port.direction;
        std::ranges::transform(direction, direction.begin(), [](unsigned char c) { return std::tolower(c); });
        if (direction != "x" && direction != "y" && direction != "z")
            throw std::invalid_argument("Invalid direction: " + port.direction);
        // The direction is known to be x, y or z by now, so the subtraction gives 0, 1 or 2. The
        // other two axes may be flat, since a lumped port can be a sheet or a line.
        requireCellsAlong(port.name, direction[0] - 'x', start, stop, port.box,
                          "its \"Current direction\", in which it drives and measures its current");
        m_script << "ports[" << port.number << "] = FDTD.AddLumpedPort(\n"
                 << "    port_nr=" << port.number << ",\n"
                 << "    R=" << number(port.impedance * m_setup.units.resistance) << ",\n"
                 << "    start=[" << vector3(start) << "],\n"
                 << "    stop=[" << vector3(stop) << "],\n"
                 << "    p_dir='" << direction << "',\n"
                 << "    priority = " << m_maxShapePriority + 1 << ",\n"
                 << "    excite=1\n)\n\n";
    }
}

void ScriptWriter::writeMicrostripPorts()
{
    if (m_setup.microstripPorts.empty())
        return;
    // One metal property serves all microstrip ports, so it is created once, and only when there
    // is such a port.
    m_script << "pec = CSX.AddMetal(\"PEC\")\n\n";
    const double tolerance = m_setup.smallestStepWidth * 0.001;
    const auto& lines = m_setup.lines;
    const auto& boundaries = m_setup.solver.boundaries;
    for (const SimulationSetup::MicrostripPort& port : m_setup.microstripPorts) {
        std::array<double, 3> start{}, stop{};
        for (int axis = 0; axis < 3; ++axis) {
            const double low = std::min(port.box[2 * axis], port.box[2 * axis + 1]);
            const double high = std::max(port.box[2 * axis], port.box[2 * axis + 1]);
            start[axis] = stlExport::snapToNearestMeshLine(low, lines[axis]);
            stop[axis] = stlExport::snapToNearestMeshLine(high, lines[axis]);
        }
        const auto [propagationAxis, forward] = parseDirection(port.propagation);
        const auto [upAxis, upward] = parseDirection(port.up);
        if (upAxis == propagationAxis)
            throw std::runtime_error("The microstrip port " + port.name + " has the \"Up direction\" " + port.up +
                                     " along its \"Propagation direction\" " + port.propagation +
                                     "; the up direction must point from the ground plane to the strip, across the "
                                     "line");
        for (int axis = 0; axis < 3; ++axis) {
            // The propagation axis is left out because the length test further down covers it with
            // a stricter demand.
            if (axis != propagationAxis)
                requireCellsAlong(port.name, axis, start, stop, port.box,
                                  axis == upAxis ? "its \"Up direction\", from the ground plane to the strip"
                                                 : "across its strip, which needs a width");
        }
        // openEMS lays the strip at the height of start and takes stop as the ground side. For
        // "+z" and a box from 0 to 1.6, start must be 1.6. For a downward direction the strip is
        // already at the low end.
        if (upward)
            std::swap(start[upAxis], stop[upAxis]);

        const std::vector<double>& axisLines = lines[propagationAxis];
        const size_t count = axisLines.size();
        // Both branches index ten lines in from an end of the axis, which needs at least eleven
        // lines; with fewer, count - 11 would wrap.
        if (count < 11)
            throw std::runtime_error("Insufficient length of microstrip port in propagation direction: " + port.name);
        const double a = start[propagationAxis];
        const double b = stop[propagationAxis];
        const double length = b - a;
        double feedShift = 0, measurementShift = 0;
        bool tooShort = false, notBacked = false;
        if (forward) {
            // The feed goes to the middle of the port and the measuring plane to three quarters of
            // it, both moved onto mesh lines and given as distances from the port's beginning.
            // With lines at 0 to 40 in steps of 1 and a box from 0 to 20, the shifts are 10 and
            // 15.
            const double feed = stlExport::snapToNearestMeshLine(a + 0.5 * length, axisLines);
            // PML_8 takes up the outer eight cells, so the feed must lie at the eleventh line or
            // further in. In the same mesh a box from 0 to 18 would put the feed at 9 and is
            // refused.
            tooShort = axisLines[10] > feed;
            feedShift = feed - a;
            measurementShift = stlExport::snapToNearestMeshLine(a + 0.75 * length, axisLines) - a;
            // The port must begin at the outermost mesh line, within the tolerance, and that face
            // must be a PML_8, because Feed_R is infinite and no resistor ends the line.
            notBacked = boundaries[2 * propagationAxis] != "PML_8" || a > axisLines.front() + tolerance;
        } else {
            // The mirrored case counts from the upper end. With lines at 0 to 40 and a box from 20
            // to 40, the feed is at 30 and the measuring plane at 25, which again gives shifts of
            // 10 and 15.
            const double feed = stlExport::snapToNearestMeshLine(b - 0.5 * length, axisLines);
            tooShort = feed > axisLines[count - 11];
            feedShift = b - feed;
            measurementShift = b - stlExport::snapToNearestMeshLine(b - 0.75 * length, axisLines);
            notBacked = boundaries[2 * propagationAxis + 1] != "PML_8" || axisLines.back() - tolerance > b;
            // Done after the shifts are computed, so that start becomes the end at the boundary
            // and the port runs down the axis.
            std::swap(start[propagationAxis], stop[propagationAxis]);
        }
        if (tooShort)
            throw std::runtime_error("Insufficient length of microstrip port in propagation direction: " + port.name);
        if (notBacked)
            throw std::runtime_error("The port is not backed by a PML boundary condition: " + port.name);

        m_script << "ports[" << port.number << "] = FDTD.AddMSLPort(\n"
                 << "    port_nr=" << port.number << ",\n"
                 << "    metal_prop = pec,\n"
                 << "    start=[" << vector3(start) << "],\n"
                 << "    stop=[" << vector3(stop) << "],\n"
                 << "    prop_dir='" << axisLetters[propagationAxis] << "',\n"
                 << "    exc_dir='" << axisLetters[upAxis] << "',\n"
                 << "    priority = " << m_maxShapePriority + 1 << ",\n"
                 << "    FeedShift = " << number(feedShift) << ",\n"
                 << "    MeasPlaneShift = " << number(measurementShift) << ",\n"
                 << "    Feed_R = np.inf,\n"
                 << "    excite=1\n)\n\n";
    }
}

void ScriptWriter::writeFieldDumps()
{
    int index = 1;
    for (const SimulationSetup::FieldDump& dump : m_setup.fieldDumps) {
        // The variable is numbered from 1, while the model's own name goes in only as an escaped
        // string, so it may hold any characters.
        const std::string variable = "dump" + std::to_string(index++);
        m_script << variable << " = CSX.AddDump(" << pythonLiteral(dump.name) << ", dump_type=" << dump.typeCode
                 << ", dump_mode=" << dump.dumpMode << ", file_type=0";
        // Only dumps in the frequency domain get the keyword. Its values are written so that they
        // read back as the same doubles.
        if (dump.frequencyDomain)
            m_script << ", frequency=[" << joined(dump.frequencies, scriptText::exact) << "]";
        if (dump.subSampling) {
            const auto& steps = *dump.subSampling;
            m_script << ", sub_sampling=[" << steps[0] << ", " << steps[1] << ", " << steps[2] << "]";
        }
        if (dump.resolution) {
            // The keyword that CSXCAD knows, in the grid's drawing unit, which is the model's length unit.
            const auto& resolution = *dump.resolution;
            m_script << ", opt_resolution=[" << joined({resolution.begin(), resolution.end()}, number) << "]";
        }
        // The script reuses start and stop for each dump, which works because AddBox is called
        // right after they are set.
        m_script << ")\n"
                 << "start = [" << vector3(dump.start) << "]\n"
                 << "stop  = [" << vector3(dump.stop) << "]\n"
                 << variable << ".AddBox(start, stop)\n\n";
    }
}

void ScriptWriter::writeNF2FFBox()
{
    if (m_setup.farfieldDumps.empty())
        return;
    // Every frequency that the far-field evaluation asks for must be recorded, so none is thinned out here.
    std::set<double> frequencies;
    // The set joins the frequencies of all far-field dumps, sorted and without repeats: {1e9, 2e9}
    // and {2e9, 3e9} give three entries. They are written with `exact`, as in
    // writeFarfieldPostprocessing, so both places in the script hold the same double.
    for (const SimulationSetup::FarfieldDump& dump : m_setup.farfieldDumps)
        frequencies.insert(dump.frequencies.begin(), dump.frequencies.end());
    m_script << "nf2ff = FDTD.CreateNF2FFBox(name = 'nf2ff', frequency = np.array(["
             << joined(std::vector<double>(frequencies.begin(), frequencies.end()), scriptText::exact) << "]))\n\n";
}

// Writes one dictionary per run, from port number to amplitude, such as {1: 1, 2: 0.5}, and then
// the body of the loop over them. The list's closing bracket is not written here, so runLoopHead
// has to supply it. Text written after that block is indented by four spaces to stay inside the
// loop.
void ScriptWriter::writeRunSection()
{
    banner("Run FDTD solver");
    m_script << pythonBlocks::storeExcitations << "excitation_list = [\n";
    for (const Excitation& run : m_setup.excitations) {
        m_script << "    {";
        bool first = true;
        for (const auto& [port, amplitude] : run) {
            m_script << (first ? "" : ", ") << port << ": " << number(amplitude);
            first = false;
        }
        m_script << "},\n";
    }
    m_script << pythonBlocks::runLoopHead;
    if (m_setup.solver.debug)
        m_script << pythonBlocks::writeInputXml;
    // The returned status is kept for runStatusCheck, which comes first so that a refused set-up
    // ends the script before the excitation is checked or results are scaled. cleanup=False leaves
    // the files in the run folder, which the calls from excitationCheck are given to look at.
    m_script << pythonBlocks::runBanner
             << "    setup_status = FDTD.Run(\n        run_path,\n        cleanup=False,\n        verbose = 0,\n"
             << "        debug_pec = " << (m_setup.solver.debug ? "True" : "False") << "\n    )\n\n"
             << pythonBlocks::runStatusCheck
             << excitationCheck() << pythonBlocks::runNormalization;
}

// Returns the two checks for the loop body, or nothing when the excitation is not a Gaussian
// pulse, since the duration below holds only for that one.
std::string ScriptWriter::excitationCheck() const
{
    const SimulationSetup::Solver& solver = m_setup.solver;
    if (solver.excitationType != "Gaussian")
        return {};
    // openEMS's Gaussian pulse of half bandwidth fc in hertz lasts 2 * 9 / (2 pi fc) seconds.
    const double halfBandwidth = m_setup.units.frequency * (solver.fmax - solver.fmin) * 0.5;
    return "    require_whole_excitation(run_path, " + std::to_string(solver.maxTimesteps) + ", " +
           number(9 / (std::numbers::pi * halfBandwidth)) + ")\n    warn_if_unsettled(run_path, " +
           std::to_string(solver.maxTimesteps) + ")\n\n";
}

// The table class and the loop head are written once, then for each dump its three lists and the
// evaluation block, and the saving block once at the end. The lists reuse the same names, so an
// evaluation must directly follow its own lists.
void ScriptWriter::writeFarfieldPostprocessing()
{
    m_script << "\n\n### Farfield postprocessing\n" << pythonBlocks::farFieldTable << pythonBlocks::farfieldLoopHead;
    for (const SimulationSetup::FarfieldDump& dump : m_setup.farfieldDumps) {
        m_script << "    ff_freq = [" << joined(dump.frequencies, scriptText::exact) << "]\n"
                 << "    theta_deg = [" << joined(dump.theta, scriptText::exact) << "]\n"
                 << "    phi_deg = [" << joined(dump.phi, scriptText::exact) << "]\n"
                 << pythonBlocks::farfieldEvaluation;
    }
    m_script << pythonBlocks::farfieldSave;
}

} // namespace bv::fdtd
