/*
 * Writes legacy VTK text files from a PosTable. Both public functions first have writeGrid put out
 * the header, points and cells, then append their own data section in the table's own order, so
 * values must come in the order of its nodes or cells.
 */
#include "GetdpRunnerService/Results/LegacyVtkCopy.h"

#include "GetdpRunnerService/Results/PosTable.h"

#include <charconv>
#include <fstream>

namespace bv::getdp {

namespace {

// Gives the shortest text that reads back as the same double, at most 24 characters, so the buffer
// suffices. A float is widened first: 0.1f becomes 0.10000000149011612.
std::string number(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, end);
}

void writeGrid(std::ofstream& out, const std::string& title, const PosTable& table, int nodesPerCell)
{
    out << "# vtk DataFile Version 2.0\n" << title << "\nASCII\nDATASET UNSTRUCTURED_GRID\n\n";
    out << "POINTS " << table.nodes.size() << " float\n";
    for (const std::string& node : table.nodes)
        out << node << '\n';
    // The second number counts all integers in the section, each cell's leading node count
    // included: two tetrahedra give (4 + 1) * 2 = 10.
    out << "\nCELLS " << table.cells.size() << ' ' << (nodesPerCell + 1) * table.cells.size() << '\n';
    for (const std::vector<uint32_t>& cell : table.cells) {
        out << nodesPerCell;
        for (const uint32_t node : cell)
            out << ' ' << node;
        out << '\n';
    }
    out << "\nCELL_TYPES " << table.cells.size() << '\n';
    // VTK's cell type 10 is a tetrahedron and 5 a triangle.
    for (size_t c = 0; c < table.cells.size(); ++c)
        out << (nodesPerCell == 4 ? "10\n" : "5\n");
    out << '\n';
}

} // namespace

void writePotentialCopy(const std::filesystem::path& file, const PosTable& table, int nodesPerCell,
                        const std::vector<std::string>& values)
{
    std::ofstream out(file, std::ios::trunc);
    writeGrid(out, "Electrostatic potential", table, nodesPerCell);
    out << "POINT_DATA " << table.nodes.size() << "\nSCALARS scalars float 1\nLOOKUP_TABLE default\n";
    for (const std::string& value : values)
        out << value << '\n';
}

void writeFieldCopy(const std::filesystem::path& file, const PosTable& table, const std::vector<float>& strengths,
                    const std::vector<float>& vectors)
{
    std::ofstream out(file, std::ios::trunc);
    writeGrid(out, "Electrostatic field strength", table, 4);
    out << "CELL_DATA " << table.cells.size() << "\nSCALARS scalars float 1\nLOOKUP_TABLE default\n";
    for (const float strength : strengths)
        out << number(strength) << '\n';
    out << "VECTORS vectors float\n";
    // Vectors lie flat, three floats per cell; an incomplete last triple is left out.
    for (size_t c = 0; c + 2 < vectors.size(); c += 3)
        out << number(vectors[c]) << ' ' << number(vectors[c + 1]) << ' ' << number(vectors[c + 2]) << '\n';
}

} // namespace bv::getdp
