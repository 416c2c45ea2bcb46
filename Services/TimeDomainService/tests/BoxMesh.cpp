/*
 * Describes a box on given grid lines as solver matrices, runs it as a ringing cavity and reads a
 * resonance from the result. The material and metal functions are sampled at cell centres whenever
 * fetch runs, so they must be set before the mesh is handed to ringCavity. That builds a
 * simulation with one port and one monitor, runs it and returns the samples with their spacing,
 * which strongestLine turns into a frequency.
 */
#include "BoxMesh.h"

#include "TimeDomainService/Grid/CpuInfo.h"
#include "TimeDomainService/Setup/BoundedRun.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace bv::fittd::test {

// The sizes are read from m_lines, not from the moved parameter, which works because m_lines is
// declared before m_n.
BoxMesh::BoxMesh(std::array<std::vector<double>, 3> lines, double metresPerUnit)
    : m_lines(std::move(lines)), m_n{m_lines[0].size(), m_lines[1].size(), m_lines[2].size()},
      m_metresPerUnit(metresPerUnit)
{}

// Gives cells + 1 lines with both ends included: 0 to 24 in 12 cells is 0, 2, ... 24. At least one
// cell is needed, as 0 would divide zero by zero.
std::vector<double> BoxMesh::uniform(double from, double to, int cells)
{
    std::vector<double> lines;
    for (int i = 0; i <= cells; ++i)
        lines.push_back(from + (to - from) * i / cells);
    return lines;
}

BoxMesh cavity(double cell, double metresPerUnit)
{
    // Mesh units in a millimetre: 1 for a mesh in millimetres, 0.001 for one in metres.
    const double unit = 1e-3 / metresPerUnit;
    // Rounding keeps a quotient just under a whole number from losing a cell. A size that does not
    // divide a side is adjusted: 5 mm along 24 mm gives 5 cells of 4.8 mm.
    return BoxMesh({BoxMesh::uniform(0, 24 * unit, static_cast<int>(std::lround(24 / cell))),
                    BoxMesh::uniform(0, 16 * unit, static_cast<int>(std::lround(16 / cell))),
                    BoxMesh::uniform(0, 20 * unit, static_cast<int>(std::lround(20 / cell)))},
                   metresPerUnit);
}

double BoxMesh::dual(int d, size_t i) const
{
    return (i > 0 ? 0.5 * step(d, i - 1) : 0) + (i + 1 < m_n[d] ? 0.5 * step(d, i) : 0);
}

BoxMesh::Position BoxMesh::centre(const std::array<size_t, 3>& cell) const
{
    Position p;
    for (int d = 0; d < 3; ++d)
        p[d] = m_lines[d][cell[d]] + 0.5 * step(d, cell[d]);
    return p;
}

bool BoxMesh::cellIsMetal(const std::array<size_t, 3>& cell) const
{
    // There is one more node than cells along each axis, so an index on the last line names no
    // cell and counts as not metal.
    for (int d = 0; d < 3; ++d) {
        if (cell[d] + 1 >= m_n[d])
            return false;
    }
    return metal(centre(cell));
}

// Stores the three components one after another, each with x running fastest, so component d of
// node p is at d * count + p.
void BoxMesh::fetch(Kind kind, std::vector<double>& values)
{
    const size_t count = m_n[0] * m_n[1] * m_n[2];
    values.assign(3 * count, 0.0);
    for (size_t k = 0; k < m_n[2]; ++k) {
        for (size_t j = 0; j < m_n[1]; ++j) {
            for (size_t i = 0; i < m_n[0]; ++i) {
                const std::array<size_t, 3> node{i, j, k};
                const size_t p = index(i, j, k);
                for (int d = 0; d < 3; ++d) {
                    // The two axes across d in cyclic order: for d = 1 they are z and x.
                    const int u = (d + 1) % 3, v = (d + 2) % 3;
                    // The cells that touch the edge along d from this node, with the areas they give its dual face.
                    double sum = 0, losses = 0, weights = 0;
                    bool cut = false;
                    for (int su = -1; su <= 0; ++su) {
                        for (int sv = -1; sv <= 0; ++sv) {
                            // Skips cells before the first line; without this, the unsigned index
                            // would wrap when 1 is taken off.
                            if ((su < 0 && node[u] == 0) || (sv < 0 && node[v] == 0))
                                continue;
                            std::array<size_t, 3> cell = node;
                            cell[u] += su;
                            cell[v] += sv;
                            const double weight = step(u, cell[u]) * step(v, cell[v]);
                            // On the last line of u or v the step is 0, and from the last node
                            // along d no edge starts. Such cells add nothing, so weights can stay
                            // 0.
                            if (weight == 0 || node[d] + 1 >= m_n[d])
                                continue;
                            // One metal cell is enough to cut the edge, because the electric field
                            // along a metal surface is 0.
                            if (cellIsMetal(cell))
                                cut = true;
                            sum += weight * permittivity(centre(cell));
                            losses += weight * conductivity(centre(cell));
                            weights += weight;
                        }
                    }
                    double& value = values[d * count + p];
                    switch (kind) {
                    case Ds: value = cut ? 0 : step(d, node[d]); break;
                    case DualDs: value = dual(d, node[d]); break;
                    case Da: {
                        std::array<size_t, 3> before = node;
                        // The face lies between this cell and the one before it along d, and metal
                        // on either side closes it. The decrement runs only past the first line,
                        // so it cannot wrap.
                        const bool closed = cellIsMetal(node) || (node[d] > 0 && (--before[d], cellIsMetal(before)));
                        value = closed ? 0 : step(u, node[u]) * step(v, node[v]);
                        break;
                    }
                    case DualDa: value = dual(u, node[u]) * dual(v, node[v]); break;
                    // With equal cells, two of permittivity 4 and two of 1 give 2.5. Edges without
                    // cells get 0 rather than a division by zero.
                    case Deps: value = weights > 0 ? sum / weights : 0; break;
                    case Dmu: value = weights > 0 ? 1 : 0; break;
                    case Dsigma: value = weights > 0 ? losses / weights : 0; break;
                    }
                }
            }
        }
    }
}

CavityRun ringCavity(BoxMesh& mesh, int steps, int vectorWidth, double fmin, double fmax, int samplingRate,
                     int wavefrontDepth, bool inCopy)
{
    SolverSettings settings;
    settings.timeSteps = steps;
    settings.vectorisationWidth = vectorWidth ? vectorWidth : CpuInfo::instance().getVectorWidth();
    PortProperties port("Solvers/FIT-TD1/Ports/Port0", "E-Field", "Y-Axis", "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.minimumFrequency.valueInHz = fmin;
    port.signal.maximumFrequency.valueInHz = fmax;
    MonitorProperties monitor;
    monitor.name = "Solvers/FIT-TD1/Monitors/Monitor0";
    monitor.domain = "Time";
    monitor.fieldComponent = "Electric";
    monitor.geometry = "Edge";
    monitor.observedVolume = "Center-Point";
    monitor.quantity = "Y";
    monitor.samplingRate = samplingRate;
    const std::vector<PortProperties> ports{port};
    const std::vector<MonitorProperties> monitors{monitor};
    const std::unique_ptr<SimulationRun> run = setupSimulation({mesh, settings, ports, monitors});
    // Has to be set before the run starts, since it decides how the steps are taken.
    run->wavefrontDepth = wavefrontDepth;
    if (inCopy)
        runBounded(*run);
    else
        run->run();
    // The monitor's pipeline is expected to be the last one; a sink of another type makes the cast
    // throw.
    const auto& sink = dynamic_cast<const ResultSinkScalarAccumalating&>(run->pipelines.back()->getSink());
    // The time returned is the spacing of the samples, not the solver's step: at a sampling rate
    // of 2 it is twice that step.
    return {sink.values, run->loop->getTimeStep() * samplingRate, run->passes};
}

double strongestLine(const CavityRun& run, double low, double high, size_t skip)
{
    // skip counts samples, which are steps only at a sampling rate of 1, and must leave at least
    // two of them.
    const size_t n = run.samples.size() - skip;
    std::vector<double> windowed(n);
    // The window falls to 0 at both ends, which keeps the leakage of other lines from shifting the
    // peak.
    for (size_t k = 0; k < n; ++k)
        windowed[k] = run.samples[skip + k] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * k / (n - 1)));
    const auto magnitude = [&](double f) {
        std::complex<double> sum = 0, turn = std::polar(1.0, -2 * std::numbers::pi * f * run.timeStep), phase = 1;
        for (size_t k = 0; k < n; ++k, phase *= turn)
            sum += windowed[k] * phase;
        return std::abs(sum);
    };
    // A quarter of the record's resolution, so the scan cannot step over a peak: 40 ns of samples
    // resolve 25 MHz and are scanned every 6.25 MHz.
    const double coarse = 0.25 / (n * run.timeStep);
    double best = low, bestValue = 0;
    for (double f = low; f <= high; f += coarse) {
        if (const double value = magnitude(f); value > bestValue) {
            best = f;
            bestValue = value;
        }
    }
    // Golden-section search on the peak.
    double a = best - coarse, b = best + coarse;
    const double g = (std::sqrt(5.0) - 1) / 2;
    // Each pass keeps about 0.618 of the bracket, so 40 passes shrink 12.5 MHz to roughly 0.05 Hz.
    for (int i = 0; i < 40; ++i) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (magnitude(c) > magnitude(d))
            b = d;
        else
            a = c;
    }
    return 0.5 * (a + b);
}

} // namespace bv::fittd::test
