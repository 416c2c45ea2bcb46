#pragma once

#include "TimeDomainService/Grid/CpuInfo.h"
#include "TimeDomainService/Loop/FITTD3DLoop.h"
#include "TimeDomainService/Ports/ExcitationPort.h"
#include "TimeDomainService/Results/ResultPipeline.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bv::fittd {

struct SolverSettings;

/// A run that cannot give valid results: the text says what went wrong and at which step.
class RunFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the set-up hands to the time stepping and the result storage.
class SimulationRun {
public:
    ~SimulationRun();

    /// All time steps: the two field updates, the ports' signals added at their nodes, and the pipelines sampled.
    /// The signal of step i is taken at the single-precision sum of i + 1 time steps.
    ///
    /// Up to `wavefrontDepth` steps go through the grid together, as a wavefront, which reads the memory once for all
    /// of them; the values are those of step-by-step updates. The ports add their signals, and pipelines that sample
    /// one row of nodes take their samples, in the wavefront, once their nodes hold the values of their step; a
    /// transform over a volume adds its terms block by block. Only a pipeline that samples more than one row in
    /// another way ends a wavefront at each step that it samples.
    ///
    /// A wavefront ends at each step where the fields are checked, so that the checks see the values of the same
    /// steps as with step-by-step updates.
    ///
    /// Every `checkInterval` steps and after the last, the fields are checked: RunFailure when a value is no longer
    /// finite, or when, after every port's signal has ended, the field energy has grown to more than twice what it
    /// was at the first check after that end. Nothing but growing errors can add energy to a closed grid then.
    void run();

    std::vector<std::unique_ptr<ResultPipeline>> pipelines;
    std::vector<std::unique_ptr<Port<float>>> ports;
    std::unique_ptr<FITTD3DLoop<float>> loop;
    int32_t timeStepCount = 0;
    SolverSettings* settings = nullptr;
    CpuInfo cpu;
    int wavefrontDepth = 0; ///< 0: chosen from the grid's size
    /// The rows of a tile of a wavefront (see `FITTD3DLoop::advance`); 0 for whole planes, which went faster than
    /// tiles of any size on grids of 160^3 and 200^3 nodes.
    int tileRows = 0;
    uint32_t checkInterval = 128;
    /// What the set-up found that the user should know before trusting the results, each beginning "WARNING: ".
    std::vector<std::string> warnings;
    /// The filter that shows the run's progress, among the signal pipeline's filters; null when there is none.
    ResultFilterProgressUpdater* progress = nullptr;

    /// The bytes that the last `run` moved between the memory and the processor per cell and step, as the model of
    /// the updates counts them: each pass through the grid reads and writes the six field arrays and reads the
    /// coefficients of the rows whose cells differ, once for all the steps of its wavefront.
    double bytesPerUpdate() const;
    /// The passes through the grid of the last `run`.
    uint64_t passes = 0;

private:
    int chooseDepth() const;
    /// The bytes per cell of one pass through the grid: the six field arrays read and written, and the coefficients.
    double bytesPerPass() const;
    /// Whether a pipeline that samples the fields after whole steps samples at the step.
    bool endsWavefrontAt(uint32_t step) const;

    /// When each pipeline takes its samples.
    enum class Moment { AfterStep, InBlock, RowsInBlocks, NodeRowsInBlocks, EndOfWavefront };
    struct Sampling {
        ResultPipeline* pipeline;
        Moment moment;
        bool magnetic;
        uint64_t y, z;                         ///< the row of an `InBlock` sample
        ResultSourceNodeValue* node = nullptr; ///< the source of a `NodeRowsInBlocks` sample
    };
    std::vector<Sampling> samplings;
};

} // namespace bv::fittd
