/*
 * Builds the text reports of the solver's settings, of a monitor and of the measured times from
 * the members as they stand at the call.
 */
#include "TimeDomainService/Setup/SolverSettings.h"

namespace bv::fittd {

namespace {

constexpr char solverVersion[] = "2.2";

} // namespace

std::string SolverSettings::getReport() const
{
    // A width without a name leaves the text empty and does not fail: 64 gives "None", 300 gives
    // nothing. The lookup uses find because operator[] would insert and is not available in a
    // const method.
    const auto found = vectorisationNames.find(vectorisationWidth);
    const std::string vectorisation = found != vectorisationNames.end() ? found->second : "";
    return std::string("Running solver version ") + solverVersion + " with solver settings: \nCalculating " +
           std::to_string(timeSteps) + " time steps. \n" + "Vectorization: " + vectorisation + "\n" +
           "Active threads: " + std::to_string(activeThreads) + "\n";
}

std::string MonitorProperties::getReportText() const
{
    // Ends with the frequency's text and adds no newline after it, unlike the other two reports.
    return "Monitor: " + name + "\n" + "Monitors: " + domain + " Domain\n" + "Degrees of freedom: " + fieldComponent +
           " " + quantity + " on " + geometry + "\n" + "Sampling frequency: " + std::to_string(samplingRate) + "\n" +
           "Monitored frequency: " + filterFrequency.getText();
}

std::string SolverPerformance::getReport() const
{
    return "Time for setup: " + fixedSix(setupTime) + "s\n" + "Time for simulation: " + fixedSix(simulationTime) +
           "s\n" + "Number of simulated nodes: " + std::to_string(simulatedNodes) + "\n";
}

} // namespace bv::fittd
