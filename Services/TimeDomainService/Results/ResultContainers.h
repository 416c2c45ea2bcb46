#pragma once

#include <cstdint>
#include <vector>

namespace bv::fittd {

class ResultFilter;

/// One sample of a pipeline. A real sample holds n values, a complex one 2n: the real parts of the n nodes, then
/// their imaginary parts.
class ResultContainer {
public:
    virtual ~ResultContainer() = default;
    /// Applies the filter when it is active at the sample's step.
    virtual void applyFilter(ResultFilter& filter) = 0;

    int32_t step = 0;
};

class ResultContainerScalar : public ResultContainer {
public:
    ResultContainerScalar(int32_t sampleStep, uint64_t valueCount) : values(valueCount) { step = sampleStep; }
    void applyFilter(ResultFilter& filter) override;

    uint64_t count() const { return values.size(); }

    std::vector<double> values;
};

/// One complex value of a single node: [real, imaginary].
class ResultContainerScalarComplex : public ResultContainerScalar {
public:
    explicit ResultContainerScalarComplex(int32_t sampleStep) : ResultContainerScalar(sampleStep, 2) {}
};

/// A complex sample of the three components of n nodes.
class ResultContainerVector3DComplex : public ResultContainer {
public:
    ResultContainerVector3DComplex(int32_t sampleStep, uint64_t nodes)
        : count(nodes), x(2 * nodes), y(2 * nodes), z(2 * nodes)
    {
        step = sampleStep;
    }
    void applyFilter(ResultFilter& filter) override;

    uint64_t count;
    std::vector<double> x, y, z;
};

/// Whether a pipeline samples at a step.
class ExecutionBarrier {
public:
    virtual ~ExecutionBarrier() = default;
    virtual bool isExecutionStep(int32_t step) const = 0;
};

/// Every interval-th step, and the last.
class ExecutionBarrierFrequencyAndLast : public ExecutionBarrier {
public:
    ExecutionBarrierFrequencyAndLast(int32_t interval, int32_t lastStep) : interval(interval), lastStep(lastStep) {}
    bool isExecutionStep(int32_t step) const override
    {
        return (interval > 0 && step % interval == 0) || step == lastStep;
    }

    int32_t interval;
    int32_t lastStep;
};

/// The listed steps.
class ExecutionBarrierFixedTimesteps : public ExecutionBarrier {
public:
    explicit ExecutionBarrierFixedTimesteps(std::vector<int32_t> steps) : steps(std::move(steps)) {}
    bool isExecutionStep(int32_t step) const override;

    std::vector<int32_t> steps;
};

} // namespace bv::fittd
