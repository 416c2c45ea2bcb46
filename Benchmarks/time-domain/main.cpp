// Runs the solver's set-up and time stepping on a vacuum box of n x n x n nodes with 1 mm cells, excited at its
// centre, and prints the cell updates per second of the stepping, the bytes it moved between memory and processor per
// cell update and the peak memory per cell as JSON.
//
//   time-domain [NODES [STEPS [WAVEFRONT_DEPTH [TILE_ROWS [MONITOR [WHERE]]]]]]
//
// A WAVEFRONT_DEPTH or TILE_ROWS of 0 leaves the solver's choice. MONITOR "point" adds a monitor of Ey at the centre
// that samples every step, "field" one that transforms the electric field of the whole grid at every step, "none"
// none. WHERE "copy" steps in a bounded copy of the process, as the service steps, and the stepping's time includes
// the copy's start and the results' way back; "here" (the default) steps in this process.

#include "TimeDomainService/Grid/CpuInfo.h"
#include "TimeDomainService/Setup/BoundedRun.h"
#include "TimeDomainService/Setup/SolverSetup.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using namespace bv::fittd;

/// The matrices of a uniform vacuum grid, computed when the set-up asks for them, as a stored mesh hands them out.
class UniformGrid : public MeshMatrices {
public:
    explicit UniformGrid(uint64_t n) : m_n(n) {}
    uint64_t getLinesX() const override { return m_n; }
    uint64_t getLinesY() const override { return m_n; }
    uint64_t getLinesZ() const override { return m_n; }
    double getMetresPerUnit() const override { return 1e-3; }
    std::vector<double> getLines(int) const override
    {
        std::vector<double> lines(m_n);
        for (uint64_t i = 0; i < m_n; ++i)
            lines[i] = static_cast<double>(i);
        return lines;
    }

    void fetch(Kind kind, std::vector<double>& values) override
    {
        const uint64_t count = m_n * m_n * m_n;
        values.assign(3 * count, 0.0);
        for (uint64_t d = 0; d < 3; ++d) {
            const uint64_t stride = d == 0 ? 1 : d == 1 ? m_n : m_n * m_n;
            for (uint64_t p = 0; p < count; ++p) {
                const uint64_t along = (p / stride) % m_n;
                const bool inner = along + 1 < m_n;
                const uint64_t u = (p / (d == 0 ? m_n : 1)) % m_n, v = (p / (d == 2 ? m_n : m_n * m_n)) % m_n;
                const auto dual = [&](uint64_t i) { return (i > 0 ? 0.5 : 0.0) + (i + 1 < m_n ? 0.5 : 0.0); };
                double& value = values[d * count + p];
                switch (kind) {
                case Ds: value = inner ? 1 : 0; break;
                case DualDs: value = dual(along); break;
                case Da: value = 1; break;
                case DualDa: value = dual(u) * dual(v); break;
                case Deps:
                case Dmu: value = inner ? 1 : 0; break;
                case Dsigma: break; // lossless
                }
            }
        }
    }

private:
    uint64_t m_n;
};

double peakBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(line.find(':') + 1)) * 1024;
    }
    throw std::runtime_error("The peak memory of the process is not known");
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t n = argc > 1 ? std::stoul(argv[1]) : 160;
    const int steps = argc > 2 ? std::stoi(argv[2]) : 500;
    UniformGrid grid(n);
    SolverSettings settings;
    settings.timeSteps = steps;
    settings.vectorisationWidth = CpuInfo::instance().getVectorWidth();
    PortProperties port("Port", "E-Field", "Y-Axis", "Signal");
    port.signal.excitationType = "Sinusoidal-Gauss";
    port.signal.minimumFrequency.valueInHz = 1e9;
    port.signal.maximumFrequency.valueInHz = 10e9;
    const std::vector<PortProperties> ports{port};
    std::vector<MonitorProperties> monitors;
    if (const std::string kind = argc > 5 ? argv[5] : "none"; kind == "point" || kind == "field") {
        MonitorProperties& monitor = monitors.emplace_back();
        monitor.name = "Monitor";
        monitor.domain = kind == "point" ? "Time" : "Frequency";
        monitor.fieldComponent = "Electric";
        monitor.geometry = "Edge";
        monitor.observedVolume = kind == "point" ? "Center-Point" : "Full";
        monitor.quantity = kind == "point" ? "Y" : "Vector";
        monitor.filterFrequency.valueInHz = 5e9;
    } else if (kind != "none") {
        throw std::invalid_argument("MONITOR is \"point\", \"field\" or \"none\"");
    }
    const std::string where = argc > 6 ? argv[6] : "here";
    if (where != "here" && where != "copy")
        throw std::invalid_argument("WHERE is \"here\" or \"copy\"");

    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<SimulationRun> run = setupSimulation({grid, settings, ports, monitors});
    if (argc > 3)
        run->wavefrontDepth = std::stoi(argv[3]);
    if (argc > 4)
        run->tileRows = std::stoi(argv[4]);
    const auto stepping = std::chrono::steady_clock::now();
    if (where == "copy")
        runBounded(*run);
    else
        run->run();
    const auto end = std::chrono::steady_clock::now();

    const double cells = static_cast<double>(n * n * n);
    const double seconds = std::chrono::duration<double>(end - stepping).count();
    std::printf("{\"cells\": %.0f, \"steps\": %d, \"setup_seconds\": %.3f, \"stepping_seconds\": %.3f, "
                "\"cell_updates_per_second\": %.6g, \"bytes_per_update\": %.2f, \"passes\": %llu, "
                "\"peak_bytes_per_cell\": %.1f, \"variant\": \"%s\", \"stepped\": \"%s\"}\n",
                cells, steps, std::chrono::duration<double>(stepping - start).count(), seconds, cells * steps / seconds,
                run->bytesPerUpdate(), static_cast<unsigned long long>(run->passes), peakBytes() / cells,
                run->loop->getVariantName().c_str(), where.c_str());
    return 0;
}
