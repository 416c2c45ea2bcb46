/*
 * Steps the fields through time in wavefronts, groups of steps that pass through the grid
 * together, and samples the pipelines on the way. The run first sorts each pipeline by the moment
 * at which its nodes hold the right values. Then it repeats a cycle: compute the signals of the
 * next steps, advance the loop with a callback that adds signals and samples block by block,
 * execute the pipelines that wait for the whole wavefront, and check the fields when due. A
 * wavefront is cut short where a check or a sample needs the fields to stand at exactly that step.
 */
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
    // Ample room: the longest text has a sign, four digits, a point and an exponent, as in
    // "-1.234e-308", so the conversion cannot run out of space.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 3).ptr;
    return std::string(text, end);
}

} // namespace

SimulationRun::~SimulationRun()
{
    // Members are destroyed in reverse order of declaration, which would end the loop first.
    // Clearing by hand ends the ports and pipelines while the loop and its fields still exist.
    ports.clear();
    pipelines.clear();
    loop.reset();
}

bool SimulationRun::endsWavefrontAt(uint32_t step) const
{
    // Reads the list that run builds, so it has an answer only after that; the step counts from 0.
    return std::any_of(samplings.begin(), samplings.end(), [step](const Sampling& sampling) {
        return sampling.moment == Moment::EndOfWavefront &&
               sampling.pipeline->getSource().getBarrier().isExecutionStep(static_cast<int32_t>(step));
    });
}

double SimulationRun::bytesPerPass() const
{
    const double field = sizeof(float), set = 6.0 * sizeof(float);
    // Six arrays of 4 bytes, read and written, make 48 bytes; each coefficient set adds up to 24,
    // by the share of rows that read it from arrays. With both shares at 0.5 the result is 48 + 12
    // + 12 = 72. The loop must exist.
    return 2 * 6 * field + set * (loop->getMagneticSet().arrayRowShare() + loop->getElectricSet().arrayRowShare());
}

double SimulationRun::bytesPerUpdate() const
{
    if (!loop || timeStepCount <= 0)
        return 0;
    // At 72 bytes per pass, 1000 steps done in 250 passes come to 72 * 250 / 1000 = 18 bytes per
    // step.
    return bytesPerPass() * static_cast<double>(passes) / timeStepCount;
}

int SimulationRun::chooseDepth() const
{
    if (wavefrontDepth > 0)
        return wavefrontDepth;
    // The planes in flight, each with its six field arrays and the coefficients read from arrays, should stay in
    // the last-level cache.
    const Grid3D& grid = loop->getGrid();
    const double fieldBytes = 6.0 * sizeof(float);
    // A pass counts the fields twice, read and written, but they occupy the cache once, so one set
    // of 24 bytes is taken off.
    const double planeBytes = (bytesPerPass() - fieldBytes) * static_cast<double>(grid.rowLength() * grid.ny);
    const double cacheBytes = 12.0 * 1024 * 1024;
    // For a row length and ny of 200 with all coefficients in arrays, a plane takes 72 * 40000 =
    // 2880000 bytes; 4 fit, which gives a depth of 2. Planes too large for the cache would give a
    // negative number and are raised to 1.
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
    // Indexed by the step within the wavefront, then by port; made once for the greatest depth and
    // reused by each wavefront.
    std::vector<std::vector<float>> signal(static_cast<size_t>(maxDepth), std::vector<float>(ports.size()));
    std::vector<float> times(static_cast<size_t>(maxDepth));

    // The ports add nothing that counts after the last of their signals has ended.
    double sourceEnd = 0;
    for (const auto& port : ports)
        sourceEnd = std::max(sourceEnd, port->getEndTime());
    // Negative stands for no reference yet; the first check after the signals have ended sets it.
    double reference = -1;
    uint32_t referenceStep = 0, checked = 0;
    const auto check = [&](uint32_t done) {
        const std::string of = " of " + std::to_string(steps);
        // The energy counts only once the ports' signals have ended; until then the values need only be finite.
        const bool weigh = static_cast<double>(done) * dt > sourceEnd;
        FITTD3DLoop<float>::Energy energy;
        if (weigh)
            energy = loop->energy();
        else
            energy.finite = loop->finite();
        if (!energy.finite)
            throw RunFailure("The field values became infinite or not a number between step " +
                             std::to_string(checked + 1) + " and step " + std::to_string(done) + of +
                             ": the run diverged and was stopped, and no results were stored.");
        // Kept for the message: when the check at step 128 passed and the one at 256 fails, the
        // text names steps 129 to 256.
        checked = done;
        if (!weigh)
            return;
        // The reference stays at that first energy and does not follow later ones, so slow growth
        // is caught too: 1.0, 1.5, 2.1 fails at the third check.
        if (reference < 0) {
            reference = energy.joules;
            referenceStep = done;
        } else if (energy.joules > 2 * reference) {
            throw RunFailure("The field energy grew from " + joules(reference) + " J at step " +
                             std::to_string(referenceStep) + " to " + joules(energy.joules) + " J at step " +
                             std::to_string(done) + of +
                             " after the excitation had ended: the run is unstable and "
                             "was stopped, and no results were stored.");
        }
    };
    // An interval of 0 counts as 1, a check after every step.
    const uint32_t interval = std::max<uint32_t>(checkInterval, 1);
    uint32_t nextCheck = interval;

    // Rebuilt on each run, before the stepping asks endsWavefrontAt, which reads it.
    samplings.clear();
    for (const auto& pipeline : pipelines) {
        const ResultSource& source = pipeline->getSource();
        const IGridIteratorVolume& volume = source.getVolume();
        const GridIteratorComponent &y = volume.getComponentY(), &z = volume.getComponentZ();
        Sampling sampling{pipeline.get(), Moment::AfterStep, source.readsMagneticField(),
                          static_cast<uint64_t>(y.first), static_cast<uint64_t>(z.first)};
        auto* node = dynamic_cast<ResultSourceNodeValue*>(&pipeline->getSource());
        // A node source without rows belongs here as well: no block would ever complete its
        // sample, so within the blocks its pipeline would not be executed at all.
        if (!source.readsFields() || (node && node->getRows().empty()))
            sampling.moment = Moment::AfterStep;
        else if (node) {
            sampling.moment = Moment::NodeRowsInBlocks;
            sampling.node = node;
        } else if (pipeline->transformsDirectly())
            sampling.moment = Moment::RowsInBlocks;
        else if (y.first == y.last && z.first == z.last)
            sampling.moment = Moment::InBlock;
        else
            sampling.moment = Moment::EndOfWavefront;
        samplings.push_back(sampling);
    }

    // Summed in single precision on purpose of the signal's definition; computing (i + 1) * dt
    // instead could round differently and change the values.
    float t = dt;
    passes = 0;
    for (uint32_t i = 0; i < steps;) {
        int depth = 1;
        // Grows the wavefront until it would pass the next check or the end, or until its last
        // step so far is one that needs whole fields. With i = 126, a check due at 128 and a
        // greatest depth of 4, it stops at 2: steps 126 and 127.
        while (depth < maxDepth && i + static_cast<uint32_t>(depth) < std::min(steps, nextCheck) &&
               !endsWavefrontAt(i + static_cast<uint32_t>(depth) - 1))
            ++depth;
        // All signals are computed beforehand, because the blocks of different steps take turns
        // during the advance.
        for (int d = 0; d < depth; ++d) {
            times[static_cast<size_t>(d)] = t;
            for (size_t p = 0; p < ports.size(); ++p)
                signal[static_cast<size_t>(d)][p] = ports[p]->getSignalValue(t);
            t += dt;
        }
        // The block that holds a port's or a sample's node with the values of its step (see `FITTD3DLoop::Block`)
        // adds the signal, then takes the sample: the signal acts as if added after the whole step.
        const uint64_t lastPlane = loop->getGrid().nz - 1;
        const auto holds = [](const FITTD3DLoop<float>::Block& block, bool magnetic, uint64_t y, uint64_t z) {
            return magnetic ? block.holdsMagnetic(y, z) : block.holdsElectric(y, z);
        };
        loop->advance(
            depth,
            [&](const FITTD3DLoop<float>::Block& block) {
                const uint32_t step = i + static_cast<uint32_t>(block.step);
                for (size_t p = 0; p < ports.size(); ++p) {
                    Port<float>& port = *ports[p];
                    if (!holds(block, port.target != 0, port.y, port.z))
                        continue;
                    // Three components per field, the electric ones first: target 1 with axis 2
                    // gives 5.
                    const int component = port.target * 3 + port.axis;
                    fields.get(static_cast<FieldComponent>(component))[port.index] +=
                        signal[static_cast<size_t>(block.step)][p];
                }
                for (const Sampling& sampling : samplings) {
                    if (sampling.moment == Moment::InBlock && holds(block, sampling.magnetic, sampling.y, sampling.z)) {
                        sampling.pipeline->execute(step);
                    } else if (sampling.moment == Moment::NodeRowsInBlocks) {
                        // Each row of the node's values is read as its block finishes it; the sample is whole with
                        // the last of them.
                        if (!sampling.node->getBarrier().isExecutionStep(static_cast<int32_t>(step)))
                            continue;
                        const auto& rows = sampling.node->getRows();
                        for (size_t r = 0; r < rows.size(); ++r)
                            if (holds(block, sampling.magnetic, rows[r].y, rows[r].z) &&
                                sampling.node->capture(static_cast<int32_t>(step), r))
                                sampling.pipeline->execute(step);
                    } else if (sampling.moment == Moment::RowsInBlocks && !sampling.magnetic) {
                        sampling.pipeline->executeRows(step, block.plane, block.from, block.to);
                    } else if (sampling.moment == Moment::RowsInBlocks) {
                        // The magnetic rows that this block holds are those before its own, one plane down.
                        if (block.plane > 0)
                            sampling.pipeline->executeRows(step, block.plane - 1, block.from - 1, block.to - 1);
                        // No block follows one plane up to take the last plane's magnetic rows, so
                        // this block takes them too: with 100 planes, the block of plane 99 serves
                        // 98 and 99.
                        if (block.plane == lastPlane)
                            sampling.pipeline->executeRows(step, block.plane, block.from - 1, block.to - 1);
                    }
                }
            },
            static_cast<uint64_t>(std::max(tileRows, 0)));
        // Counts wavefronts, not steps: 128 steps at a depth of 8 are 16 passes.
        ++passes;
        // Goes through the steps again one by one, giving the ports the signal of each step before
        // the pipelines run for it.
        for (int d = 0; d < depth; ++d, ++i) {
            for (size_t p = 0; p < ports.size(); ++p) {
                ports[p]->currentStep = i;
                ports[p]->lastValue = signal[static_cast<size_t>(d)][p];
            }
            // The fields already stand at the wavefront's last step here. That suits the
            // EndOfWavefront pipelines, because endsWavefrontAt made each step that they sample
            // the last one.
            for (const Sampling& sampling : samplings)
                if (sampling.moment == Moment::AfterStep || sampling.moment == Moment::EndOfWavefront)
                    sampling.pipeline->execute(i);
        }
        // The last step is checked even off the interval: 300 steps at an interval of 128 are
        // checked at 128, 256 and 300.
        if (i >= nextCheck || i == steps) {
            check(i);
            nextCheck = i + interval;
        }
    }
}

} // namespace bv::fittd
