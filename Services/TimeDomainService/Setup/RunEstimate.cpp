#include "TimeDomainService/Setup/RunEstimate.h"

#include "BVModelEntities/Solvers/EntitySolverFITTD.h"
#include "BVModelEntities/Solvers/EntitySolverMonitor.h"
#include "BVSystem/Processes/RunBounds.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bv::fittd {

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;

std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

/// The value of a monitor's choice, or -1 when it has none; the set-up names a choice that it does not know.
int32_t code(const std::map<std::string, int32_t>& codes, const std::string& choice)
{
    const auto found = codes.find(choice);
    return found == codes.end() ? -1 : found->second;
}

std::string mebibytes(double bytes)
{
    return NumberText::toGeneral(bytes / mebibyte, 2) + " MiB";
}

} // namespace

RunEstimate::RunEstimate(const std::string& solverName, const SolverSettings& settings, uint64_t nodes,
                         const std::vector<MonitorProperties>& monitors)
{
    const double steps = std::max(settings.timeSteps, 0);
    const std::string timeSteps = quoted(EntitySolverFITTD::GetPropertyNameTimesteps()) + " of " + solverName;
    add(static_cast<double>(nodes) * bytesPerNode, "the " + std::to_string(nodes) + " nodes of the mesh " +
                                                       quoted(settings.meshName));
    // The signal's curve takes a time and a value at every step, and at the last once more.
    add((steps + 1) * 2 * bytesPerSampleValue, timeSteps + " (the signal's curve, a sample at every step)");
    for (const MonitorProperties& monitor : monitors) {
        if (code(monitor.volumeCodes, monitor.observedVolume) == 0) {
            add(static_cast<double>(nodes) * bytesPerVolumeNode, "the full volume of the monitor " + monitor.name);
            continue;
        }
        const double interval = std::max(monitor.samplingRate, 1);
        const double components = code(monitor.quantityCodes, monitor.quantity) == 0 ? 3 : 1;
        // Every interval-th step and the last.
        const double samples = std::ceil(steps / interval) + 1;
        add(samples * (1 + components) * bytesPerSampleValue,
            timeSteps + " with " + quoted(EntitySolverMonitor::GetPropertyNameMonitorFrequency()) + " of " + monitor.name);
    }
}

void RunEstimate::add(double bytes, std::string cause)
{
    m_total += bytes;
    // Of equal shares the later is named: a monitor's cause names the time steps too, with its sampling rate.
    if (bytes >= m_largest) {
        m_largest = bytes;
        m_largestCause = std::move(cause);
    }
}

void RunEstimate::refuseAboveLimit() const
{
    const RunBounds bounds = RunBounds::fromSettings();
    if (m_total <= static_cast<double>(bounds.memoryBytes))
        return;
    throw std::runtime_error(m_largestCause + " asks for about " + mebibytes(m_largest) + " of the " +
                             mebibytes(m_total) + " that the run would hold; a run may hold " +
                             std::to_string(bounds.memoryBytes >> 20) + " MiB (BRAVINE_RUN_MEMORY_MIB).");
}

} // namespace bv::fittd
