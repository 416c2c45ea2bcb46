#pragma once

#include "TimeDomainService/Setup/SolverSetup.h"

#include <array>
#include <functional>
#include <vector>

namespace bv::fittd::test {

/// The matrices of a box meshed on given lines, made as the Cartesian mesher makes them: edges and faces of metal
/// cells are cut and closed, and the permittivity of an edge is the area-weighted mean of the cells around it.
class BoxMesh : public MeshMatrices {
public:
    using Position = std::array<double, 3>;

    BoxMesh(std::array<std::vector<double>, 3> lines, double metresPerUnit);

    /// Relative permittivity at a cell's centre; 1 by default.
    std::function<double(const Position&)> permittivity = [](const Position&) { return 1.0; };
    /// Conductivity in S/m at a cell's centre; 0 by default.
    std::function<double(const Position&)> conductivity = [](const Position&) { return 0.0; };
    /// Whether the cell with that centre is metal.
    std::function<bool(const Position&)> metal = [](const Position&) { return false; };

    uint64_t getLinesX() const override { return m_lines[0].size(); }
    uint64_t getLinesY() const override { return m_lines[1].size(); }
    uint64_t getLinesZ() const override { return m_lines[2].size(); }
    double getMetresPerUnit() const override { return m_metresPerUnit; }
    std::vector<double> getLines(int axis) const override { return m_lines.at(static_cast<size_t>(axis)); }
    void fetch(Kind kind, std::vector<double>& values) override;

    /// Lines from `from` to `to` with the given number of equal cells.
    static std::vector<double> uniform(double from, double to, int cells);

private:
    double step(int d, size_t i) const { return i + 1 < m_lines[d].size() ? m_lines[d][i + 1] - m_lines[d][i] : 0; }
    double dual(int d, size_t i) const;
    size_t index(size_t i, size_t j, size_t k) const { return i + m_n[0] * (j + m_n[1] * k); }
    bool cellIsMetal(const std::array<size_t, 3>& cell) const;
    Position centre(const std::array<size_t, 3>& cell) const;

    std::array<std::vector<double>, 3> m_lines;
    std::array<size_t, 3> m_n;
    double m_metresPerUnit;
};

/// The empty 24 x 16 x 20 mm cavity in cells of `cell` millimetres, its lines in units of `metresPerUnit`.
BoxMesh cavity(double cell, double metresPerUnit = 1e-3);

/// A vacuum run with one Ey port at the centre of the grid and an Ey time monitor there.
struct CavityRun {
    std::vector<double> samples;
    double timeStep = 0;
    uint64_t passes = 0; ///< through the grid
};

/// `samplingRate`: the monitor samples every so many steps; `wavefrontDepth` as the run takes it (0: its own choice);
/// `inCopy`: the steps are taken as the service takes them, in a copy of this process (runBounded).
CavityRun ringCavity(BoxMesh& mesh, int steps, int vectorWidth = 0, double fmin = 7e9, double fmax = 13e9,
                     int samplingRate = 1, int wavefrontDepth = 0, bool inCopy = false);

/// The frequency of the strongest line between `low` and `high` hertz in the samples after `skip` steps, from the
/// peak of their Hann-windowed transform.
double strongestLine(const CavityRun& run, double low, double high, size_t skip);

} // namespace bv::fittd::test
