#pragma once

#include "TimeDomainService/Results/ResultContainers.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace bv::fittd {

class IGridIteratorVolume;
class ResultSinkScalarComplexSum;

/// Works on a complex result after the run.
class ResultPostProcessor {
public:
    virtual ~ResultPostProcessor() = default;
    /// 2n values: n real parts, then n imaginary parts.
    virtual void process(std::vector<double>& values, uint64_t n) = 0;
};

/// Divides a transform by that of the exciting signal, as complex numbers: the field per unit of excitation.
class ResultPostProcessingComplexNormalization : public ResultPostProcessor {
public:
    explicit ResultPostProcessingComplexNormalization(const ResultSinkScalarComplexSum& reference)
        : reference(&reference)
    {}
    /// A reference of 0 leaves 0.
    void process(std::vector<double>& values, uint64_t n) override;

    const ResultSinkScalarComplexSum* reference;
};

/// Takes the samples of a pipeline.
class ResultSink {
public:
    ResultSink(int32_t interval, int32_t numberOfSteps);
    virtual ~ResultSink() = default;

    virtual void consume(std::unique_ptr<ResultContainer> container) = 0;
    virtual void setVolume(IGridIteratorVolume* volume) { this->volume = volume; }
    virtual void postProcess() {}

    void addPostProcessor(std::unique_ptr<ResultPostProcessor> processor)
    {
        postProcessors.push_back(std::move(processor));
    }

    std::list<std::unique_ptr<ResultPostProcessor>> postProcessors;
    int32_t interval;
    int32_t numberOfSteps;
    int32_t expectedSamples;
    IGridIteratorVolume* volume = nullptr;
};

/// A time series of the real values of the box.
class ResultSinkScalarAccumalating : public ResultSink {
public:
    ResultSinkScalarAccumalating(int32_t interval, int32_t numberOfSteps, double timeStep)
        : ResultSink(interval, numberOfSteps), timeStep(timeStep)
    {}
    void setVolume(IGridIteratorVolume* volume) override;
    void consume(std::unique_ptr<ResultContainer> container) override;

    double timeStep;
    std::vector<double> times;
    std::vector<double> values;
};

/// A time series of the real parts of the three components.
class ResultSinkVector3DAccumalating : public ResultSink {
public:
    ResultSinkVector3DAccumalating(int32_t interval, int32_t numberOfSteps, double timeStep)
        : ResultSink(interval, numberOfSteps), timeStep(timeStep)
    {}
    void setVolume(IGridIteratorVolume* volume) override;
    void consume(std::unique_ptr<ResultContainer> container) override;

    double timeStep;
    std::vector<double> times;
    std::vector<double> xValues, yValues, zValues;
};

/// The running complex sum of a single node's samples.
class ResultSinkScalarComplexSum : public ResultSink {
public:
    using ResultSink::ResultSink;
    void consume(std::unique_ptr<ResultContainer> container) override;

    std::unique_ptr<ResultContainerScalarComplex> sum;
};

/// The running complex sums of the three components on the box.
class ResultSinkVector3DComplexSum : public ResultSink {
public:
    using ResultSink::ResultSink;
    ~ResultSinkVector3DComplexSum() override;
    void consume(std::unique_ptr<ResultContainer> container) override;
    /// Applies the conversion to nodes, when there is one, then the post-processors.
    void postProcess() override;

    /// The conversion is linear, so converting the sum once gives the sum of the converted samples.
    void convertToNodesAfterwards(std::unique_ptr<class ResultFilterEdgeToNode> conversion);
    /// Adds a sample of the three components times exp(j theta) straight into the sum, without a container.
    void addTransformed(int32_t step, const float* x, const float* y, const float* z, IGridIteratorVolume& volume,
                        double cosine, double sine);
    /// The same for the nodes of the volume on the plane z and the rows y0 .. y1 - 1 alone (rows outside the volume
    /// are left out), so that a sample can be added in parts as the updates finish them.
    void addTransformedRows(int32_t step, const float* x, const float* y, const float* z,
                            const IGridIteratorVolume& volume, double cosine, double sine, uint64_t plane, int64_t y0,
                            int64_t y1);

    std::unique_ptr<ResultContainerVector3DComplex> sum;
    std::unique_ptr<ResultFilterEdgeToNode> nodeConversion;
};

} // namespace bv::fittd
