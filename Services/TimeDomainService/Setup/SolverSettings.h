/*
 * Plain data that describes a run: the solver's settings, its monitors and its timings, with
 * defaults and text reports; the members are public and nothing here checks them.
 */
#pragma once

#include "TimeDomainService/Ports/ExcitationPort.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace bv::fittd {

/// The solver's own properties.
struct SolverSettings {
    std::map<int32_t, std::string> vectorisationNames{{64, "None"}, {128, "AVX"}, {256, "AVX2"}, {512, "AVX512"}};
    bool debug = false;
    std::string dimension;
    std::string meshName;
    // RunEstimate and SimulationRun::run treat a negative count of steps as 0.
    int32_t timeSteps = 0;
    std::string simulatedVolume;
    // SimulationRun::run sets this to 1, so a report made before the stepping may show 0.
    int32_t activeThreads = 0;
    int32_t vectorisationWidth = 64;

    std::string getReport() const;
};

/// A monitor as the model describes it.
struct MonitorProperties {
    std::string name;
    std::string domain;
    std::string fieldComponent;
    std::string geometry;
    std::string observedVolume;
    std::string quantity;
    std::string spare;
    FrequencyValue filterFrequency;
    // Steps between two samples; RunEstimate counts a value below 1 as 1.
    int32_t samplingRate = 1;
    int32_t timeStep = 0;
    // RunEstimate charges code 0 for every node of the mesh, and any other choice, known or not,
    // by its samples.
    std::map<std::string, int32_t> volumeCodes{{"Full", 0}, {"Center-Point", 1}};
    std::map<std::string, int32_t> quantityCodes{{"Vector", 0}, {"X", 1}, {"Y", 2}, {"Z", 3}};
    std::map<std::string, int32_t> domainCodes{{"Frequency", 0}, {"Time", 1}};
    std::map<std::string, int32_t> geometryCodes{{"Node", 0}, {"Edge", 1}};
    std::map<std::string, int32_t> fieldComponentCodes{{"Electric", 0}, {"Magnetic", 1}};

    std::string getReportText() const;
};

/// How long the set-up and the time stepping took, on a steady clock.
struct SolverPerformance {
    double setupTime = 0;
    double simulationTime = 0;
    int64_t simulatedNodes = 0;
    std::chrono::steady_clock::time_point start;

    // Must come before elapsedSeconds, which measures from here and stores nothing; a second call
    // starts anew.
    void startMeasurement() { start = std::chrono::steady_clock::now(); }
    double elapsedSeconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::string getReport() const;
};

} // namespace bv::fittd
