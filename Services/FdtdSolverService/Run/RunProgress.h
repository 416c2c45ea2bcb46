#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace bv::fdtd {

/// Reads the energy records that openEMS prints while it runs, such as "Energy: ~1.2e-02 (-17.45 dB)", also where
/// one is split between two pieces of output.
class OpenEmsProgressParser {
public:
    void reset();
    void processOutput(const std::string& text);
    /// The level in dB of the last complete record.
    std::optional<double> getLastEnergyDb() const { return m_lastEnergyDb; }

private:
    std::string m_buffer;
    std::optional<double> m_lastEnergyDb;
};

/// The progress of one run: the share of the way from 0 dB down to the run's end criterion, reported whenever it
/// grows. Pieces come from the link's thread, the rest from the run's.
class RunProgress {
public:
    explicit RunProgress(std::function<void(int)> report) : m_report(std::move(report)) {}

    void begin();
    /// The linear energy end criterion: 1e-5 is -50 dB.
    void setEndCriterion(double level);
    void observe(const std::string& text);

    /// The progress for a level, or nothing where the end level gives none.
    static std::optional<int> progressFor(double levelDb, double endDb);

private:
    std::function<void(int)> m_report;
    std::mutex m_mutex;
    OpenEmsProgressParser m_parser;
    int m_maxProgress = 0;
    double m_endCriterionDb = -50.0;
};

} // namespace bv::fdtd
