/*
 * Gathers the samples of a run into time series or running sums, and finishes the vector sum
 * afterwards. Complex data lies in arrays of 2n doubles, n real parts and then n imaginary parts,
 * and the time series keep the real half alone. The vector sum grows from containers or straight
 * from the field arrays. Once the run is over, `postProcess` converts it to nodes and runs its
 * processors, such as the division by a reference sum, which must be complete by then.
 */
#include "TimeDomainService/Results/ResultSinks.h"

#include "BVCore/Math/PulseSpectrum.h"
#include "TimeDomainService/Grid/GridIterators.h"
#include "TimeDomainService/Results/ResultFilters.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace bv::fittd {

// The rounded-up division counts the multiples of `interval` below `numberOfSteps`: for 11 steps
// and interval 3, (11 + 2) / 3 = 4, the steps 0, 3, 6 and 9.
ResultSink::ResultSink(int32_t interval, int32_t numberOfSteps)
    : interval(interval), numberOfSteps(numberOfSteps),
      expectedSamples(interval > 0 ? (numberOfSteps + interval - 1) / interval : 0)
{}

void ResultPostProcessingComplexNormalization::process(std::vector<double>& values, uint64_t n)
{
    // A reference that took no sample counts as 0, like a sum of exactly 0, and gives zeros in
    // place of infinities or NaN.
    const std::complex<double> divisor =
        reference->sum ? std::complex<double>(reference->sum->values[0], reference->sum->values[1]) : 0.0;
    for (uint64_t i = 0; i < n; ++i) {
        const std::complex<double> value(values[i], values[n + i]);
        const std::complex<double> result = divisor != 0.0 ? value / divisor : 0.0;
        values[i] = result.real();
        values[n + i] = result.imag();
    }
}

std::string ResultPostProcessingComplexNormalization::whyUndefined() const
{
    if (reference->isDefined())
        return {};
    return "at " + (frequency.empty() ? std::string("its frequency") : frequency) + PulseSpectrum::whyUndefined;
}

// A sum can be small because its samples cancel: 3 + 4j and -3 - 4j sum to 0 with magnitudes of 10
// in total, so the test is given both figures. Without a sample it is false.
bool ResultSinkScalarComplexSum::isDefined() const
{
    // Every port's pulse begins and ends at its threshold of 1e-5 of its peak.
    return sum && PulseSpectrum::carriesPulse({sum->values[0], sum->values[1]}, sampleMagnitudes, 1e-5);
}

void ResultSinkScalarAccumalating::setVolume(IGridIteratorVolume* v)
{
    volume = v;
    // Leaves room for one sample more than the multiples of `interval`, for a last step that is
    // not one of them; for 11 steps and interval 3 that is step 10.
    times.reserve(static_cast<size_t>(expectedSamples) + 1);
    values.reserve((static_cast<size_t>(expectedSamples) + 1) * (v ? v->getCount() : 1));
}

void ResultSinkScalarAccumalating::consume(std::unique_ptr<ResultContainer> container)
{
    const auto* scalar = static_cast<const ResultContainerScalar*>(container.get());
    times.push_back(scalar->step * timeStep);
    // A complex container of one node holds its real value first.
    const uint64_t n = volume ? volume->getCount() : scalar->count();
    values.insert(values.end(), scalar->values.begin(), scalar->values.begin() + static_cast<int64_t>(n));
}

void ResultSinkVector3DAccumalating::setVolume(IGridIteratorVolume* v)
{
    volume = v;
    const size_t expected = (static_cast<size_t>(expectedSamples) + 1) * (v ? v->getCount() : 1);
    times.reserve(static_cast<size_t>(expectedSamples) + 1);
    for (std::vector<double>* list : {&xValues, &yValues, &zValues})
        list->reserve(expected);
}

void ResultSinkVector3DAccumalating::consume(std::unique_ptr<ResultContainer> container)
{
    const auto* vector = static_cast<const ResultContainerVector3DComplex*>(container.get());
    times.push_back(vector->step * timeStep);
    const auto n = static_cast<int64_t>(vector->count);
    xValues.insert(xValues.end(), vector->x.begin(), vector->x.begin() + n);
    yValues.insert(yValues.end(), vector->y.begin(), vector->y.begin() + n);
    zValues.insert(zValues.end(), vector->z.begin(), vector->z.begin() + n);
}

void ResultSinkScalarComplexSum::consume(std::unique_ptr<ResultContainer> container)
{
    auto* sample = static_cast<ResultContainerScalarComplex*>(container.get());
    sampleMagnitudes += std::hypot(sample->values[0], sample->values[1]);
    if (!sum) {
        // The first container becomes the sum itself: `release` gives up ownership so that it is
        // not freed twice.
        container.release();
        sum.reset(sample);
        return;
    }
    sum->values[0] += sample->values[0];
    sum->values[1] += sample->values[1];
}

void ResultSinkVector3DComplexSum::consume(std::unique_ptr<ResultContainer> container)
{
    auto* sample = static_cast<ResultContainerVector3DComplex*>(container.get());
    if (!sum) {
        container.release();
        sum.reset(sample);
        return;
    }
    const size_t count = 2 * sum->count;
    for (size_t i = 0; i < count; ++i) {
        sum->x[i] += sample->x[i];
        sum->y[i] += sample->y[i];
        sum->z[i] += sample->z[i];
    }
}

// Defined here, where `ResultFilterEdgeToNode` is a complete type: the sink's header only declares
// it, and the unique_ptr's deleter needs the full definition.
ResultSinkVector3DComplexSum::~ResultSinkVector3DComplexSum() = default;

void ResultSinkVector3DComplexSum::convertToNodesAfterwards(std::unique_ptr<ResultFilterEdgeToNode> conversion)
{
    nodeConversion = std::move(conversion);
}

void ResultSinkVector3DComplexSum::addTransformed(int32_t step, const float* x, const float* y, const float* z,
                                                  IGridIteratorVolume& source, double cosine, double sine)
{
    const GridIteratorComponent &rows = source.getComponentY(), &planes = source.getComponentZ();
    for (int64_t plane = planes.first; plane <= planes.last; ++plane)
        addTransformedRows(step, x, y, z, source, cosine, sine, static_cast<uint64_t>(plane), rows.first,
                           rows.last + 1);
}

void ResultSinkVector3DComplexSum::addTransformedRows(int32_t step, const float* x, const float* y, const float* z,
                                                      const IGridIteratorVolume& source, double cosine, double sine,
                                                      uint64_t plane, int64_t y0, int64_t y1)
{
    const uint64_t n = source.getCount();
    if (!sum)
        sum = std::make_unique<ResultContainerVector3DComplex>(step, n);
    const GridIteratorComponent &ax = source.getComponentX(), &ay = source.getComponentY(),
                                &az = source.getComponentZ();
    const auto p = static_cast<int64_t>(plane);
    if (p < az.first || p > az.last)
        return;
    // These are the sizes of the box, not of the field arrays, so `i` below runs without gaps:
    // with width 3 and height 2, the second row of the second plane starts at (1 * 2 + 1) * 3 = 9.
    const int64_t width = ax.last - ax.first + 1, height = ay.last - ay.first + 1;
    double *sx = sum->x.data(), *sy = sum->y.data(), *sz = sum->z.data();
    // Clips the rows to the box: with box rows 2 to 5 and a request for y0 = 4 and y1 = 9, `end`
    // is 6 and rows 4 and 5 are added.
    for (int64_t row = std::max(y0, ay.first), end = std::min(y1, ay.last + 1); row < end; ++row) {
        // The node's place in the sample, and in the arrays, as the volume's iteration gives them.
        auto i = static_cast<uint64_t>(((p - az.first) * height + (row - ay.first)) * width);
        auto at = static_cast<uint64_t>(az.stride * p + ay.stride * row + ax.stride * ax.first);
        for (int64_t column = 0; column < width; ++column, ++i, at += static_cast<uint64_t>(ax.stride)) {
            const double vx = x[at], vy = y[at], vz = z[at];
            // The sample is real, so its product with cosine + j sine puts v cosine in the real
            // half and v sine in the imaginary one.
            sx[i] += vx * cosine;
            sx[n + i] += vx * sine;
            sy[i] += vy * cosine;
            sy[n + i] += vy * sine;
            sz[i] += vz * cosine;
            sz[n + i] += vz * sine;
        }
    }
}

std::string ResultSinkVector3DComplexSum::undefinedWarning(const std::string& name) const
{
    for (const auto& processor : postProcessors) {
        if (const std::string why = processor->whyUndefined(); !why.empty())
            return "WARNING: " + name + " is not stored: it is undefined " + why + ".";
    }
    return {};
}

// Call it once, after the last sample: the processors work in place, and a second call would apply
// them again.
void ResultSinkVector3DComplexSum::postProcess()
{
    if (!sum)
        return;
    if (nodeConversion) {
        std::vector<double>* components[] = {&sum->x, &sum->y, &sum->z};
        for (int d = 0; d < 3; ++d) {
            nodeConversion->setDirection(d);
            nodeConversion->convert(components[d]->data(), sum->count);
            nodeConversion->convert(components[d]->data() + sum->count, sum->count);
        }
        nodeConversion.reset();
    }
    for (const auto& processor : postProcessors) {
        for (std::vector<double>* component : {&sum->x, &sum->y, &sum->z})
            processor->process(*component, sum->count);
    }
}

} // namespace bv::fittd
