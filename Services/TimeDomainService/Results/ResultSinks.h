#pragma once

#include "TimeDomainService/Results/ResultContainers.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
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
    /// Empty while the result means something; otherwise where and why it does not, as in "at 9 GHz, since ...".
    virtual std::string whyUndefined() const { return {}; }
};

/// Divides a transform by that of the exciting signal, as complex numbers: the field per unit of excitation.
class ResultPostProcessingComplexNormalization : public ResultPostProcessor {
public:
    /// `frequency` names the transform's frequency in the user's words.
    explicit ResultPostProcessingComplexNormalization(const ResultSinkScalarComplexSum& reference,
                                                      std::string frequency = {})
        : reference(&reference), frequency(std::move(frequency))
    {}
    /// A reference of 0 leaves 0.
    void process(std::vector<double>& values, uint64_t n) override;
    std::string whyUndefined() const override;

    const ResultSinkScalarComplexSum* reference;
    std::string frequency;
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
    /// Whether the sum stands out of what a signal whose band leaves out the frequency sums to there. A field divided
    /// by such a sum would be a number without a meaning.
    bool isDefined() const;

    std::unique_ptr<ResultContainerScalarComplex> sum;
    /// The sum of the samples' magnitudes, which bounds the magnitude of the sum and its rounding error.
    double sampleMagnitudes = 0;
};

/// The running complex sums of the three components on the box.
class ResultSinkVector3DComplexSum : public ResultSink {
public:
    using ResultSink::ResultSink;
    ~ResultSinkVector3DComplexSum() override;
    void consume(std::unique_ptr<ResultContainer> container) override;
    /// Applies the conversion to nodes, when there is one, then the post-processors.
    void postProcess() override;
    /// Empty when the sum may be stored; otherwise the warning that the result `name` is not.
    std::string undefinedWarning(const std::string& name) const;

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
