#include "TimeDomainService/Setup/SimulationRun.h"

#include "TimeDomainService/Setup/SolverSettings.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace bv::fittd {

namespace {

/// An energy as "1.234e-19", whatever its size and the process's locale: a fixed number of decimals would show the
/// energy of a small cavity as 0.
std::string joules(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 3).ptr;
    return std::string(text, end);
}

} // namespace

SimulationRun::~SimulationRun()
{
    ports.clear();
    pipelines.clear();
    loop.reset();
}

bool SimulationRun::samplesFieldsAt(uint32_t step) const
{
    return std::any_of(pipelines.begin(), pipelines.end(), [step](const std::unique_ptr<ResultPipeline>& pipeline) {
        return pipeline->getSource().readsFields() &&
               pipeline->getSource().getBarrier().isExecutionStep(static_cast<int32_t>(step));
    });
}

int SimulationRun::chooseDepth() const
{
    if (wavefrontDepth > 0)
        return wavefrontDepth;
    // The planes in flight, with their coefficients, should stay in the last-level cache.
    const Grid3D& grid = loop->getGrid();
    const double planeBytes = 18.0 * sizeof(float) * static_cast<double>(grid.rowLength() * grid.ny);
    const double cacheBytes = 12.0 * 1024 * 1024;
    return std::clamp(static_cast<int>(cacheBytes / planeBytes) - 2, 1, 8);
}

void SimulationRun::run()
{
    if (settings)
        settings->activeThreads = 1;
    if (!loop)
        return;
    const float dt = loop->getTimeStep();
    FieldArrays& fields = loop->getFields();
    const int maxDepth = chooseDepth();
    const auto steps = static_cast<uint32_t>(std::max(timeStepCount, 0));
    std::vector<std::vector<float>> signal(static_cast<size_t>(maxDepth), std::vector<float>(ports.size()));
    std::vector<float> times(static_cast<size_t>(maxDepth));

    // The ports add nothing that counts after the last of their signals has ended.
    double sourceEnd = 0;
    for (const auto& port : ports)
        sourceEnd = std::max(sourceEnd, port->getEndTime());
    double reference = -1;
    uint32_t referenceStep = 0, checked = 0;
    const auto check = [&](uint32_t done) {
        const FITTD3DLoop<float>::Energy energy = loop->energy();
        const std::string of = " of " + std::to_string(steps);
        if (!energy.finite)
            throw RunFailure("The field values became infinite or not a number between step " +
                             std::to_string(checked + 1) + " and step " + std::to_string(done) + of +
                             ": the run diverged and was stopped, and no results were stored.");
        checked = done;
        if (static_cast<double>(done) * dt <= sourceEnd)
            return;
        if (reference < 0) {
            reference = energy.joules;
            referenceStep = done;
        } else if (energy.joules > 2 * reference) {
            throw RunFailure("The field energy grew from " + joules(reference) + " J at step " +
                             std::to_string(referenceStep) + " to " + joules(energy.joules) + " J at step " +
                             std::to_string(done) + of + " after the excitation had ended: the run is unstable and "
                             "was stopped, and no results were stored.");
        }
    };
    const uint32_t interval = std::max<uint32_t>(checkInterval, 1);
    uint32_t nextCheck = interval;

    float t = dt;
    for (uint32_t i = 0; i < steps;) {
        int depth = 1;
        while (depth < maxDepth && i + static_cast<uint32_t>(depth) < steps &&
               !samplesFieldsAt(i + static_cast<uint32_t>(depth) - 1))
            ++depth;
        for (int d = 0; d < depth; ++d) {
            times[static_cast<size_t>(d)] = t;
            for (size_t p = 0; p < ports.size(); ++p)
                signal[static_cast<size_t>(d)][p] = ports[p]->getSignalValue(t);
            t += dt;
        }
        // A source on the electric plane z is added once that plane has its new values. The magnetic plane z is
        // still read by the electric plane z + 1 of the same step, so its sources wait for that.
        const uint64_t lastPlane = loop->getGrid().nz - 1;
        loop->advance(depth, [&](int d, uint64_t z) {
            for (size_t p = 0; p < ports.size(); ++p) {
                Port<float>& port = *ports[p];
                const uint64_t plane = port.target == 0 ? port.z : std::min(port.z + 1, lastPlane);
                if (plane != z)
                    continue;
                const int component = port.target * 3 + port.axis;
                fields.get(static_cast<FieldComponent>(component))[port.index] += signal[static_cast<size_t>(d)][p];
            }
        });
        for (int d = 0; d < depth; ++d, ++i) {
            for (size_t p = 0; p < ports.size(); ++p) {
                ports[p]->currentStep = i;
                ports[p]->lastValue = signal[static_cast<size_t>(d)][p];
            }
            for (const auto& pipeline : pipelines)
                pipeline->execute(i);
        }
        if (i >= nextCheck || i == steps) {
            check(i);
            nextCheck = i + interval;
        }
    }
}

} // namespace bv::fittd
