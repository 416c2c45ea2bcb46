#pragma once

#include "FdtdSolverService/Script/SimulationSetup.h"

#include <cmath>
#include <fstream>
#include <string>

namespace bv::fdtd::test {

/// Evenly spaced lines from `from` to `to`.
inline std::vector<double> evenLines(double from, double to, int cells)
{
    std::vector<double> lines;
    for (int index = 0; index <= cells; ++index)
        lines.push_back(from + (to - from) * index / cells);
    return lines;
}

/// A flat rectangle of the cross-section a x b at z, with its normal out of the guide's end.
inline std::vector<Geometry::Node> endFace(double a, double b, double z, double outward)
{
    std::vector<Geometry::Node> nodes(4);
    const double corners[4][2] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
    for (int index = 0; index < 4; ++index) {
        nodes[index].setCoords(corners[index][0], corners[index][1], z);
        nodes[index].setNormals(0, 0, outward);
    }
    return nodes;
}

/// A WR-90 guide along z in millimetres and gigahertz: PEC walls, PML ends, and a TE10 port at each end. The mesh is
/// fine enough that the phase of S21 follows the closed form within a degree.
inline SimulationSetup wr90(const std::filesystem::path& folder, double length = 60)
{
    constexpr double a = 22.86, b = 10.16;
    SimulationSetup setup;
    setup.workingFolder = folder;
    setup.units = {1e-3, 1e9, 1e-9, "GHz", "ns"};
    setup.solver.fmin = 8;
    setup.solver.fmax = 12;
    setup.solver.samples = 41;
    setup.solver.boundaries = {"PEC", "PEC", "PEC", "PEC", "PML_8", "PML_8"};
    setup.mesh = {true, "Electromagnetics (HF)", 12.0};
    setup.lines = {evenLines(0, a, 24), evenLines(0, b, 5), evenLines(0, length, static_cast<int>(length * 2))};
    setup.smallestStepWidth = length / static_cast<int>(length * 2);
    setup.waveguidePorts = {{"Solvers/Guide/Ports/1", 1, "TE10", endFace(a, b, 0, -1)},
                            {"Solvers/Guide/Ports/2", 2, "TE10", endFace(a, b, length, 1)}};
    setup.excitations = {{{1, 1.0}}};
    return setup;
}

/// The six faces of a box, four nodes each with the face's outward normal, and two triangles per face.
inline SimulationSetup::Shape boxShape(const std::string& name, std::array<double, 3> low, std::array<double, 3> high)
{
    SimulationSetup::Shape shape{name, 0, {}, {}};
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const double corners[4][2] = {{low[u], low[v]}, {high[u], low[v]}, {high[u], high[v]}, {low[u], high[v]}};
            const UID first = shape.nodes.size();
            for (const auto& corner : corners) {
                std::array<double, 3> point{}, normal{};
                point[axis] = side ? high[axis] : low[axis];
                point[u] = corner[0];
                point[v] = corner[1];
                normal[axis] = side ? 1 : -1;
                Geometry::Node& node = shape.nodes.emplace_back();
                node.setCoords(point[0], point[1], point[2]);
                node.setNormals(normal[0], normal[1], normal[2]);
            }
            // Counter-clockwise seen from outside.
            if (side)
                shape.triangles.insert(shape.triangles.end(),
                                       {{first, first + 1, first + 2, 1}, {first, first + 2, first + 3, 1}});
            else
                shape.triangles.insert(shape.triangles.end(),
                                       {{first, first + 2, first + 1, 1}, {first, first + 3, first + 2, 1}});
        }
    }
    return shape;
}

/// A half-wave dipole for 1 GHz along z about the origin, in millimetres: two PEC arms and a 73 ohm lumped port in
/// the gap between them, in an open box, with a far-field cut at constant phi. Like a real one it is cut about 7 %
/// shorter than half a wavelength, which the staircased ends of the wire make up.
inline SimulationSetup dipole(const std::filesystem::path& folder, double halfLength = 70)
{
    SimulationSetup setup;
    setup.workingFolder = folder;
    setup.units = {1e-3, 1e9, 1e-9, "GHz", "ns"};
    setup.solver.fmin = 0.5;
    setup.solver.fmax = 1.5;
    setup.solver.samples = 21;
    setup.solver.boundaries = {"MUR", "MUR", "MUR", "MUR", "MUR", "MUR"};
    setup.mesh = {true, "Electromagnetics (HF)", 1.5};
    setup.lines = {evenLines(-150, 150, 30), evenLines(-150, 150, 30), evenLines(-195, 195, 78)};
    setup.smallestStepWidth = 5;
    SimulationSetup::Material metal{"Materials/PEC", "PEC", 1, 1, 0, {}};
    metal.shapes.push_back(boxShape("Geometry/Lower arm", {-1, -1, -halfLength}, {1, 1, -5}));
    metal.shapes.push_back(boxShape("Geometry/Upper arm", {-1, -1, 5}, {1, 1, halfLength}));
    setup.materials.push_back(metal);
    setup.lumpedPorts = {{"Solvers/Dipole/Ports/1", 1, 73, "Z", {0, 0, 0, 0, -5, 5}}};
    setup.excitations = {{{1, 1.0}}};
    SimulationSetup::FarfieldDump cut{"Solvers/Dipole/Farfield Dumps/farfield dump 1", {1e9}, {"1"}, {}, {0}};
    for (int step = 0; step <= 36; ++step)
        cut.theta.push_back(5.0 * step);
    setup.farfieldDumps.push_back(cut);
    return setup;
}

/// The rows of a file that the script's save_xy_data wrote: x, then one or two values.
inline std::vector<std::vector<double>> readColumns(const std::filesystem::path& path)
{
    std::vector<std::vector<double>> rows;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        words.imbue(std::locale::classic());
        std::vector<double> row;
        for (std::string word; words >> word;)
            row.push_back(std::stod(word));
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

} // namespace bv::fdtd::test
