#pragma once

#include "BVSystem/Export.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace bv {

/// Measures how busy the machine and this process are, in percent.
///
/// A processor load is the average since this object's previous reading, over all processors. An object has no lock.
class BV_SYSTEM_EXPORT SystemInformation {
public:
    virtual ~SystemInformation() = default;

    /// Starts both measurements afresh. The first reading does so itself if nobody has.
    void initialize();

    /// The system counts in ticks of 10 ms: until the next one, a reading repeats the previous processor load.
    void getGlobalCPUAndMemoryLoad(double& cpuLoad, double& memoryLoad);
    void getCurrentProcessCPUAndMemoryLoad(double& cpuLoad, double& memoryLoad);

    /// The lines of "BuildInfo.txt", each with a line feed in front; empty without that file. It is looked for beside
    /// the program, then in "Deployment" under BRAVINE_DEV_ROOT.
    static std::string getBuildInformation();

private:
    struct MachineSample {
        uint64_t idleTicks = 0;
        uint64_t totalTicks = 0;
    };

    struct ProcessSample {
        std::chrono::steady_clock::time_point time;
        std::chrono::nanoseconds used{};
    };

    static MachineSample sampleMachine();
    static ProcessSample sampleProcess();

    bool m_initialized = false;
    long m_processorCount = 1;
    MachineSample m_machine;
    double m_machineLoad = 0;
    ProcessSample m_process;
};

} // namespace bv
