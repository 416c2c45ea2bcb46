#pragma once

#include "TimeDomainService/Setup/SolverSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bv::fittd {

/// What a run will hold in memory, counted from its settings before anything of it is made: the grid with its
/// coefficients and fields, the samples that the signal's curve and every monitor keep, and the sums of the monitors
/// over the full volume. A run's memory grows with its time steps as much as with its cells: a point monitor keeps a
/// time and one or three values for each sample, until the run has stored them.
class RunEstimate {
public:
    /// The bytes of a node of the grid through the set-up and the run; as the Cartesian mesher counts a cell, so that
    /// a mesh that it made on its own fits.
    static constexpr double bytesPerNode = 512;
    /// The bytes of one value that a curve keeps: the double of the run, the copy of it that reaches the service, and
    /// the value of the stored curve with its place in the document that stores it.
    static constexpr double bytesPerSampleValue = 96;
    /// The bytes per node of a sum over the full volume: the three complex components of the sum and of a sample.
    static constexpr double bytesPerVolumeNode = 2 * 6 * sizeof(double);

    RunEstimate(const std::string& solverName, const SolverSettings& settings, uint64_t nodes,
                const std::vector<MonitorProperties>& monitors);

    double getTotalBytes() const { return m_total; }

    /// Throws std::runtime_error when the run would hold more than a run may (BRAVINE_RUN_MEMORY_MIB), naming the
    /// settings that ask for the most of it.
    void refuseAboveLimit() const;

private:
    void add(double bytes, std::string cause);

    double m_total = 0;
    double m_largest = -1;
    std::string m_largestCause;
};

} // namespace bv::fittd
